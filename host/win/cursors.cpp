// The cursor the host shows: an icon that is live, forgotten when it is destroyed.
#include <utility>

#include "host/win/gdi_icon_object.h"
#include "hostapi/win/cursor.h"

namespace {

HCURSOR& shownCursor() {
  static HCURSOR current = nullptr;
  return current;
}

}  // namespace

void Korb::forgetShownCursor(HICON icon) {
  if (shownCursor() == icon) shownCursor() = nullptr;
}

BOOL DestroyCursor(HCURSOR cursor) {
  return DestroyIcon(cursor);
}

HCURSOR SetCursor(HCURSOR cursor) {
  return std::exchange(shownCursor(), Korb::findIcon(cursor) != nullptr ? cursor : nullptr);
}

HCURSOR GetCursor() {
  return shownCursor();
}
