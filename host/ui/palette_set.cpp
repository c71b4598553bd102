/*
 * Implements the dockable window that holds several palettes and shows one of them at a time.
 * Create registers the set with the host, RestoreControlBar places it and then lets the saved
 * state override that place, and DestroyWindow saves the state while the window still exists. Load
 * and Save exchange place, dock side and auto-hide with attributes of an XML element. Palettes are
 * linked both ways, by the set's list and their own back pointer, and the set never deletes them.
 * Closing only hides the window, so the set can be shown again.
 */
#include "hostapi/ui/palette_set.h"

#include <algorithm>
#include <string>

#include "host/ui/palette_framework.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/ui/color_theme.h"
#include "hostapi/win/text.h"

IMPLEMENT_DYNAMIC(CRyUiPaletteSet, CControlBar)

namespace {

struct DockName {
  UINT id;
  const wchar_t* name;
};

// Read in both directions, by dockName for saving and by dockId for loading. The names end up in
// the state files, so after a renaming the Dock value of an existing file is no longer recognized.
constexpr DockName kDockNames[] = {{AFX_IDW_DOCKBAR_LEFT, L"Left"},
                                   {AFX_IDW_DOCKBAR_RIGHT, L"Right"},
                                   {AFX_IDW_DOCKBAR_TOP, L"Top"},
                                   {AFX_IDW_DOCKBAR_BOTTOM, L"Bottom"},
                                   {AFX_IDW_DOCKBAR_FLOAT, L"Float"}};

// An id outside the table, such as that of a set in no dock bar, is saved as "Float".
const wchar_t* dockName(UINT id) {
  for (const DockName& entry : kDockNames) {
    if (entry.id == id) {
      return entry.name;
    }
  }
  return L"Float";
}

// An unknown name gives no id, and Load then leaves the docking as it is.
std::optional<UINT> dockId(const std::wstring& name) {
  for (const DockName& entry : kDockNames) {
    if (Korb::equalsNoCase(name, entry.name)) {
      return entry.id;
    }
  }
  return std::nullopt;
}

bool isDockSide(UINT id) {
  return id == AFX_IDW_DOCKBAR_LEFT || id == AFX_IDW_DOCKBAR_RIGHT || id == AFX_IDW_DOCKBAR_TOP ||
         id == AFX_IDW_DOCKBAR_BOTTOM;
}

// The result is empty for a null node and for one that is no element. Otherwise the smart pointer
// owns the reference that QueryInterface added.
CComPtr<IXMLDOMElement> elementOf(IUnknown* node) {
  CComPtr<IXMLDOMElement> element;
  if (node != nullptr) {
    node->QueryInterface(IXMLDOMElement::iid, reinterpret_cast<void**>(&element));
  }
  return element;
}

std::optional<std::wstring> textAttribute(IXMLDOMElement* element, const wchar_t* name) {
  CComVariant value;
  // A missing attribute makes getAttribute return S_FALSE, which SUCCEEDED would accept, so the
  // test is for S_OK itself.
  if (element->getAttribute(CComBSTR(name), &value) != S_OK || value.vt != VT_BSTR ||
      value.bstrVal == nullptr) {
    return std::nullopt;
  }
  return std::wstring(value.bstrVal, SysStringLen(value.bstrVal));
}

// A whole decimal number of at most nine digits; none for any other text.
std::optional<int> intAttribute(IXMLDOMElement* element, const wchar_t* name) {
  const std::optional<std::wstring> text = textAttribute(element, name);
  if (!text || text->empty() || text->size() > 10) {
    return std::nullopt;
  }
  std::size_t start = (*text)[0] == L'-' ? 1 : 0;
  if (start == text->size() || text->find_first_not_of(L"0123456789", start) != std::wstring::npos) {
    return std::nullopt;
  }
  return std::stoi(*text);
}

bool setAttribute(IXMLDOMElement* element, const wchar_t* name, const std::wstring& value) {
  return SUCCEEDED(element->setAttribute(CComBSTR(name), CComVariant(value.c_str())));
}

}  // namespace

// The palettes may outlive the set, so their back pointers are cleared. After PostNcDestroy the
// list is already empty and the loop does nothing.
CRyUiPaletteSet::~CRyUiPaletteSet() {
  Korb::unregisterPaletteSet(this);
  for (CRyUiPalette* palette : palettes_) {
    palette->set_ = nullptr;
  }
}

