/*
 * Tracks the window that has captured the mouse, finds the window under a screen point and gives
 * out cursors. A cursor here is a blank image with a description; the table of loaded cursors
 * makes a repeated load return the same handle and lets describeCursor name it.
 */
#include "hostapi/mfc/pointer.h"

#include <map>
#include <vector>
#include <string>
#include <utility>

#include "host/mfc/window.h"
#include "host/win/gdi_icon_object.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/win/resource_library.h"

namespace {

// The stored handle may outlive its window, so GetCapture passes it through liveWindow before
// answering.
HWND& captured() {
  static HWND window = nullptr;
  return window;
}
// The cursors loaded by name, with what they are; kept until the process ends.
std::map<HCURSOR, std::wstring>& loadedCursors() {
  static auto* const cursors = new std::map<HCURSOR, std::wstring>;
  return *cursors;
}

// One shared cursor per standard id and per library resource, so that equal cursors compare equal.
HCURSOR cursorNamed(const std::wstring& description) {
  for (const auto& [cursor, named] : loadedCursors()) {
    if (named == description) return cursor;
  }
  constexpr int kSide = 32;
  HCURSOR cursor = Korb::makeIcon(kSide, kSide, std::vector<std::uint8_t>(kSide * kSide * 4, 0));
  // makeIcon makes an icon, so its record is changed here to mark it as a shared cursor.
  HICON__* icon = Korb::findIcon(cursor);
  icon->icon = false;
  icon->shared = true;
  loadedCursors()[cursor] = description;
  return cursor;
}

bool isStandardCursor(std::uintptr_t id) {
  return id == 32512 || id == 32514 || id == 32648;
}

bool holds(HWND window, POINT screen) {
  RECT rect;
  // The right and bottom edges lie outside, so a point where two windows adjoin belongs to only
  // one of them.
  return GetWindowRect(window, &rect) && screen.x >= rect.left && screen.x < rect.right &&
         screen.y >= rect.top && screen.y < rect.bottom;
}

HWND deepestAt(HWND window, POINT screen) {
  const HWND__* w = Korb::liveWindow(window);
  if (w == nullptr || !IsWindowVisible(window) || !holds(window, screen)) return nullptr;
  // Later children are tried first and so win where siblings overlap. A child is reached only
  // where its parent also holds the point.
  for (auto child = w->children.rbegin(); child != w->children.rend(); ++child) {
    if (HWND found = deepestAt(*child, screen)) return found;
  }
  return window;
}

}  // namespace

HWND SetCapture(HWND window) {
  return std::exchange(captured(), Korb::liveWindow(window));
}

BOOL ReleaseCapture() {
  captured() = nullptr;
  return TRUE;
}

HWND GetCapture() {
  return Korb::liveWindow(captured());
}

HWND WindowFromPoint(POINT screenPoint) {
  const std::vector<HWND> windows = Korb::topLevelWindows();
  for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
    if (HWND found = deepestAt(*window, screenPoint)) return found;
  }
  return nullptr;
}

HCURSOR LoadCursorW(HINSTANCE instance, const wchar_t* name) {
  const auto id = reinterpret_cast<std::uintptr_t>(name);
  // Only numeric ids of up to 16 bits, carried in the pointer itself, are accepted; a larger value
  // would be the address of a name.
  if (id == 0 || id > 0xFFFF) return nullptr;
  if (instance == nullptr)
    return isStandardCursor(id) ? cursorNamed(L"standard " + std::to_wstring(id)) : nullptr;
  std::string bytes;
  // The load only shows that the resource exists; its bytes are not used.
  if (!NyRxResourceInstance(instance).loadData(L"CURSOR", unsigned(id), bytes)) return nullptr;
  return cursorNamed(L"resource " + std::to_wstring(id));
}

const wchar_t* describeCursor(HCURSOR cursor) {
  if (cursor == nullptr) return L"none";
  // The text belongs to the table, whose entries are not removed, so the returned pointer stays
  // valid.
  const auto found = loadedCursors().find(cursor);
  return found != loadedCursors().end() ? found->second.c_str() : L"icon";
}
