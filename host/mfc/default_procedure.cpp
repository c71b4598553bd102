/*
 * Gives the fallback answers to window messages, with helpers for control procedures. Text and
 * font live in the window's own record, which is looked up through liveWindow, so a handle that is
 * no longer live is ignored. Messages without a case here answer 0.
 */
#include <algorithm>
#include <cwchar>

#include "host/mfc/window.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/window_messages.h"
#include "hostapi/win/gdi_drawing.h"

namespace Korb {

LRESULT copyText(const std::wstring& text, WPARAM bufferSize, LPARAM buffer) {
  auto* out = reinterpret_cast<wchar_t*>(buffer);
  if (out == nullptr || bufferSize == 0) {
    return 0;
  }
  // The buffer size includes the closing zero: "Hello" into a buffer of 4 stores "Hel" and returns
  // 3.
  const std::size_t count = std::min<std::size_t>(text.size(), bufferSize - 1);
  std::wmemcpy(out, text.data(), count);
  out[count] = 0;
  return static_cast<LRESULT>(count);
}

// Writes the text directly, without a WM_SETTEXT that a window procedure would see.
void storeWindowText(HWND window, const std::wstring& text) {
  if (HWND__* w = liveWindow(window)) {
    w->text = text;
  }
}

void notifyParent(HWND control, WORD code) {
  HWND__* w = liveWindow(control);
  if (w == nullptr || !w->isChild()) {
    return;
  }
  // The low word carries the control's id and the high word the notification code.
  SendMessageW(w->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w->id), code),
               reinterpret_cast<LPARAM>(control));
}

LRESULT eraseWithControlColor(HWND window, HDC dc, UINT ctlColorMessage, HWND asked) {
  auto brush = reinterpret_cast<HBRUSH>(asked != nullptr ? SendMessageW(asked, ctlColorMessage,
                                                                        reinterpret_cast<WPARAM>(dc),
                                                                        reinterpret_cast<LPARAM>(window))
                                                         : 0);
  // Without a window to ask, or without a brush in its answer, nothing is painted and FALSE says
  // that the background is not erased.
  if (brush == nullptr) return FALSE;
  RECT client{};
  GetClientRect(window, &client);
  FillRect(dc, &client, brush);
  return TRUE;
}

LRESULT defaultWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND__* w = liveWindow(window);
  if (w == nullptr) {
    return 0;
  }
  switch (message) {
    case WM_SETTEXT:
      w->text = lParam != 0 ? reinterpret_cast<const wchar_t*>(lParam) : L"";
      return TRUE;
    case WM_GETTEXT:
      return copyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
      w->font = reinterpret_cast<void*>(wParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(w->font);
    case WM_CLOSE:
      // The record in w must not be used after this call.
      DestroyWindow(window);
      return 0;
    default:
      return 0;
  }
}

}  // namespace Korb
