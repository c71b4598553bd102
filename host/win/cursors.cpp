// The cursor the host shows: an icon that is live, forgotten when it is destroyed.
#include <utility>

#include "host/win/gdi_icon_object.h"
#include "hostapi/mfc/pointer.h"
#include "hostapi/win/cursor.h"

namespace {

HCURSOR& shownCursor() {
  static HCURSOR current = nullptr;
  return current;
}

// Nested wait cursors share this: depth counts those alive, and before is the cursor from outside
// the outermost one.
struct WaitScopes {
  int depth = 0;
  HCURSOR before = nullptr;
};

WaitScopes& waitScopes() {
  static WaitScopes scopes;
  return scopes;
}

}  // namespace

void Korb::forgetShownCursor(HICON icon) {
  if (shownCursor() == icon) shownCursor() = nullptr;
}

BOOL DestroyCursor(HCURSOR cursor) {
  return DestroyIcon(cursor);
}

HCURSOR SetCursor(HCURSOR cursor) {
  // A handle that is not a live icon shows no cursor; the previous one is returned either way.
  return std::exchange(shownCursor(), Korb::findIcon(cursor) != nullptr ? cursor : nullptr);
}

HCURSOR GetCursor() {
  return shownCursor();
}

CWaitCursor::CWaitCursor() {
  WaitScopes& scopes = waitScopes();
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  // Inner scopes drop their previous cursor, since it would normally be the wait cursor itself.
  if (scopes.depth++ == 0) scopes.before = previous;
}

CWaitCursor::~CWaitCursor() {
  WaitScopes& scopes = waitScopes();
  // With two scopes, the inner end takes depth to 1 and changes nothing; the outer end reaches 0
  // and puts the saved cursor back.
  if (--scopes.depth == 0) SetCursor(std::exchange(scopes.before, nullptr));
}

void CWaitCursor::Restore() {
  // Depth and the saved cursor stay untouched, so the outermost destructor still restores
  // correctly.
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}
