#pragma once
// The window functions of the headless window model. A window has a class, an id, a text, a style,
// enabled and visible states, a rectangle in device pixels (a child's in its parent's client
// coordinates; there is no frame, so the client area is the whole window), a parent and children.
// Messages go to the window's procedure, through the MFC object attached to it when there is one.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/rect.h"
#include "hostapi/mfc/window_messages.h"
#include "hostapi/win/types.h"

// What WM_CREATE carries.
struct CREATESTRUCTW {
  LPVOID lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  const wchar_t* lpszName = nullptr;
  const wchar_t* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// Creates a window of a known class ("Button", "Edit", "Static", "ListBox", "ComboBox",
// "msctls_updown32", "msctls_progress32", "msctls_trackbar32", "#32770" or "AfxWnd"); a child is
// placed at the end of its parent's children. The id of a child is `menuOrId`. Null for an unknown
// class, a child without a parent, or when the window's WM_CREATE answers -1.
KORB_API HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style,
                              int x, int y, int width, int height, HWND parent, UINT_PTR menuOrId,
                              HINSTANCE instance, LPVOID param);
// Sends WM_DESTROY to the window and then to its children, and WM_NCDESTROY to the children and then
// the window; timers and posted messages of the windows go with them.
KORB_API BOOL DestroyWindow(HWND window);
KORB_API BOOL IsWindow(HWND window);

// Messages go straight to the window's procedure; posted ones wait in the host's message queue.
KORB_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
KORB_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(window, message, wParam, lParam);
}
inline BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageW(window, message, wParam, lParam);
}
// The window's class procedure, for messages its MFC object does not handle.
KORB_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

KORB_API HWND GetParent(HWND window);
KORB_API HWND GetDlgItem(HWND dialog, int id);
KORB_API int GetDlgCtrlID(HWND window);
// GW_CHILD: the first child; GW_HWNDNEXT / GW_HWNDPREV: the next or previous sibling.
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_CHILD = 5;
KORB_API HWND GetWindow(HWND window, UINT relation);
// The class name of the window (e.g. "Button"); 0 for an unknown window.
KORB_API int GetClassNameW(HWND window, wchar_t* buffer, int bufferSize);

KORB_API BOOL SetWindowTextW(HWND window, const wchar_t* text);
KORB_API int GetWindowTextW(HWND window, wchar_t* buffer, int bufferSize);
KORB_API int GetWindowTextLengthW(HWND window);
KORB_API LONG_PTR GetWindowLongPtrW(HWND window, int index);
// Changes the style or id; answers the previous value.
KORB_API LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);

// Answers whether the window was disabled before.
KORB_API BOOL EnableWindow(HWND window, BOOL enable);
KORB_API BOOL IsWindowEnabled(HWND window);
// Answers whether the window was visible before.
KORB_API BOOL ShowWindow(HWND window, int command);
// Minimised by SW_MINIMIZE or SW_SHOWMINIMIZED until SW_RESTORE or SW_SHOWNORMAL.
KORB_API BOOL IsIconic(HWND window);
// Visible when it and all its parents are.
KORB_API BOOL IsWindowVisible(HWND window);

// A change of size sends WM_SIZE with the new client size, a change of place WM_MOVE.
KORB_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
KORB_API BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// In screen coordinates.
KORB_API BOOL GetWindowRect(HWND window, LPRECT rect);
KORB_API BOOL GetClientRect(HWND window, LPRECT rect);
KORB_API BOOL ScreenToClient(HWND window, LPPOINT point);
KORB_API BOOL ClientToScreen(HWND window, LPPOINT point);
// Painting is immediate in the headless model, so these only check the window.
KORB_API BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
KORB_API BOOL UpdateWindow(HWND window);

// The keyboard focus. SetFocus sends WM_KILLFOCUS to the window losing it (GetFocus already names
// the new one then) and WM_SETFOCUS to the window gaining it, unless a WM_KILLFOCUS handler moved
// the focus elsewhere meanwhile. Answers the window that had the focus.
KORB_API HWND SetFocus(HWND window);
KORB_API HWND GetFocus();
// The top-level window the user works in: the one whose window (or child) took the focus last, or
// the one made active; null once it is gone. Answers the window that was active.
KORB_API HWND SetActiveWindow(HWND window);
KORB_API HWND GetActiveWindow();

// Dialog helpers.
KORB_API BOOL SetDlgItemTextW(HWND dialog, int id, const wchar_t* text);
KORB_API UINT GetDlgItemTextW(HWND dialog, int id, wchar_t* buffer, int bufferSize);
KORB_API BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The integer value of the control's text; `translated` tells whether the text was a number.
KORB_API UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
KORB_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
KORB_API UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `checkId` and unchecks the other buttons from `firstId` to `lastId`.
KORB_API BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
KORB_API LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// The DPI of the host's display (96 unless the host is set otherwise): windows are sized in
// device-independent pixels scaled by DPI / 96.
KORB_API UINT GetDpiForWindow(HWND window);
KORB_API UINT GetDpiForSystem();
// value × numerator / denominator, rounded half away from zero; -1 for a zero denominator.
KORB_API int MulDiv(int value, int numerator, int denominator);