// Fails when the window already exists. WS_CHILD is stripped, so the set starts as a top-level
// window, and registration comes last so that a failed creation leaves nothing in the host's list.
BOOL CRyUiPaletteSet::Create(LPCTSTR name, DWORD style, const RECT& rect, CWnd* parent,
                             DWORD paletteSetStyle) {
  if (m_hWnd != nullptr) {
    return FALSE;
  }
  paletteSetStyle_ = paletteSetStyle;
  theme_->SetDark(CNyColorTheme::IsDarkTheme());
  if (!CreateEx(0, L"AfxWnd", name, style & ~WS_CHILD, rect, parent, 0)) {
    return FALSE;
  }
  Korb::registerPaletteSet(this);
  return TRUE;
}

BOOL CRyUiPaletteSet::DestroyWindow() {
  // Save needs the live window to read its place, so the state is written before the destruction.
  // The flag stops a second save if saving itself leads back here; that inner call goes straight
  // on to destroy the window.
  if (m_hWnd != nullptr && !saving_) {
    saving_ = true;
    Korb::savePaletteSetState(*this);
    saving_ = false;
  }
  return CWnd::DestroyWindow();
}

std::wstring CRyUiPaletteSet::GetName() const {
  if (m_hWnd == nullptr) {
    return {};
  }
  CString text;
  GetWindowText(text);
  return text.GetString();
}

// Returns the zero-based position, so the third palette gets 2; removing an earlier palette shifts
// it. A palette without a window or already in a set gives -1, which also rules out duplicates.
int CRyUiPaletteSet::AddPalette(CRyUiPalette* palette) {
  if (palette == nullptr || palette->GetSafeHwnd() == nullptr || palette->set_ != nullptr) {
    return -1;
  }
  palette->set_ = this;
  // The palette must be in the list before SetActivePalette, which refuses one it doesn't find
  // there.
  palettes_.push_back(palette);
  if (active_ == nullptr) {
    SetActivePalette(palette);
  } else {
    palette->ShowWindow(SW_HIDE);
  }
  return static_cast<int>(palettes_.size()) - 1;
}

// Unlinks the palette but neither hides nor destroys its window. When it was the active one, the
// first remaining palette takes its place.
BOOL CRyUiPaletteSet::RemovePalette(CRyUiPalette* palette) {
  auto it = std::find(palettes_.begin(), palettes_.end(), palette);
  if (it == palettes_.end()) {
    return FALSE;
  }
  palettes_.erase(it);
  palette->set_ = nullptr;
  if (active_ == palette) {
    active_ = nullptr;
    if (!palettes_.empty()) {
      SetActivePalette(palettes_.front());
    }
  }
  return TRUE;
}

CRyUiPalette* CRyUiPaletteSet::GetPalette(int index) const {
  if (index < 0 || index >= GetPaletteCount()) {
    return nullptr;
  }
  return palettes_[static_cast<std::size_t>(index)];
}

// Null is refused too, as AddPalette never lets it into the list.
BOOL CRyUiPaletteSet::SetActivePalette(CRyUiPalette* palette) {
  if (std::find(palettes_.begin(), palettes_.end(), palette) == palettes_.end()) {
    return FALSE;
  }
  active_ = palette;
  for (CRyUiPalette* each : palettes_) {
    if (each->GetSafeHwnd() != nullptr) {
      each->ShowWindow(each == palette ? SW_SHOW : SW_HIDE);
    }
  }
  // WindowProc resizes only the active palette, so one that was hidden may still have an old size
  // and is fitted to the client area here.
  if (m_hWnd != nullptr && palette->GetSafeHwnd() != nullptr) {
    RECT client{};
    GetClientRect(&client);
    palette->MoveWindow(&client);
  }
  return TRUE;
}

// Keeps the top left corner and limits the size. With a minimum of 200 x 100 and a maximum of 300
// x 400, a request for 500 x 50 becomes 300 x 100. The maximum is applied last and wins if the two
// conflict.
RECT CRyUiPaletteSet::boundedRect(const RECT& rect) {
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  CSize bound;
  if (GetMinimumSize(bound)) {
    width = std::max(width, static_cast<int>(bound.cx));
    height = std::max(height, static_cast<int>(bound.cy));
  }
  if (GetMaximumSize(bound)) {
    width = std::min(width, static_cast<int>(bound.cx));
    height = std::min(height, static_cast<int>(bound.cy));
  }
  return RECT{rect.left, rect.top, rect.left + width, rect.top + height};
}

