#pragma once
// The host's side of a window: what the window is (its class, state and place among the windows)
// and the table of windows that are alive. A handle is valid while its window is in the table.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/wnd.h"
#include "hostapi/win/gdi_bitmap.h"

namespace Korb {

using WindowProcedure = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// State of one kind of control (check state, items, range, ...), owned by the window.
struct WindowData {
  virtual ~WindowData() = default;
};

}  // namespace Korb

struct HWND__ {
  std::wstring className;
  Korb::WindowProcedure procedure = nullptr;
  UINT id = 0;
  std::wstring text;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};            // device pixels; a child's in its parent's client coordinates, else the screen's
  HWND parent = nullptr;  // the parent of a child, the owner of a top-level window
  std::vector<HWND> children;
  CWnd* attached = nullptr;       // the MFC object that gets the window's messages first
  std::unique_ptr<CWnd> standIn;  // what FromHandle gives when nothing is attached
  std::unique_ptr<Korb::WindowData> data;
  std::optional<std::vector<RECT>> region;  // SetWindowRgn's rectangles; none: the whole window
  void* font = nullptr;                     // the HFONT of WM_SETFONT, not owned
  bool destroying = false;

  bool isChild() const { return (style & WS_CHILD) != 0; }
};

namespace Korb {

struct WindowClass {
  std::wstring name;
  WindowProcedure procedure = nullptr;
  std::unique_ptr<CWnd> (*makeStandIn)() = nullptr;
  std::unique_ptr<WindowData> (*makeData)() = nullptr;
};

// Adds a class (or replaces one of the same name, compared ignoring case).
KORB_API void registerWindowClass(const WindowClass& windowClass);
KORB_API const WindowClass* findWindowClass(const std::wstring& name);
// True when the window is live and of the class (compared ignoring case).
KORB_API bool hasWindowClass(HWND window, const wchar_t* className);

KORB_API bool isLiveWindow(HWND window);
// The window, or null when the handle is not a live window.
inline HWND__* liveWindow(HWND window) {
  return isLiveWindow(window) ? window : nullptr;
}
KORB_API HWND makeWindow(const WindowClass& windowClass, DWORD exStyle, const wchar_t* text, DWORD style,
                         const RECT& rect, HWND parent, UINT id);
// Makes a window of the named class and sends it WM_CREATE; with `attach`, the object is attached
// first, so that it gets WM_CREATE. Null for an unknown class or a refused creation.
KORB_API HWND createWindow(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                           const RECT& rect, HWND parent, UINT id, LPVOID param, CWnd* attach);
KORB_API void destroyWindowTree(HWND window);
// Every live top-level window, in the order they were made.
KORB_API std::vector<HWND> topLevelWindows();
// Destroys every window but `keep`; destroys the children of `keep`.
KORB_API void destroyWindowsExcept(HWND keep);

// The window's control state of type T; null when it has another kind.
template <typename T>
T* windowData(HWND window) {
  HWND__* w = liveWindow(window);
  return w != nullptr ? dynamic_cast<T*>(w->data.get()) : nullptr;
}

// Tells the parent of a control about it: WM_COMMAND with the control's id and the code.
KORB_API void notifyParent(HWND control, WORD code);
// The procedure every class falls back on: text, enabling, showing and the like.
KORB_API LRESULT defaultWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Erases the window with the brush that `asked` answers to the WM_CTLCOLOR message (the window's
// parent for a control, the dialog itself); TRUE. Without a brush the surface keeps what was drawn
// on it (the host's surfaces persist, and some windows are drawn on from outside their WM_PAINT).
KORB_API LRESULT eraseWithControlColor(HWND window, HDC dc, UINT ctlColorMessage, HWND asked);
// Copies text into a WM_GETTEXT-style buffer; answers the characters copied.
KORB_API LRESULT copyText(const std::wstring& text, WPARAM bufferSize, LPARAM buffer);

// Sets the text without the notifications a control sends for it.
KORB_API void storeWindowText(HWND window, const std::wstring& text);

}  // namespace Korb
