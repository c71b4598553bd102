// The properties palette: a control bar of the frame titled "PROPERTIES", made when first shown.
#include "hostapi/ui/properties_palette.h"

#include "host/com/class_registry.h"
#include "host/com/ref_counted.h"
#include "host/testkit/event_log.h"
#include "hostapi/mfc/control_bar.h"

namespace Korb {
namespace {

CControlBar* propertiesBar() {
  CFrameWnd* frame = nyedGetMainFrame();
  if (frame == nullptr) return nullptr;
  for (CControlBar* bar : frame->GetControlBars()) {
    CString title;
    bar->GetWindowText(title);
    if (title.CompareNoCase(L"PROPERTIES") == 0) return bar;
  }
  auto* bar = new CControlBar();
  if (!bar->CreateEx(0, nullptr, L"PROPERTIES", WS_POPUP, CRect(0, 0, 300, 500), frame, 0)) {
    delete bar;
    return nullptr;
  }
  return bar;
}

class PropertiesPalette : public RefCounted<INyPropertiesPalette> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return answerQuery(iid, object, {IUnknown::iid, INyPropertiesPalette::iid});
  }
  HRESULT ShowPropertiesPalette(VARIANT_BOOL show) override {
    CControlBar* bar = propertiesBar();
    if (bar == nullptr) return E_FAIL;
    nyedGetMainFrame()->ShowControlBar(bar, show != VARIANT_FALSE, FALSE);
    Testkit::recordEvent(show != VARIANT_FALSE ? L"properties.shown" : L"properties.hidden");
    return S_OK;
  }
};

HRESULT createPropertiesPalette(REFIID iid, void** object) {
  auto* palette = new PropertiesPalette();
  palette->AddRef();
  const HRESULT hr = palette->QueryInterface(iid, object);
  palette->Release();
  return hr;
}

[[maybe_unused]] const bool registered =
    (registerComClass(CLSID_NyPropertiesPalette, createPropertiesPalette), true);

}  // namespace
}  // namespace Korb
