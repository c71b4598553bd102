// The host's cursor: where the UI driver last pointed, in screen coordinates.
#include "hostapi/mfc/common_controls.h"

namespace {

POINT& cursor() {
  static POINT position;
  return position;
}

}  // namespace

BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) {
    return FALSE;
  }
  *point = cursor();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  cursor() = {x, y};
  return TRUE;
}

// The headless pointer does not move between a message and its handling.
DWORD GetMessagePos() {
  return static_cast<DWORD>(MAKELPARAM(static_cast<WORD>(cursor().x), static_cast<WORD>(cursor().y)));
}
