#include "hostapi/ed/main_window.h"

#include "hostapi/mfc/window_api.h"

namespace {

// The frame's size in device-independent pixels.
constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 800;

HWND makeFrame() {
  const int dpi = static_cast<int>(GetDpiForSystem());
  return CreateWindowExW(0, L"AfxWnd", L"KORB", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                         MulDiv(kFrameWidth, dpi, 96), MulDiv(kFrameHeight, dpi, 96), nullptr, 0, nullptr,
                         nullptr);
}

}  // namespace

// The frame lives as long as the host; it is made when first asked for.
HWND nyedGetMainWindow() {
  static HWND frame = nullptr;
  if (!IsWindow(frame)) {
    frame = makeFrame();
  }
  return frame;
}
