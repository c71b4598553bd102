/*
 * Models a spin control whose number can live in a buddy window next to it. The range may run
 * either way, and the stored position is clamped to it after each range or position change. When
 * the buddy shows the number, reading the position first takes over what was typed there, and
 * setting it writes the text back. A user's click asks the parent first, then moves the position,
 * updates the buddy and sends the scroll messages.
 */
#include <algorithm>
#include <cwchar>

#include "host/mfc/standard_controls.h"
#include "hostapi/mfc/controls.h"

namespace Korb {

namespace {

struct UpDownData : WindowData {
  // The default range runs from 100 down to 0, as Windows has it.
  int lower = 100;
  int upper = 0;
  int position = 0;
  HWND buddy = nullptr;
};

// Sorts the two ends first, since the range may run downwards and std::clamp needs the smaller
// bound first.
int clampToRange(const UpDownData& data, int position) {
  return std::clamp(position, std::min(data.lower, data.upper), std::max(data.lower, data.upper));
}

// The stored handle can outlast the buddy's window, so it is checked each time before use.
bool setsBuddyText(HWND spin, const UpDownData& data) {
  return (spin->style & UDS_SETBUDDYINT) != 0 && isLiveWindow(data.buddy);
}

void showInBuddy(HWND spin, const UpDownData& data) {
  if (setsBuddyText(spin, data)) {
    SetWindowTextW(data.buddy, std::to_wstring(data.position).c_str());
  }
}

// With a buddy that shows the number, the number the user typed there is the position.
int currentPosition(HWND spin, UpDownData& data, bool* error) {
  bool failed = false;
  if (setsBuddyText(spin, data)) {
    const std::wstring& text = data.buddy->text;
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.c_str(), &end, 10);
    // Text without a leading number or with a number outside the range is an error: in 0 to 100,
    // "150" clamps to 100, which differs.
    failed = end == text.c_str() || value != clampToRange(data, static_cast<int>(value));
    if (!failed) {
      data.position = static_cast<int>(value);
    }
  }
  if (error != nullptr) {
    *error = failed;
  }
  // After an error this is still the last good position, and the typed text is left alone.
  return data.position;
}

LRESULT upDownProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = windowData<UpDownData>(window);
  if (data == nullptr) {
    return defaultWindowProcedure(window, message, wParam, lParam);
  }
  switch (message) {
    case WM_CREATE:
      if ((window->style & UDS_AUTOBUDDY) != 0 && window->isChild()) {
        // The buddy is the sibling just before the spin, so creation order matters: a spin that is
        // the first child gets none. If the list does not hold the spin yet, the search yields its
        // end and the last child is taken.
        const auto& siblings = window->parent->children;
        auto at = std::find(siblings.begin(), siblings.end(), window);
        data->buddy = at != siblings.begin() ? *(at - 1) : nullptr;
      }
      return 0;
    case UDM_SETRANGE:
      // The low word is the upper end and the high word the lower one, both signed. UDM_SETRANGE32
      // takes them the other way round, lower end first.
      data->upper = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      data->lower = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      // The position always lies in the range (the buddy's text is left as it is).
      data->position = clampToRange(*data, data->position);
      return 0;
    case UDM_GETRANGE:
      return MAKELRESULT(static_cast<WORD>(data->upper), static_cast<WORD>(data->lower));
    case UDM_SETRANGE32:
      data->lower = static_cast<int>(static_cast<std::intptr_t>(wParam));
      data->upper = static_cast<int>(lParam);
      data->position = clampToRange(*data, data->position);
      return 0;
    case UDM_GETRANGE32:
      if (wParam != 0) {
        *reinterpret_cast<int*>(wParam) = data->lower;
      }
      if (lParam != 0) {
        *reinterpret_cast<int*>(lParam) = data->upper;
      }
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      // The old value returned is the stored position; a number typed in the buddy but not read
      // yet is not considered.
      const int previous = data->position;
      const int wanted = message == UDM_SETPOS
                             ? static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)))
                             : static_cast<int>(lParam);
      data->position = clampToRange(*data, wanted);
      showInBuddy(window, *data);
      return previous;
    }
    case UDM_GETPOS: {
      bool error = false;
      const int position = currentPosition(window, *data, &error);
      // The position is cut to 16 bits here, with the error flag in the high word. UDM_GETPOS32
      // returns it whole and reports the error through the pointer.
      return MAKELRESULT(static_cast<WORD>(position), error ? 1 : 0);
    }
    case UDM_GETPOS32: {
      bool error = false;
      const int position = currentPosition(window, *data, &error);
      if (lParam != 0) {
        *reinterpret_cast<BOOL*>(lParam) = error ? TRUE : FALSE;
      }
      return position;
    }
    case UDM_SETBUDDY: {
      HWND previous = data->buddy;
      // The new buddy's text is not touched until the position is next set or the spin is clicked.
      data->buddy = reinterpret_cast<HWND>(wParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(isLiveWindow(data->buddy) ? data->buddy : nullptr);
    default:
      return defaultWindowProcedure(window, message, wParam, lParam);
  }
}

}  // namespace