void CRyUiPaletteSet::RestoreControlBar(UINT dockBarId, const RECT* rect) {
  if (m_hWnd == nullptr) {
    return;
  }
  RECT place{};
  GetWindowRect(&place);
  // Without a rectangle the window keeps its present place, apart from the size limits.
  if (rect != nullptr) {
    place = *rect;
  }
  place = boundedRect(place);
  MoveWindow(&place);
  if (CFrameWnd* frame = GetDockingFrame()) {
    // A side is used only when the set allows docking there; any other id makes the set float at
    // the rectangle's corner.
    if (isDockSide(dockBarId) && (GetDockingSides() & dockingSideFlag(dockBarId)) != 0) {
      frame->DockControlBar(this, dockBarId, &place);
    } else {
      frame->FloatControlBar(this, CPoint(place.left, place.top));
    }
  }
  // Comes last so that a saved state wins over the arguments; without one the place set above
  // stands.
  Korb::loadPaletteSetState(*this);
}

// Each part of the state is optional and what is missing stays as it is, so an element without
// attributes still gives TRUE. Only a node that is no element is refused.
BOOL CRyUiPaletteSet::Load(IUnknown* node) {
  CComPtr<IXMLDOMElement> element = elementOf(node);
  if (!element) {
    return FALSE;
  }
  RECT place{};
  GetWindowRect(&place);
  const auto left = intAttribute(element, L"Left");
  const auto top = intAttribute(element, L"Top");
  const auto width = intAttribute(element, L"Width");
  const auto height = intAttribute(element, L"Height");
  // Left and Top count only as a pair and move the window without resizing it: a 200 x 300 window
  // with Left 50 and Top 60 becomes 50, 60, 250, 360. Width and Height are likewise a pair and
  // must both be positive.
  if (left && top) {
    place = {*left, *top, *left + (place.right - place.left), *top + (place.bottom - place.top)};
  }
  if (width && height && *width > 0 && *height > 0) {
    place.right = place.left + *width;
    place.bottom = place.top + *height;
  }
  place = boundedRect(place);
  MoveWindow(&place);
  if (const auto autoHide = intAttribute(element, L"AutoHide")) {
    SetAutoRollup(*autoHide != 0);
  }
  CFrameWnd* frame = GetDockingFrame();
  const auto dock = textAttribute(element, L"Dock");
  const std::optional<UINT> id = dock ? dockId(*dock) : std::nullopt;
  // The saved side is checked against the sides allowed now, so a set that may no longer dock
  // there floats instead.
  if (frame != nullptr && id) {
    if (isDockSide(*id) && (GetDockingSides() & dockingSideFlag(*id)) != 0) {
      frame->DockControlBar(this, *id, &place);
    } else {
      frame->FloatControlBar(this, CPoint(place.left, place.top));
    }
  }
  return TRUE;
}

BOOL CRyUiPaletteSet::Save(IUnknown* node) {
  CComPtr<IXMLDOMElement> element = elementOf(node);
  if (!element || m_hWnd == nullptr) {
    return FALSE;
  }
  RECT place{};
  GetWindowRect(&place);
  // Stops at the first attribute that can't be set. The element may then be partly filled, and
  // FALSE tells the caller not to keep it.
  return setAttribute(element, L"Dock", dockName(GetDockBarId())) &&
         setAttribute(element, L"Left", std::to_wstring(place.left)) &&
         setAttribute(element, L"Top", std::to_wstring(place.top)) &&
         setAttribute(element, L"Width", std::to_wstring(place.right - place.left)) &&
         setAttribute(element, L"Height", std::to_wstring(place.bottom - place.top)) &&
         setAttribute(element, L"AutoHide", autoHide_ ? L"1" : L"0");
}

// Hides the set through its frame when it has one, because the frame lays out the docked bars; the
// window and its palettes stay alive.
void CRyUiPaletteSet::OnClosing() {
  if (CFrameWnd* frame = GetDockingFrame()) {
    frame->ShowControlBar(this, FALSE, FALSE);
  } else if (m_hWnd != nullptr) {
    ShowWindow(SW_HIDE);
  }
}

// TRUE lets the menu appear; an override that returns FALSE cancels it in OpenContextMenu.
BOOL CRyUiPaletteSet::AddContextMenuItems(CMenu*, int) {
  return TRUE;
}

