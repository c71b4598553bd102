// Popup menus of the headless window model. Tracking hands the menu, flattened, to the user at the
// screen (the UI driver), who answers with an item or none.
#include "hostapi/mfc/menu.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/testkit/ui_driver.h"
#include "hostapi/mfc/wnd.h"

// An item has either a submenu or a command id, never both; a popup item keeps id 0. A menu owns
// the submenus its items hold, so destroying it destroys them too.
struct HMENU__ {
  struct Item {
    UINT id = 0;
    UINT flags = 0;
    std::wstring text;
    HMENU submenu = nullptr;
  };
  std::vector<Item> items;
};

namespace {

// Handles are plain pointers, so this set is what tells a menu from a stale or foreign value. It
// is never freed and so stays usable while other statics are torn down.
std::set<HMENU>& liveMenus() {
  static auto* menus = new std::set<HMENU>;
  return *menus;
}

std::map<HMENU, std::unique_ptr<CMenu>>& temporaryMenus() {
  static auto* menus = new std::map<HMENU, std::unique_ptr<CMenu>>;
  return *menus;
}

// Looks the handle up without reading through it, so a destroyed handle gives null rather than an
// access to freed memory.
HMENU__* live(HMENU menu) {
  return menu != nullptr && liveMenus().count(menu) != 0 ? menu : nullptr;
}

// The menu that holds the item and its index there; by command the search goes into submenus.
std::pair<HMENU__*, std::size_t> locate(HMENU menu, UINT item, UINT flags) {
  HMENU__* m = live(menu);
  if (m == nullptr) {
    return {nullptr, 0};
  }
  if ((flags & MF_BYPOSITION) != 0) {
    return item < m->items.size() ? std::pair{m, static_cast<std::size_t>(item)}
                                  : std::pair{nullptr, std::size_t{0}};
  }
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const auto& entry = m->items[i];
    // A popup item has no command of its own and a separator cannot be addressed by id, so neither
    // matches here. The search is depth first: an id inside an earlier submenu wins over the same
    // id further down this menu.
    if (entry.submenu == nullptr && (entry.flags & MF_SEPARATOR) == 0 && entry.id == item) {
      return {m, i};
    }
    if (entry.submenu != nullptr) {
      if (auto found = locate(entry.submenu, item, flags); found.first != nullptr) {
        return found;
      }
    }
  }
  return {nullptr, 0};
}

// Flags that describe the item itself, kept from one call to the next.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MFT_RADIOCHECK;

HMENU__::Item makeItem(UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text) {
  HMENU__::Item item;
  item.flags = flags & (kStateFlags | MF_POPUP | MF_SEPARATOR);
  if ((flags & MF_POPUP) != 0) {
    item.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
  } else {
    item.id = static_cast<UINT>(idOrSubmenu);
  }
  item.text = text != nullptr ? text : L"";
  return item;
}

bool acceptsSubmenu(HMENU owner, UINT flags, UINT_PTR idOrSubmenu) {
  if ((flags & MF_POPUP) == 0) {
    return true;
  }
  auto sub = reinterpret_cast<HMENU>(idOrSubmenu);
  return live(sub) != nullptr && sub != owner;
}

void forgetTemporary(HMENU menu) {
  auto& temporary = temporaryMenus();
  auto it = temporary.find(menu);
  if (it != temporary.end()) {
    // Detaching first lets the wrapper go without a handle to the menu being destroyed. Pointers
    // handed out by FromHandle for this menu dangle from here on.
    it->second->Detach();
    temporary.erase(it);
  }
}

// Preorder walk: a popup item comes right before its children. With "Open" inside "File", the list
// gets "File" at depth 0, then "Open" at depth 1 with path "File > Open".
void flatten(HMENU menu, const std::wstring& prefix, int depth,
             std::vector<Korb::Testkit::ShownMenuItem>& out) {
  for (const auto& item : menu->items) {
    Korb::Testkit::ShownMenuItem shown;
    shown.separator = (item.flags & MF_SEPARATOR) != 0;
    shown.path = prefix.empty() ? item.text : prefix + L" > " + item.text;
    shown.text = item.text;
    shown.id = item.submenu != nullptr ? 0 : item.id;
    shown.depth = depth;
    shown.checked = (item.flags & MF_CHECKED) != 0;
    shown.enabled = (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
    shown.submenu = item.submenu != nullptr;
    out.push_back(shown);
    if (item.submenu != nullptr && live(item.submenu) != nullptr) {
      flatten(item.submenu, shown.path, depth + 1, out);
    }
  }
}

}  // namespace

