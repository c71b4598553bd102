// The interfaces of the graphics system: their destructors and the kernel kinds.
#include "hostapi/gs/graphics_kernel.h"
#include "hostapi/gs/gs_device.h"
#include "hostapi/gs/gs_manager.h"
#include "hostapi/gs/gs_model.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/gs/kernel_descriptor.h"
#include "hostapi/gs/render_settings_source.h"
#include "hostapi/gs/scene_sources.h"
#include "hostapi/gs/viewport_display.h"

// The number passed here is what tells the two kinds apart; name() compares it.
const NyGsKernelDescriptor NyGsKernelDescriptor::k3DDrawing(1);
const NyGsKernelDescriptor NyGsKernelDescriptor::k3DGlarionRendering(2);

// Tests for the rendering kind only, so a descriptor with any other number gets the drawing kind's
// name.
const wchar_t* NyGsKernelDescriptor::name() const {
  return kind_ == k3DGlarionRendering.kind_ ? L"3DGlarionRendering" : L"3DDrawing";
}

// The destructor of a derived class calls that of its base, so each interface needs a body to link
// against, even an empty one.
NyGsGraphicsKernel::~NyGsGraphicsKernel() = default;
NyGsDevice::~NyGsDevice() = default;
NyGsView::~NyGsView() = default;
NyGsModel::~NyGsModel() = default;
NyGsManager::~NyGsManager() = default;
NyGsLightSource::~NyGsLightSource() = default;
NyGsWebDistribution::~NyGsWebDistribution() = default;
NyGsSunSource::~NyGsSunSource() = default;
NyGsBackgroundSource::~NyGsBackgroundSource() = default;
NyGsSkySource::~NyGsSkySource() = default;
NyGsEnvironmentSource::~NyGsEnvironmentSource() = default;
NyGsRenderSettingsSource::~NyGsRenderSettingsSource() = default;
NyGsScreenShot::~NyGsScreenShot() = default;
