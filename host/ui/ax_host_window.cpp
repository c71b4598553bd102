// A window that hosts an ActiveX control.
#include "hostapi/com/co_create.h"
#include "hostapi/ui/property_inspector.h"

// The window owns one reference to its control in control_, stored only after both the host window
// and the control's own window inside it exist. releaseControl gives it up, from PostNcDestroy or
// the destructor, whichever runs first; the null it leaves makes the later call do nothing.
IMPLEMENT_DYNAMIC(CNyAxHostWnd, CWnd)

CNyAxHostWnd::~CNyAxHostWnd() {
  releaseControl();
}

BOOL CNyAxHostWnd::CreateControl(REFCLSID clsid, LPCTSTR windowName, DWORD style, const RECT& rect,
                                 CWnd* parent, UINT id) {
  if (control_ != nullptr) return FALSE;
  IUnknown* control = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                              reinterpret_cast<void**>(&control)))) {
    return FALSE;
  }
  INyAxControl* activeX = nullptr;
  if (FAILED(control->QueryInterface(INyAxControl::iid, reinterpret_cast<void**>(&activeX)))) {
    control->Release();
    return FALSE;
  }
  if (!CreateEx(0, L"AfxWnd", windowName, style | WS_CHILD, rect, parent, id) ||
      FAILED(activeX->CreateControlWindow(m_hWnd))) {
    activeX->Release();
    control->Release();
    // control_ is still null here, so the releaseControl reached through PostNcDestroy finds
    // nothing, and the local references have to be released by hand above.
    if (m_hWnd != nullptr) DestroyWindow();
    return FALSE;
  }
  activeX->Release();
  control_ = control;
  return TRUE;
}

void CNyAxHostWnd::releaseControl() {
  if (control_ == nullptr) return;
  INyAxControl* activeX = nullptr;
  if (SUCCEEDED(control_->QueryInterface(INyAxControl::iid, reinterpret_cast<void**>(&activeX)))) {
    activeX->DestroyControlWindow();
    activeX->Release();
  }
  control_->Release();
  control_ = nullptr;
}

void CNyAxHostWnd::PostNcDestroy() {
  releaseControl();
  CWnd::PostNcDestroy();
}