// FALSE means that there is no limit, and boundedRect then ignores the size argument.
BOOL CRyUiPaletteSet::GetMinimumSize(CSize&) {
  return FALSE;
}

BOOL CRyUiPaletteSet::GetMaximumSize(CSize&) {
  return FALSE;
}

void CRyUiPaletteSet::OnThemeChanged() {
  if (m_hWnd != nullptr) {
    Invalidate();
  }
}

void CRyUiPaletteSet::OpenContextMenu(CPoint point) {
  if (m_hWnd == nullptr) {
    return;
  }
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_PALETTESET_MOVE, L"&Move");
  menu.AppendMenu(MF_STRING, ID_PALETTESET_SIZE, L"&Size");
  if ((paletteSetStyle_ & PSS_CLOSE_BUTTON) != 0) {
    menu.AppendMenu(MF_STRING, ID_PALETTESET_CLOSE, L"&Close");
  }
  if (GetDockingSides() != 0) {
    menu.AppendMenu(MF_SEPARATOR);
    // The check mark shows whether the set is docked at the moment, and choosing the item switches
    // between docked and floating.
    menu.AppendMenu(MF_STRING | (IsFloating() ? MF_UNCHECKED : MF_CHECKED), ID_PALETTESET_ALLOW_DOCKING,
                    L"Allow &Docking");
    if ((GetDockingSides() & CBRS_ALIGN_LEFT) != 0) {
      menu.AppendMenu(MF_STRING, ID_PALETTESET_ANCHOR_LEFT, L"Anchor &Left <");
    }
    if ((GetDockingSides() & CBRS_ALIGN_RIGHT) != 0) {
      menu.AppendMenu(MF_STRING, ID_PALETTESET_ANCHOR_RIGHT, L"Anchor &Right >");
    }
  }
  if ((paletteSetStyle_ & PSS_AUTO_ROLLUP) != 0) {
    menu.AppendMenu(MF_STRING | (autoHide_ ? MF_CHECKED : MF_UNCHECKED), ID_PALETTESET_AUTO_HIDE,
                    L"A&uto-hide");
  }
  if ((paletteSetStyle_ & PSS_EDIT_NAME) != 0) {
    menu.AppendMenu(MF_STRING, ID_PALETTESET_RENAME, L"Re&name");
  }
  if ((paletteSetStyle_ & PSS_PROPERTIES_MENU) != 0) {
    menu.AppendMenu(MF_STRING, ID_PALETTESET_TRANSPARENCY, L"&Transparency...");
  }
  if (!AddContextMenuItems(&menu, 0)) {
    return;
  }
  // TPM_RETURNCMD hands the choice back as a value, 0 when the menu was dismissed. Ids from
  // ID_PALETTESET_MOVE to ID_PALETTESET_TRANSPARENCY are carried out here and others go to the set
  // as WM_COMMAND, so items added by an override need ids outside that range. The window is tested
  // again as it may have gone while the menu was open.
  const UINT chosen =
      static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, this));
  if (chosen >= ID_PALETTESET_MOVE && chosen <= ID_PALETTESET_TRANSPARENCY) {
    carryOutFrameworkCommand(chosen);
  } else if (chosen != 0 && m_hWnd != nullptr) {
    SendMessage(WM_COMMAND, chosen, 0);
  }
}

void CRyUiPaletteSet::carryOutFrameworkCommand(UINT id) {
  CFrameWnd* frame = GetDockingFrame();
  switch (id) {
    case ID_PALETTESET_CLOSE:
      RequestClose();
      break;
    case ID_PALETTESET_ALLOW_DOCKING:
      if (frame != nullptr && !IsFloating()) {
        RECT place{};
        GetWindowRect(&place);
        frame->FloatControlBar(this, CPoint(place.left, place.top));
      } else if (frame != nullptr) {
        // The 0 names no particular side and leaves the choice to the frame.
        frame->DockControlBar(this, 0);
      }
      break;
    case ID_PALETTESET_ANCHOR_LEFT:
    case ID_PALETTESET_ANCHOR_RIGHT:
      // The allowed sides aren't checked again, since the menu offers an anchor item only for a
      // side the set may dock at.
      if (frame != nullptr) {
        frame->DockControlBar(this,
                              id == ID_PALETTESET_ANCHOR_LEFT ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_RIGHT);
      }
      break;
    case ID_PALETTESET_AUTO_HIDE:
      SetAutoRollup(!autoHide_);
      break;
    default:
      // Moving, sizing, renaming and transparency are pointer gestures the headless host has none of.
      break;
  }
}

