/*
 * Feeds pointer messages of live windows to one shared tooltip window, which is created on first
 * need. On a move the window's own hit test names the tool under the pointer, and a changed answer
 * replaces the tooltip's single tool before the message is relayed. The tooltip then runs its
 * delay and shows the text. The shared state must be reset together with the windows, because it
 * holds their handles.
 */
#include "host/mfc/tool_tip_filter.h"

#include "host/mfc/list_view_model.h"
#include "host/mfc/window.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/wnd.h"

namespace Korb {

namespace {

// The tooltip and the one tool it holds: the window and the id its hit test answered last.
struct HostToolTip {
  HWND tip = nullptr;
  HWND window = nullptr;
  UINT_PTR id = 0;
  bool hasTool = false;
};

HostToolTip& state() {
  static HostToolTip tip;
  return tip;
}

HWND tooltipWindow() {
  HostToolTip& host = state();
  if (!isLiveWindow(host.tip)) {
    // The old tip took its tool with it, so the whole state is cleared, not just the handle.
    host = HostToolTip{};
    host.tip = CreateWindowExW(0, TOOLTIPS_CLASS, L"", WS_POPUP, 0, 0, 0, 0, nullptr, 0, nullptr, nullptr);
  }
  return host.tip;
}

void dropTool(HostToolTip& host) {
  if (!host.hasTool) return;
  TOOLINFOW info;
  info.hwnd = host.window;
  info.uId = host.id;
  SendMessageW(host.tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
  host.hasTool = false;
}

bool isPointerMessage(UINT message) {
  // The range covers press, release and double click of the left and right buttons; the middle
  // button lies beyond it.
  return message == WM_MOUSEMOVE || (message >= WM_LBUTTONDOWN && message <= WM_RBUTTONDBLCLK);
}

}  // namespace

void filterToolTipMessage(const CWnd& window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!isPointerMessage(message) || !isLiveWindow(window.m_hWnd)) return;
  HWND tip = tooltipWindow();
  if (tip == nullptr) return;
  HostToolTip& host = state();
  if (message == WM_MOUSEMOVE) {
    TOOLINFOW info;
    info.rect = RECT{};
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const INT_PTR id = window.OnToolHitTest(point, &info);
    const bool same = host.hasTool && id != -1 && host.window == info.hwnd && host.id == info.uId;
    if (!same) {
      // A new part under the pointer: the old tip goes, and the new one waits its own delay.
      dropTool(host);
      if (id != -1 && SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0) {
        host.window = info.hwnd;
        host.id = info.uId;
        host.hasTool = true;
      }
    }
  }
  // The relay comes after the tool change, so the tooltip already tests the pointer against the
  // new tool.
  MSG relayed;
  relayed.hwnd = window.m_hWnd;
  relayed.message = message;
  relayed.wParam = wParam;
  relayed.lParam = lParam;
  SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

HWND hostToolTipWindow() {
  return liveWindow(state().tip);
}

std::wstring hoverWindow(HWND window, POINT point) {
  if (!isLiveWindow(window)) return {};
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
  HWND tip = hostToolTipWindow();
  return tip != nullptr ? waitForTooltip(tip) : std::wstring();
}

void forgetHostToolTip() {
  HostToolTip& host = state();
  if (isLiveWindow(host.tip)) DestroyWindow(host.tip);
  host = HostToolTip{};
}

}  // namespace Korb
