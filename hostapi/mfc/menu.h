#pragma once
// Popup menus: items with ids, texts, checks, grayed states and submenus, changed by position or by
// command, and tracked at a point (the user at the stand-in's screen, a test or a korb script's
// "@menu" line, chooses an item or none).
#include <cstdint>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/cstring.h"
#include "hostapi/mfc/rect.h"
#include "hostapi/win/types.h"

struct HMENU__;
using HMENU = HMENU__*;

class CWnd;

inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MFT_RADIOCHECK = 0x0200;

inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

KORB_API HMENU CreatePopupMenu();
// The menu resource `id` of the library: a menu whose items are its popups (GetSubMenu by position);
// null when the library has no such menu or it cannot be read.
KORB_API HMENU LoadMenuW(HINSTANCE instance, UINT id);
// Destroys the menu and its submenus.
KORB_API BOOL DestroyMenu(HMENU menu);
KORB_API BOOL IsMenu(HMENU menu);
// With MF_POPUP `idOrSubmenu` is the submenu (then owned by this menu).
KORB_API BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text);
KORB_API BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text);
KORB_API BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, const wchar_t* text);
// Takes the item out; a submenu is kept alive for its caller.
KORB_API BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Takes the item out and destroys its submenu.
KORB_API BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
KORB_API int GetMenuItemCount(HMENU menu);
// 0 for a separator, -1 for a submenu or no item.
KORB_API UINT GetMenuItemID(HMENU menu, int position);
KORB_API HMENU GetSubMenu(HMENU menu, int position);
KORB_API int GetMenuStringW(HMENU menu, UINT item, wchar_t* text, int maxCount, UINT flags);
// The item's MF_ flags; 0xFFFFFFFF for no item.
KORB_API UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// Answers the previous check state, or 0xFFFFFFFF for no item.
KORB_API DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// Checks `item` with a radio mark and clears the marks from `first` to `last`.
KORB_API BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT item, UINT flags);
KORB_API BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
// With TPM_RETURNCMD answers the id chosen (0 for none); otherwise sends WM_COMMAND with it to
// `owner` and answers whether an item was chosen.
KORB_API BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner,
                             const RECT* rect);

// MFC's menu object: owns the menu it created or attached.
class KORB_API CMenu {
 public:
  CMenu() = default;
  ~CMenu() { DestroyMenu(); }
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const { return m_hMenu; }
  // A temporary object for a menu handle: valid until the menu is destroyed.
  static CMenu* FromHandle(HMENU menu);

  BOOL CreatePopupMenu();
  // From the current resource library (AfxGetResourceHandle).
  BOOL LoadMenu(UINT id);
  BOOL DestroyMenu();
  BOOL Attach(HMENU menu);
  HMENU Detach();

  BOOL AppendMenu(UINT flags, UINT_PTR idOrSubmenu = 0, LPCTSTR text = nullptr) {
    return ::AppendMenuW(m_hMenu, flags, idOrSubmenu, text);
  }
  BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu = 0, LPCTSTR text = nullptr) {
    return ::InsertMenuW(m_hMenu, position, flags, idOrSubmenu, text);
  }
  BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrSubmenu = 0, LPCTSTR text = nullptr) {
    return ::ModifyMenuW(m_hMenu, position, flags, idOrSubmenu, text);
  }
  BOOL RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags); }
  BOOL DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags); }
  UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
  UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
  int GetMenuString(UINT item, CString& text, UINT flags) const;
  UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
  CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
  UINT CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }
  BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
    return ::CheckMenuRadioItem(m_hMenu, first, last, item, flags);
  }
  UINT EnableMenuItem(UINT item, UINT enable) { return ::EnableMenuItem(m_hMenu, item, enable); }
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};
