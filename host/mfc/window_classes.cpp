/*
 * Keeps the window classes by name: the list starts with the host's own controls, and
 * registerWindowClass adds to it or replaces entries. makeWindow copies the name and procedure
 * into the window, so replacing a class affects only windows made later.
 */
#include <algorithm>

#include "host/mfc/list_view_model.h"
#include "host/mfc/standard_controls.h"
#include "host/mfc/window.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

// Built on first use, so it is ready whichever caller comes first, and not deleted, so it outlasts
// static destructors.
std::vector<WindowClass>& classes() {
  static std::vector<WindowClass>* registered = [] {
    auto* list = new std::vector<WindowClass>;
    for (auto make : {&buttonWindowClass, &editWindowClass, &staticWindowClass, &listBoxWindowClass,
                      &comboBoxWindowClass, &upDownWindowClass, &progressWindowClass, &trackbarWindowClass,
                      &dialogWindowClass, &plainWindowClass, &listViewWindowClass, &headerWindowClass,
                      &tooltipWindowClass, &tabControlWindowClass}) {
      list->push_back(make());
    }
    return list;
  }();
  return *registered;
}

}  // namespace

void registerWindowClass(const WindowClass& windowClass) {
  auto& list = classes();
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const WindowClass& c) { return equalsNoCase(c.name, windowClass.name); });
  if (it != list.end()) {
    *it = windowClass;
  } else {
    list.push_back(windowClass);
  }
}

// The result points into the vector: registering a new name may move the elements, so use it at
// once and do not keep it.
const WindowClass* findWindowClass(const std::wstring& name) {
  const auto& list = classes();
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const WindowClass& c) { return equalsNoCase(c.name, name); });
  return it != list.end() ? &*it : nullptr;
}

bool hasWindowClass(HWND window, const wchar_t* className) {
  return isLiveWindow(window) && className != nullptr && equalsNoCase(window->className, className);
}

}  // namespace Korb