HMENU CreatePopupMenu() {
  auto* menu = new HMENU__;
  liveMenus().insert(menu);
  return menu;
}

BOOL DestroyMenu(HMENU menu) {
  HMENU__* m = live(menu);
  if (m == nullptr) {
    return FALSE;
  }
  // Leaving the live set before the submenus are visited makes a nested call for the same handle
  // return FALSE, so nothing is deleted twice.
  liveMenus().erase(m);
  forgetTemporary(m);
  for (const auto& item : m->items) {
    if (item.submenu != nullptr) {
      DestroyMenu(item.submenu);
    }
  }
  delete m;
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  return live(menu) != nullptr ? TRUE : FALSE;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text) {
  HMENU__* m = live(menu);
  if (m == nullptr || !acceptsSubmenu(menu, flags, idOrSubmenu)) {
    return FALSE;
  }
  m->items.push_back(makeItem(flags, idOrSubmenu, text));
  return TRUE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text) {
  HMENU__* m = live(menu);
  if (m == nullptr || !acceptsSubmenu(menu, flags, idOrSubmenu)) {
    return FALSE;
  }
  // A position past the end appends: 7 in a menu of three items becomes index 3. A command id that
  // is not found appends to this menu as well, while one found in a submenu inserts there, before
  // that item.
  std::size_t index = m->items.size();
  HMENU__* holder = m;
  if ((flags & MF_BYPOSITION) != 0) {
    index = std::min<std::size_t>(position, m->items.size());
  } else if (auto found = locate(menu, position, MF_BYCOMMAND); found.first != nullptr) {
    holder = found.first;
    index = found.second;
  }
  holder->items.insert(holder->items.begin() + static_cast<std::ptrdiff_t>(index),
                       makeItem(flags & ~MF_BYPOSITION, idOrSubmenu, text));
  return TRUE;
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text) {
  auto [holder, index] = locate(menu, position, flags);
  if (holder == nullptr || !acceptsSubmenu(menu, flags, idOrSubmenu)) {
    return FALSE;
  }
  auto& item = holder->items[index];
  // The old submenu goes only when a different one replaces it; passing the same handle again, say
  // to change the text, must leave it alive.
  if (item.submenu != nullptr && (flags & MF_POPUP) != 0 &&
      item.submenu != reinterpret_cast<HMENU>(idOrSubmenu)) {
    DestroyMenu(item.submenu);
  }
  item = makeItem(flags & ~MF_BYPOSITION, idOrSubmenu, text);
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  auto [holder, index] = locate(menu, position, flags);
  if (holder == nullptr) {
    return FALSE;
  }
  // The submenu, if the item had one, stays alive and is now the caller's to destroy; DeleteMenu
  // destroys it.
  holder->items.erase(holder->items.begin() + static_cast<std::ptrdiff_t>(index));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  auto [holder, index] = locate(menu, position, flags);
  if (holder == nullptr) {
    return FALSE;
  }
  HMENU submenu = holder->items[index].submenu;
  holder->items.erase(holder->items.begin() + static_cast<std::ptrdiff_t>(index));
  if (submenu != nullptr) {
    DestroyMenu(submenu);
  }
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  HMENU__* m = live(menu);
  return m != nullptr ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  HMENU__* m = live(menu);
  if (m == nullptr || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) {
    return static_cast<UINT>(-1);
  }
  const auto& item = m->items[static_cast<std::size_t>(position)];
  // A popup item answers -1 just like a bad position; GetSubMenu tells the two apart.
  return item.submenu != nullptr ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  HMENU__* m = live(menu);
  if (m == nullptr || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) {
    return nullptr;
  }
  return m->items[static_cast<std::size_t>(position)].submenu;
}

