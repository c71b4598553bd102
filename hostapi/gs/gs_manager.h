#pragma once
// The graphics-system manager of the host: kernels, and the devices, views and models made for them.
#include "hostapi/db/object_id.h"
#include "hostapi/gs/kernel_descriptor.h"
#include "hostapi/korb_api.h"

class NyGsDevice;
class NyGsGraphicsKernel;
class NyGsModel;
class NyGsView;

class KORB_API NyGsManager {
 public:
  virtual ~NyGsManager();
  // A new kernel of the kind; null when the host cannot give one (the testkit operation
  // "acquireGraphicsKernel"). Each kernel is the caller's until it is released.
  virtual NyGsGraphicsKernel* acquireGraphicsKernel(const NyGsKernelDescriptor& descriptor) = 0;
  // Deletes the kernel with every device, view and model made for it (a render a view still runs is
  // stopped first). A kernel the manager did not give, or null, is left alone.
  virtual void releaseGraphicsKernel(NyGsGraphicsKernel* kernel) = 0;

  // An off-screen device of the kernel, of no size, renderer type kDefault; null for no kernel.
  virtual NyGsDevice* createOffScreenDevice(NyGsGraphicsKernel* kernel) = 0;
  // A view of the kernel for a viewport of the drawing: its view parameters, background and sun are
  // the viewport record's (see NyGsView::setViewFromViewport). Null for no kernel, or an id that does
  // not open as a view record.
  virtual NyGsView* createViewportView(NyGsGraphicsKernel* kernel, int viewportNumber,
                                       const NyDbObjectId& viewportId) = 0;
  // The kernel's model of the drawing (one a kernel); null for no kernel.
  virtual NyGsModel* getDBModel(NyGsGraphicsKernel* kernel) = 0;
};

// The host's manager; null when the graphics system is not available (the testkit operation
// "nygsGetGsManager").
KORB_API NyGsManager* nygsGetGsManager();