// Without PSS_CLOSE_BUTTON the request has no effect, also when it comes from WM_CLOSE.
void CRyUiPaletteSet::RequestClose() {
  if (m_hWnd != nullptr && (paletteSetStyle_ & PSS_CLOSE_BUTTON) != 0) {
    OnClosing();
  }
}

void CRyUiPaletteSet::ResizeTo(int width, int height) {
  if (m_hWnd == nullptr) {
    return;
  }
  RECT place{};
  GetWindowRect(&place);
  place = boundedRect(RECT{place.left, place.top, place.left + width, place.top + height});
  MoveWindow(&place);
  // A docked set is docked again at its present bar so that the frame takes over the new size.
  if (CFrameWnd* frame = GetDockingFrame(); frame != nullptr && !IsFloating()) {
    frame->DockControlBar(this, GetDockBarId(), &place);
  }
}

// Returns false and leaves the focus alone when there is no active palette or the active one won't
// give it up.
bool CRyUiPaletteSet::ReturnFocusToDrawing() {
  if (active_ == nullptr || !active_->CanFrameworkTakeFocus()) {
    return false;
  }
  ::SetFocus(nyedGetMainWindow());
  return true;
}

LRESULT CRyUiPaletteSet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // The framework's close request: a palette set is hidden, not destroyed.
      if (FindMessageEntry(WM_CLOSE, 0, 0) == nullptr) {
        RequestClose();
        return 0;
      }
      break;
    case WM_CONTEXTMENU:
      if (FindMessageEntry(WM_CONTEXTMENU, 0, 0) == nullptr) {
        // Screen coordinates can be negative on a monitor left of or above the main one. The cast
        // to 16 signed bits reads a low word of 0xFFF6 as -10 instead of 65526.
        const auto point = static_cast<std::uintptr_t>(lParam);
        OpenContextMenu(
            CPoint(static_cast<std::int16_t>(LOWORD(point)), static_cast<std::int16_t>(HIWORD(point))));
        return 0;
      }
      break;
    default:
      break;
  }
  const LRESULT result = CControlBar::WindowProc(message, wParam, lParam);

  // Fits the active palette after the base class has handled the new size; hidden ones are fitted
  // when they become active.
  if (message == WM_SIZE && active_ != nullptr && active_->GetSafeHwnd() != nullptr) {
    RECT client{};
    GetClientRect(&client);
    active_->MoveWindow(&client);
  }
  return result;
}

// A window from 40,60 to 340,660 reads "floating at 40,60, 300 x 600" or, at the left side,
// "docked left, 300 x 600".
std::wstring CRyUiPaletteSet::placeText() const {
  RECT r{};
  GetWindowRect(&r);
  const std::wstring size = std::to_wstring(r.right - r.left) + L" x " + std::to_wstring(r.bottom - r.top);
  switch (GetDockBarId()) {
    case AFX_IDW_DOCKBAR_LEFT:
      return L"docked left, " + size;
    case AFX_IDW_DOCKBAR_RIGHT:
      return L"docked right, " + size;
    case AFX_IDW_DOCKBAR_TOP:
      return L"docked top, " + size;
    case AFX_IDW_DOCKBAR_BOTTOM:
      return L"docked bottom, " + size;
    default:
      return L"floating at " + std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L", " + size;
  }
}

void CRyUiPaletteSet::SetAutoRollup(BOOL autoHide) {
  // Must be set before RollUp, which copies it.
  autoHide_ = autoHide != FALSE;
  if (autoHide_) {
    RollUp();
  } else {
    RollOut();
  }
}

// Has an effect only under auto-hide; otherwise the set ends up rolled out.
void CRyUiPaletteSet::RollUp() {
  rolledUp_ = autoHide_;
}

void CRyUiPaletteSet::RollOut() {
  rolledUp_ = false;
}

// Runs once the window is gone. The palettes are released so that another set can take them, and
// the emptied list keeps the destructor from touching palettes deleted in the meantime. The base
// call comes last because it may delete this object.
void CRyUiPaletteSet::PostNcDestroy() {
  Korb::unregisterPaletteSet(this);
  for (CRyUiPalette* palette : palettes_) {
    palette->set_ = nullptr;
  }
  palettes_.clear();
  active_ = nullptr;
  CControlBar::PostNcDestroy();
}
