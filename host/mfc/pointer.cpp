#include "hostapi/mfc/pointer.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "host/mfc/window.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/win/resource_library.h"

// A cursor the host shows: a standard one or a library's resource, kept until the process ends.
struct HCURSOR__ {
  std::wstring description;
};

namespace {

HWND& captured() {
  static HWND window = nullptr;
  return window;
}
HCURSOR& shown() {
  static HCURSOR cursor = nullptr;
  return cursor;
}

// One cursor object per standard id and per library resource, so that equal cursors compare equal.
HCURSOR cursorNamed(const std::wstring& description) {
  static std::map<std::wstring, std::unique_ptr<HCURSOR__>> cursors;
  auto& cursor = cursors[description];
  if (!cursor) cursor = std::make_unique<HCURSOR__>(HCURSOR__{description});
  return cursor.get();
}

bool isStandardCursor(std::uintptr_t id) {
  return id == 32512 || id == 32514 || id == 32648;
}

bool holds(HWND window, POINT screen) {
  RECT rect;
  return GetWindowRect(window, &rect) && screen.x >= rect.left && screen.x < rect.right &&
         screen.y >= rect.top && screen.y < rect.bottom;
}

HWND deepestAt(HWND window, POINT screen) {
  const HWND__* w = Korb::liveWindow(window);
  if (w == nullptr || !IsWindowVisible(window) || !holds(window, screen)) return nullptr;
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
  if (id == 0 || id > 0xFFFF) return nullptr;
  if (instance == nullptr)
    return isStandardCursor(id) ? cursorNamed(L"standard " + std::to_wstring(id)) : nullptr;
  std::string bytes;
  if (!NyRxResourceInstance(instance).loadData(L"CURSOR", unsigned(id), bytes)) return nullptr;
  return cursorNamed(L"resource " + std::to_wstring(id));
}

HCURSOR SetCursor(HCURSOR cursor) {
  return std::exchange(shown(), cursor);
}

HCURSOR GetCursor() {
  return shown();
}

const wchar_t* describeCursor(HCURSOR cursor) {
  return cursor != nullptr ? cursor->description.c_str() : L"none";
}
