/*
 * Shows a small popup during a recording and mirrors its state into a record shared with the
 * owner. Showing creates the window when there is none; each frame handed in is stored in the
 * record and counted in the title. When the user closes the window, a flag in the record turns
 * further frames away until the window is shown again.
 */
#include "host/vmtools/preview_window.h"

#include "hostapi/ed/main_window.h"
#include "hostapi/win/text.h"

namespace Korb::ViewTools {

namespace {

constexpr const wchar_t* kPreviewTitle = L"Animation Preview";
// The client size of the window in device-independent pixels.
constexpr int kPreviewWidth = 320;
constexpr int kPreviewHeight = 240;

}  // namespace

BEGIN_MESSAGE_MAP(PreviewWindow, CWnd)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

PreviewWindow::PreviewWindow(Testkit::ViewToolsRecord& record) : record_(record) {}

PreviewWindow::~PreviewWindow() {
  // The window goes while this object is still whole, because OnDestroy writes to the record.
  if (IsWindow(m_hWnd)) {
    DestroyWindow();
  }
}

bool PreviewWindow::ensureWindow() {
  if (IsWindow(m_hWnd)) {
    return true;
  }
  m_hWnd = nullptr;
  const int dpi = static_cast<int>(GetDpiForSystem());
  // At 144 dpi the 320 by 240 pixels become 480 by 360.
  const RECT rect{0, 0, MulDiv(kPreviewWidth, dpi, 96), MulDiv(kPreviewHeight, dpi, 96)};
  if (!CreateEx(0, L"AfxWnd", kPreviewTitle, WS_POPUP | WS_CAPTION | WS_SYSMENU, rect,
                CWnd::FromHandle(nyedGetMainWindow()), 0)) {
    return false;
  }
  record_.previewWindow = m_hWnd;
  return true;
}

void PreviewWindow::show(bool visible) {
  if (visible) {
    if (!ensureWindow()) {
      return;
    }
    record_.previewWindowClosedByUser = false;
    SetWindowText(kPreviewTitle);
    ShowWindow(SW_SHOW);
  } else if (IsWindow(m_hWnd)) {
    ShowWindow(SW_HIDE);
  }
  // The window itself is asked, so one that was never made counts as not shown.
  record_.previewWindowShown = IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd);
}

bool PreviewWindow::showFrame(const AnimationFrameRecord& frame, const NyDbObjectId& cameraCurve,
                              const NyDbObjectId& targetCurve) {
  if (record_.previewWindowClosedByUser) {
    return true;
  }
  record_.framesSet.push_back(frame);
  record_.setFrameCameraCurve = cameraCurve;
  record_.setFrameTargetCurve = targetCurve;
  if (IsWindow(m_hWnd)) {
    // The number is the count of stored frames, so the first one reads "frame 1".
    SetWindowText(
        formatText(L"%s - frame %d", kPreviewTitle, static_cast<int>(record_.framesSet.size())).c_str());
  }
  return false;
}

// Closing only hides the window: the recording that owns it decides when it goes.
void PreviewWindow::OnClose() {
  record_.previewWindowClosedByUser = true;
  ShowWindow(SW_HIDE);
  record_.previewWindowShown = false;
}

void PreviewWindow::OnDestroy() {
  record_.previewWindowShown = false;
  record_.previewWindow = nullptr;
  CWnd::OnDestroy();
}

}  // namespace Korb::ViewTools
