#include "hostapi/ed/main_window.h"

#include "host/ed/drawing_view_window.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mfc/window_messages.h"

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

// A child of the frame, filling the given share of its height.
HWND makeChild(const wchar_t* className, const wchar_t* name, UINT_PTR id, int top, int height) {
  const int dpi = static_cast<int>(GetDpiForSystem());
  return CreateWindowExW(0, className, name, WS_CHILD | WS_VISIBLE, 0, MulDiv(top, dpi, 96),
                         MulDiv(kFrameWidth, dpi, 96), MulDiv(height, dpi, 96), nyedGetMainWindow(), id,
                         nullptr, nullptr);
}

constexpr int kCommandLineHeight = 80;

// A handle kept from before the windows were reset may name another window since.
bool isChildOfFrame(HWND window, int id) {
  return IsWindow(window) && GetParent(window) == nyedGetMainWindow() && GetDlgCtrlID(window) == id;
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

HWND nyedGetDrawingViewWindow() {
  static HWND view = nullptr;
  if (!isChildOfFrame(view, 1)) {
    view = makeChild(Korb::drawingViewClassName(), L"Drawing", 1, 0, kFrameHeight - kCommandLineHeight);
  }
  return view;
}

HWND nyedGetCommandLineWindow() {
  static HWND commandLine = nullptr;
  if (!isChildOfFrame(commandLine, 2)) {
    commandLine =
        makeChild(L"AfxWnd", L"Command Line", 2, kFrameHeight - kCommandLineHeight, kCommandLineHeight);
  }
  return commandLine;
}
