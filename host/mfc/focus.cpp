/*
 * Keeps the focus window and the active window in two shared variables and serves the Win32 focus
 * calls from them. SetFocus updates both before it sends any message, so handlers already see the
 * new state. The getters check that a stored window is still live, so a destroyed one reads as
 * null.
 */
#include "host/mfc/focus.h"

#include "host/mfc/window.h"

namespace Korb {

namespace {
HWND focusWindow = nullptr;
HWND activeWindow = nullptr;

// Climbs only through child windows, so a popup counts as top-level even when it has a parent.
HWND topLevelOf(HWND window) {
  while (isLiveWindow(window) && window->isChild() && isLiveWindow(window->parent)) window = window->parent;
  return isLiveWindow(window) ? window : nullptr;
}
}  // namespace

bool isWithin(HWND window, HWND ancestor) {
  for (HWND w = window; isLiveWindow(w); w = w->isChild() ? w->parent : nullptr) {
    if (w == ancestor) {
      return true;
    }
  }
  return false;
}

// The active window is left as it is.
void clearFocusWithin(HWND window) {
  if (isWithin(focusWindow, window)) {
    focusWindow = nullptr;
  }
}

void resetFocus() {
  focusWindow = nullptr;
  activeWindow = nullptr;
}

}  // namespace Korb

HWND SetFocus(HWND window) {
  if (window != nullptr && !Korb::isLiveWindow(window)) {
    return nullptr;
  }
  HWND previous = Korb::isLiveWindow(Korb::focusWindow) ? Korb::focusWindow : nullptr;
  // Setting the focus where it already is sends no messages.
  if (previous == window) {
    return previous;
  }
  Korb::focusWindow = window;
  // Taking the focus away with null leaves the active window alone.
  if (window != nullptr) Korb::activeWindow = Korb::topLevelOf(window);
  if (previous != nullptr) {
    SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  }
  // A WM_KILLFOCUS handler that moved the focus on has had the last word.
  if (window != nullptr && Korb::focusWindow == window) {
    SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

HWND GetFocus() {
  return Korb::isLiveWindow(Korb::focusWindow) ? Korb::focusWindow : nullptr;
}

// Moves no focus and sends no messages; a child given here activates its top-level window.
HWND SetActiveWindow(HWND window) {
  if (window != nullptr && !Korb::isLiveWindow(window)) return nullptr;
  const HWND previous = GetActiveWindow();
  Korb::activeWindow = Korb::topLevelOf(window);
  return previous;
}

HWND GetActiveWindow() {
  return Korb::isLiveWindow(Korb::activeWindow) ? Korb::activeWindow : nullptr;
}