int GetMenuStringW(HMENU menu, UINT item, wchar_t* text, int maxCount, UINT flags) {
  auto [holder, index] = locate(menu, item, flags);
  if (holder == nullptr) {
    return 0;
  }
  const std::wstring& itemText = holder->items[index].text;
  if (text == nullptr || maxCount <= 0) {
    return static_cast<int>(itemText.size());
  }
  // One place is kept for the terminator: eight letters with maxCount 5 give four letters and the
  // null, and 4 is returned.
  const std::size_t count = std::min<std::size_t>(itemText.size(), static_cast<std::size_t>(maxCount - 1));
  std::copy_n(itemText.begin(), count, text);
  text[count] = L'\0';
  return static_cast<int>(count);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  auto [holder, index] = locate(menu, item, flags);
  return holder != nullptr ? holder->items[index].flags : 0xFFFFFFFFu;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  auto [holder, index] = locate(menu, item, check);
  if (holder == nullptr) {
    return 0xFFFFFFFFu;
  }
  UINT& flags = holder->items[index].flags;
  const DWORD before = flags & MF_CHECKED;
  // Unchecking drops the radio mark too; checking leaves it as it was.
  flags = (check & MF_CHECKED) != 0 ? flags | MF_CHECKED : flags & ~(MF_CHECKED | MFT_RADIOCHECK);
  return before;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT item, UINT flags) {
  HMENU__* m = live(menu);
  if (m == nullptr) {
    return FALSE;
  }
  bool found = false;
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    auto& entry = m->items[i];
    // Only this menu's own items are looked at, not submenus. With first 10, last 12 and item 11,
    // the item 11 gets the radio mark, 10 and 12 lose theirs, and ids outside the range are
    // untouched.
    const UINT key = (flags & MF_BYPOSITION) != 0 ? static_cast<UINT>(i) : entry.id;
    if (key < first || key > last) {
      continue;
    }
    if (key == item) {
      entry.flags |= MF_CHECKED | MFT_RADIOCHECK;
      found = true;
    } else {
      entry.flags &= ~(MF_CHECKED | MFT_RADIOCHECK);
    }
  }
  return found ? TRUE : FALSE;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  auto [holder, index] = locate(menu, item, enable);
  if (holder == nullptr) {
    return -1;
  }
  UINT& flags = holder->items[index].flags;
  const BOOL before = static_cast<BOOL>(flags & (MF_GRAYED | MF_DISABLED));
  // Both bits are replaced together, so MF_ENABLED, which is 0, clears them.
  flags = (flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return before;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  HMENU__* m = live(menu);
  if (m == nullptr) {
    return FALSE;
  }
  Korb::Testkit::ShownMenu shown;
  shown.owner = owner;
  shown.x = x;
  shown.y = y;
  flatten(m, L"", 0, shown.items);
  const UINT chosen = Korb::Testkit::UiDriver::instance().trackMenu(shown);
  // With TPM_RETURNCMD the choice goes back to the caller and no WM_COMMAND is sent. Otherwise the
  // owner handles the command before this call returns, and the result only says whether something
  // was chosen; id 0 counts as no choice.
  if ((flags & TPM_RETURNCMD) != 0) {
    return static_cast<BOOL>(chosen);
  }
  if (chosen != 0 && (flags & TPM_NONOTIFY) == 0 && owner != nullptr) {
    SendMessageW(owner, WM_COMMAND, chosen, 0);
  }
  return chosen != 0 ? TRUE : FALSE;
}

// Repeated calls for a live handle give the same wrapper, which the map owns; callers must not
// delete it.
CMenu* CMenu::FromHandle(HMENU menu) {
  if (live(menu) == nullptr) {
    return nullptr;
  }
  auto& temporary = temporaryMenus();
  auto& entry = temporary[menu];
  if (!entry) {
    entry = std::make_unique<CMenu>();
    entry->m_hMenu = menu;
  }
  return entry.get();
}

BOOL CMenu::CreatePopupMenu() {
  DestroyMenu();
  m_hMenu = ::CreatePopupMenu();
  return m_hMenu != nullptr ? TRUE : FALSE;
}

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) {
    return FALSE;
  }
  // The handle is moved to a local first because destroying the menu of a temporary wrapper also
  // deletes this object.
  HMENU menu = Detach();
  return ::DestroyMenu(menu);
}

BOOL CMenu::Attach(HMENU menu) {
  // Checked before the current menu is given up, so a refused handle changes nothing.
  if (live(menu) == nullptr) {
    return FALSE;
  }
  DestroyMenu();
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU menu = m_hMenu;
  m_hMenu = nullptr;
  return menu;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
  // The first call only measures: "Open" gives 4, the buffer gets 5 with room for the null, and
  // the second call's count trims it again. A missing item gives an empty text and 0.
  const int length = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
  std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = ::GetMenuStringW(m_hMenu, item, buffer.data(), length + 1, flags);
  buffer.resize(static_cast<std::size_t>(copied));
  text = buffer.c_str();
  return copied;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner != nullptr ? owner->GetSafeHwnd() : nullptr, rect);
}
