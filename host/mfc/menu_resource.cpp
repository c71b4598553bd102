// Menus of a resource library. A menu resource is a list of popups; each popup has a text and items,
// and an item is {"id", "text"}, {"separator": true} or a nested popup {"text", "items"}:
//   [{"text": "Gizmo", "items": [{"id": 41030, "text": "&Move"}, {"separator": true}, ...]}]
#include <nlohmann/json.hpp>
#include <string>

#include "hostapi/mfc/menu.h"
#include "hostapi/mfc/module_state.h"
#include "hostapi/win/resource_library.h"
#include "hostapi/win/text.h"

namespace {

std::wstring textOf(const nlohmann::json& entry) {
  const auto text = entry.find("text");
  return text != entry.end() && text->is_string() ? Korb::fromUtf8(text->get<std::string>()) : std::wstring();
}

// Fills the menu with the items; false (the menu left to its caller) for an item it cannot read.
bool fill(HMENU menu, const nlohmann::json& items) {
  if (!items.is_array()) return false;
  for (const nlohmann::json& entry : items) {
    if (!entry.is_object()) return false;
    if (entry.value("separator", false)) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else if (const auto nested = entry.find("items"); nested != entry.end()) {
      HMENU submenu = CreatePopupMenu();
      if (!fill(submenu, *nested)) {
        DestroyMenu(submenu);
        return false;
      }
      AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), textOf(entry).c_str());
    } else if (const auto id = entry.find("id"); id != entry.end() && id->is_number_unsigned()) {
      AppendMenuW(menu, MF_STRING, id->get<UINT>(), textOf(entry).c_str());
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

HMENU LoadMenuW(HINSTANCE instance, UINT id) {
  std::string bytes;
  if (instance == nullptr || !NyRxResourceInstance(instance).loadData(L"MENU", id, bytes)) return nullptr;
  const nlohmann::json popups = nlohmann::json::parse(bytes, nullptr, false);
  if (popups.is_discarded() || !popups.is_array()) return nullptr;
  HMENU menu = CreatePopupMenu();
  for (const nlohmann::json& popup : popups) {
    if (!popup.is_object() || !fill(menu, nlohmann::json::array({popup}))) {
      DestroyMenu(menu);
      return nullptr;
    }
  }
  return menu;
}

BOOL CMenu::LoadMenu(UINT id) {
  if (m_hMenu != nullptr) return FALSE;
  m_hMenu = LoadMenuW(AfxGetResourceHandle(), id);
  return m_hMenu != nullptr;
}