WindowClass upDownWindowClass() {
  return {UPDOWN_CLASS, &upDownProcedure, [] { return std::unique_ptr<CWnd>(new CSpinButtonCtrl); },
          [] { return std::unique_ptr<WindowData>(new UpDownData); }};
}

bool clickSpin(HWND spin, bool up) {
  auto* data = windowData<UpDownData>(spin);
  if (data == nullptr || !spin->isChild() || !IsWindowEnabled(spin) || !IsWindowVisible(spin)) {
    return false;
  }
  // The up arrow moves towards the upper end of the range, whichever way the range runs.
  const int towardsUpper = data->upper >= data->lower ? 1 : -1;
  NMUPDOWN change;
  change.hdr.hwndFrom = spin;
  change.hdr.idFrom = spin->id;
  change.hdr.code = UDN_DELTAPOS;
  // Reading through the buddy makes a click continue from a typed number: with 42 typed, the up
  // arrow in a range from 0 to 100 leads to 43.
  change.iPos = currentPosition(spin, *data, nullptr);
  change.iDelta = up ? towardsUpper : -towardsUpper;
  if (SendMessageW(spin->parent, WM_NOTIFY, spin->id, reinterpret_cast<LPARAM>(&change)) != 0) {
    return false;  // the parent refused the change
  }
  // The parent's handler may have destroyed the spin, and its data with it, so nothing below may
  // run then. The click still counts as accepted.
  if (!isLiveWindow(spin)) {
    return true;
  }
  // The ends are read after the notice, so a range that the parent changed in its handler already
  // applies.
  const int low = std::min(data->lower, data->upper);
  const int high = std::max(data->lower, data->upper);
  // The step is read back from the notice, because the parent may have changed it.
  int position = change.iPos + change.iDelta;
  if ((spin->style & UDS_WRAP) != 0 && high > low) {
    // Wrapping goes to the opposite end however far the step overshoots: in 0 to 10, both 11 and
    // 15 become 0. Without UDS_WRAP the clamp below stops at the end.
    position = position > high ? low : (position < low ? high : position);
  }
  data->position = std::clamp(position, low, high);
  // The buddy is updated before the scroll messages, so the parent's handler reads the new number
  // from it.
  showInBuddy(spin, *data);
  const WPARAM scroll = MAKEWPARAM(static_cast<WORD>(SB_THUMBPOSITION), static_cast<WORD>(data->position));
  SendMessageW(spin->parent, WM_VSCROLL, scroll, reinterpret_cast<LPARAM>(spin));
  SendMessageW(spin->parent, WM_VSCROLL, SB_ENDSCROLL, reinterpret_cast<LPARAM>(spin));
  return true;
}

}  // namespace Korb
