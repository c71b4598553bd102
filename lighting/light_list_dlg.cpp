/*
 * Turns what the user does on the rows into changes of the drawing, and lays out the list above
 * its description. OnInitDialog must bind and fill the list before layout or clicks can work;
 * until then the size handler does nothing. The notice handlers unpack a row and key flags and
 * pass them to the OnList methods, where OnListClick builds the pick-first set that double and
 * right clicks reuse. Menu commands come back through the message map and act on the list's
 * selection. The three menus start empty and are filled at the first right click that needs them.
 */
#include "lighting/light_list_dlg.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/resource_string.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/ed/display.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/scene/light.h"
#include "hostapi/ui/color_theme.h"
#include "hostapi/ui/palette_set.h"
#include "hostapi/ui/properties_palette.h"
#include "lighting/light_resources.h"

// The list's notices are matched by its control id, while the header's come with id 0 and are told
// apart by window in OnHeaderItemChanged. The two colour messages go through ON_MESSAGE so that
// one handler can return the brush for both.
BEGIN_MESSAGE_MAP(CLightListDlg, CNyUiDialog)
ON_WM_SIZE()
ON_MESSAGE(WM_CTLCOLORDLG, &CLightListDlg::OnCtlColor)
ON_MESSAGE(WM_CTLCOLORSTATIC, &CLightListDlg::OnCtlColor)
ON_WM_RBUTTONDOWN()
ON_NOTIFY(NM_CLICK, CLightListDlg::kListId, &CLightListDlg::OnClickNotice)
ON_NOTIFY(NM_DBLCLK, CLightListDlg::kListId, &CLightListDlg::OnDblClickNotice)
ON_NOTIFY(NM_RCLICK, CLightListDlg::kListId, &CLightListDlg::OnRClickNotice)
ON_NOTIFY(HDN_ITEMCHANGED, 0, &CLightListDlg::OnHeaderItemChanged)
ON_COMMAND(2000, &CLightListDlg::OnToggleDescription)
ON_COMMAND(2001, &CLightListDlg::OnDelete)
ON_COMMAND(2005, &CLightListDlg::OnProperties)
ON_COMMAND(2002, &CLightListDlg::OnGlyphAuto)
ON_COMMAND(2004, &CLightListDlg::OnGlyphOn)
ON_COMMAND(2003, &CLightListDlg::OnGlyphOff)
END_MESSAGE_MAP()

namespace {

// The message map above spells these ids as plain numbers, so a change here needs the same change
// there.
constexpr UINT kToggleDescription = 2000;
constexpr UINT kDeleteLights = 2001;
constexpr UINT kGlyphAuto = 2002;
constexpr UINT kGlyphOff = 2003;
constexpr UINT kGlyphOn = 2004;
constexpr UINT kProperties = 2005;

// Scales by the DPI of the given window, rounding to the nearest pixel: 3 pixels at 120 DPI are
// 3.75 and become 4.
int scaled(int pixels, HWND window) {
  return static_cast<int>(std::lround(pixels * static_cast<double>(GetDpiForWindow(window)) / 96.0));
}

// A new selection set of the entities; null name when none could be added.
bool makeSet(const std::vector<NyDbObjectId>& ids, ads_name set) {
  // Tells whether the set exists yet: the first entity added passes a null source and so creates
  // it, later ones extend it. An id without an entity name is skipped, so the set may start with a
  // later id.
  bool made = false;
  for (const NyDbObjectId& id : ids) {
    ads_name entity{};
    if (nydbGetAdsName(entity, id) != 0) continue;
    if (nyedSSAdd(entity, made ? set : nullptr, set) == RTNORM) made = true;
  }
  return made;
}

// Extends a set in place, so its name stays the same; OnListClick relies on that when it decides
// what to free.
void addToSet(const std::vector<NyDbObjectId>& ids, ads_name set) {
  for (const NyDbObjectId& id : ids) {
    ads_name entity{};
    if (nydbGetAdsName(entity, id) == 0) nyedSSAdd(entity, set, set);
  }
}

}  // namespace

CLightListDlg::CLightListDlg() : CNyUiDialog(kTemplateId) {}

std::wstring CLightListDlg::descriptionText() const {
  return resourceString(kStrLightListDescription) + L"." + resourceString(kStrLightListDescriptionMore);
}

BOOL CLightListDlg::OnInitDialog() {
  SetDialogName(L"NyLightListDlg");
  CNyUiDialog::OnInitDialog();
  // The list must be attached before InitList adds its columns, and the columns must be there
  // before FillLights adds rows.
  list_.SubclassDlgItem(kListId, this);
  list_.InitList();
  list_.FillLights();
  backgroundMenu_.CreatePopupMenu();
  rowMenu_.CreatePopupMenu();
  glyphMenu_.CreatePopupMenu();
  if (descriptionTip_.Create(this)) {
    descriptionTip_.SetMaxTipWidth(scaled(200, m_hWnd));
    descriptionTip_.SetDelayTime(500);
    if (CWnd* description = GetDlgItem(kDescriptionId)) {
      descriptionTip_.AddToolWithWrap(description, descriptionText().c_str());
    }
  }
  SetContextHelpPrefix(L"LGHT");
  SetHelpTag(L"LightList");
  // The height is read while the control still has its template size. LayoutList shrinks a hidden
  // description to height 0, so this saved value is what brings it back.
  if (CWnd* description = GetDlgItem(kDescriptionId)) {
    CRect rect;
    description->GetWindowRect(&rect);
    descriptionHeight_ = rect.Height();
  }
  return TRUE;
}

void CLightListDlg::PostNcDestroy() {
  // The glyph submenu belongs to its own object, not to the row menu it was shown in.
  if (rowMenu_.GetMenuItemCount() >= 3) rowMenu_.RemoveMenu(2, MF_BYPOSITION);
  // The dialog frees itself once its window is gone, so it must be created with new, and a pointer
  // to it is dead after DestroyWindow.
  delete this;
}

BOOL CLightListDlg::PreTranslateMessage(MSG* message) {
  // The tip sees the mouse only through the messages relayed here; without this it would not know
  // when the pointer rests on the description.
  if (descriptionTip_.m_hWnd != nullptr) descriptionTip_.RelayEvent(message);
  return CNyUiDialog::PreTranslateMessage(message);
}

void CLightListDlg::OnSize(UINT type, int width, int height) {
  CNyUiDialog::OnSize(type, width, height);
  // A size message can arrive while the dialog is being created, before OnInitDialog has attached
  // the list.
  if (list_.m_hWnd == nullptr) return;
  width_ = width;
  LayoutList();
}

// Keeps the list's left and top and computes the rest from the client area. At 96 DPI, with a
// client height of 400 and a description of 60, the list ends at 400 - 20 - 60 = 320 and the
// description fills 330 to 390; hidden, the list ends at 390.
void CLightListDlg::LayoutList() {
  if (list_.m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  CRect list;
  list_.GetWindowRect(&list);
  ScreenToClient(&list);
  const int gap = scaled(10, m_hWnd);
  list.right = client.right - scaled(3, m_hWnd);
  list.bottom = descriptionVisible_ ? client.bottom - 2 * gap - descriptionHeight_ : client.bottom - gap;
  list_.MoveWindow(&list);
  if (CWnd* description = GetDlgItem(kDescriptionId)) {
    description->MoveWindow(list.left, list.bottom + gap, list.Width(),
                            descriptionVisible_ ? descriptionHeight_ : 0);
    description->SetWindowText(descriptionText().c_str());
  }
}

// Changes only what is seen. The flags behind the menu's check mark change in ToggleDescription
// alone, so a direct call here leaves that mark as it was.
void CLightListDlg::ShowDescription(bool visible) {
  if (CWnd* description = GetDlgItem(kDescriptionId)) description->ShowWindow(visible ? SW_SHOW : SW_HIDE);
  descriptionVisible_ = visible;
  LayoutList();
}

void CLightListDlg::ToggleDescription() {
  descriptionFlags_ = descriptionFlags_ == kDescriptionShown ? 0 : kDescriptionShown;
  ShowDescription(descriptionFlags_ == kDescriptionShown);
}

void CLightListDlg::ApplyTheme(const CRyUiPaletteTheme* theme) {
  list_.ApplyTheme();
  const COLORREF background =
      theme != nullptr ? theme->GetColor(kPaletteColorBackground) : CNyColorTheme::GetColor(8);
  // The brush is rebuilt only for a new colour or when there is none yet. The old handle has to be
  // deleted first, because CreateSolidBrush attaches to an empty CBrush.
  if (background != backgroundColor_ || background_.GetSafeHandle() == nullptr) {
    background_.DeleteObject();
    background_.CreateSolidBrush(background);
    backgroundColor_ = background;
  }
  textColor_ = theme != nullptr ? theme->GetColor(kPaletteColorText) : CNyColorTheme::GetColor(60);
  const CFont* themeFont = theme != nullptr ? theme->GetFont(kPaletteFontText) : nullptr;
  LOGFONTW description;
  if (themeFont != nullptr && themeFont->GetLogFont(&description) != 0) {
    // A copy of its own: the theme's font goes with the theme.
    auto font = std::make_unique<CFont>();
    if (font->CreateFontIndirect(&description)) {
      // Both windows get the new font before font_ lets go of the old one, since SetFont does not
      // take ownership and a window must not be left with a deleted font.
      SetFont(font.get());
      list_.SetFont(font.get());
      font_ = std::move(font);
    }
  }
  Invalidate();
  list_.Invalidate();
}

LRESULT CLightListDlg::OnCtlColor(WPARAM dc, LPARAM) {
  CDC* context = CDC::FromHandle(reinterpret_cast<HDC>(dc));
  if (font_ != nullptr) context->SelectObject(font_.get());
  context->SetTextColor(textColor_);
  context->SetBkMode(TRANSPARENT);
  // The caller paints with this brush but does not own it; it stays a member so that it outlives
  // the message.
  return reinterpret_cast<LRESULT>(static_cast<HBRUSH>(background_));
}

void CLightListDlg::OnRButtonDown(UINT, CPoint point) {
  if (backgroundMenu_.GetMenuItemCount() == 0) {
    backgroundMenu_.AppendMenu(MF_STRING, kToggleDescription, resourceString(kStrShowDescription).c_str());
  }
  // The mark is set again at each opening, as the description can also be toggled from the palette
  // set's menu.
  backgroundMenu_.CheckMenuItem(kToggleDescription,
                                (descriptionFlags_ & kDescriptionShown) != 0 ? MF_CHECKED : MF_UNCHECKED);
  ClientToScreen(&point);
  backgroundMenu_.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// The clicked light, with Ctrl added to and with Shift from the selection mark to it, becomes the
// drawing's pick-first set.
void CLightListDlg::OnListClick(int row, UINT keyFlags) {
  // A click beside the rows arrives as row -1 and ends here, leaving the drawing's selection as it
  // was.
  const LightListItem* item = row >= 0 ? list_.itemAt(row) : nullptr;
  ads_name clicked{};
  if (item == nullptr || nydbGetAdsName(clicked, item->id) != 0) return;
  // Shift with no selection mark starts the range at the clicked row.
  const int mark = list_.GetSelectionMark() >= 0 ? list_.GetSelectionMark() : row;
  // Collects the rows between mark and click, both included, in either direction, and moves the
  // mark to the upper end. With the mark at 5, a click on row 2 takes rows 2 to 5 and leaves the
  // mark at 2, so a following Shift click on row 8 takes 2 to 8.
  auto range = [&] {
    std::vector<NyDbObjectId> ids;
    for (int i = std::min(mark, row); i <= std::max(mark, row); ++i) {
      if (const LightListItem* each = list_.itemAt(i)) ids.push_back(each->id);
    }
    list_.SetSelectionMark(std::min(mark, row));
    return ids;
  };
  ads_name implied{};
  const bool hasImplied = nyedSSGet(L"_I", nullptr, nullptr, nullptr, implied) == RTNORM;
  ads_name set{};
  bool made = false;
  if (!hasImplied) {
    made = makeSet((keyFlags & LVKF_SHIFT) != 0 ? range() : std::vector<NyDbObjectId>{item->id}, set);
  } else if (keyFlags == LVKF_CONTROL || keyFlags == LVKF_SHIFT) {
    addToSet(keyFlags == LVKF_CONTROL ? std::vector<NyDbObjectId>{item->id} : range(), implied);
    // From here both names stand for one set, which the comparison at the end uses to free it
    // once.
    set[0] = implied[0];
    set[1] = implied[1];
    made = true;
  } else {
    made = makeSet({item->id}, set);
  }
  if (made) {
    // The old pick-first set is cleared before the new one is put in its place.
    nyedSSSetFirst(nullptr, nullptr);
    nyedSSSetFirst(set, nullptr);
    nyedUpdateDisplay();
    nyedSSFree(set);
  }
  // The implied set is freed here only if it was not already freed above as `set`: when nothing
  // was made, or when a separate set was built.
  if (hasImplied && (!made || set[0] != implied[0])) nyedSSFree(implied);
}

void CLightListDlg::OnClickNotice(NMHDR* notice, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(notice);
  OnListClick(click->iItem, click->uKeyFlags);
  *result = 1;
}

void CLightListDlg::ShowPropertiesPalette() {
  CComPtr<INyPropertiesPalette> palette;
  if (FAILED(palette.CoCreateInstance(CLSID_NyPropertiesPalette))) return;
  palette->ShowPropertiesPalette(VARIANT_TRUE);
}

void CLightListDlg::OnListDblClick(int row) {
  CComPtr<INyPropertiesPalette> palette;
  if (FAILED(palette.CoCreateInstance(CLSID_NyPropertiesPalette))) return;
  palette->ShowPropertiesPalette(VARIANT_TRUE);
  // Flags of 0 make this light the whole pick-first set. It is picked after the palette is shown
  // and before the palette takes the focus; if the palette cannot be created, the selection stays
  // untouched.
  OnListClick(row, 0);
  FocusPropertiesPalette();
}

void CLightListDlg::OnDblClickNotice(NMHDR* notice, LRESULT* result) {
  OnListDblClick(reinterpret_cast<const NMITEMACTIVATE*>(notice)->iItem);
  *result = 0;
}

void CLightListDlg::OnListRClick(int row, CPoint screenPoint) {
  const LightListItem* item = row >= 0 ? list_.itemAt(row) : nullptr;
  const UINT selected = list_.GetSelectedCount();
  if (item == nullptr || selected == 0) return;
  // A single selected row is picked in the drawing first; with several selected, the pick-first
  // set is left alone.
  if (selected == 1) OnListClick(row, 0);
  const std::wstring deleteText = resourceString(selected == 1 ? kStrDeleteLight : kStrDeleteLights);
  // The menu is kept between clicks: delete at position 0, properties at 1 and, for one light that
  // is not distant, the glyph submenu at 2. Later clicks only rewrite the delete text for one or
  // several lights.
  if (rowMenu_.GetMenuItemCount() == 0) {
    rowMenu_.AppendMenu(MF_STRING, kDeleteLights, deleteText.c_str());
    rowMenu_.AppendMenu(MF_STRING, kProperties, resourceString(kStrLightProperties).c_str());
  } else {
    rowMenu_.ModifyMenu(0, MF_BYPOSITION | MF_STRING, kDeleteLights, deleteText.c_str());
  }
  const LightListItem* only = selected == 1 ? list_.itemAt(list_.GetNextItem(-1, LVNI_SELECTED)) : nullptr;
  if (only != nullptr && only->type != NyDbLight::kDistantLight) {
    if (rowMenu_.GetMenuItemCount() < 3) {
      if (glyphMenu_.GetMenuItemCount() == 0) {
        glyphMenu_.AppendMenu(MF_STRING, kGlyphAuto, resourceString(kStrGlyphAuto).c_str());
        glyphMenu_.AppendMenu(MF_STRING, kGlyphOn, resourceString(kStrGlyphOn).c_str());
        glyphMenu_.AppendMenu(MF_STRING, kGlyphOff, resourceString(kStrGlyphOff).c_str());
      }
      rowMenu_.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(glyphMenu_.m_hMenu),
                          resourceString(kStrGlyphDisplay).c_str());
    }
    NyDbObjectPointer<NyDbLight> light(only->id, NyDb::kForRead);
    if (light.openStatus() == Korb::eOk) {
      // The glyph value serves as the item's position, so the order in which the submenu was
      // filled must follow the values of NyDbLight's glyph constants.
      glyphMenu_.CheckMenuRadioItem(0, 2, static_cast<UINT>(light->glyphDisplay()), MF_BYPOSITION);
    }
  } else if (rowMenu_.GetMenuItemCount() == 3) {
    // RemoveMenu detaches the submenu without destroying it, so it can be appended again for the
    // next light.
    rowMenu_.RemoveMenu(2, MF_BYPOSITION);
  }
  rowMenu_.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, this);
}

void CLightListDlg::OnRClickNotice(NMHDR* notice, LRESULT* result) {
  const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(notice);
  CPoint point;
  // The menu needs screen coordinates, while the notice gives its point relative to the list.
  GetCursorPos(&point);
  OnListRClick(click->iItem, point);
  *result = 0;
}

// A column narrower than its heading is widened to show it.
void CLightListDlg::OnHeaderItemChanged(NMHDR* notice, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<const NMHEADERW*>(notice);
  CHeaderCtrl* header = list_.GetHeaderCtrl();
  if (header == nullptr || notice->hwndFrom != header->m_hWnd || change->iItem < 0) return;
  wchar_t text[256] = {};
  HDITEMW item;
  item.mask = HDI_TEXT | HDI_WIDTH;
  item.pszText = text;
  item.cchTextMax = 256;
  if (!header->GetItem(change->iItem, &item)) return;
  CClientDC dc(header);
  const int wanted = dc.GetTextExtent(text, -1).cx + scaled(20, m_hWnd);
  // Setting the width raises this notice again, but by then the column is wide enough and nothing
  // more happens. With a 60 pixel heading at 96 DPI, a column of 70 grows to 80 and one of 90
  // stays.
  if (item.cxy < wanted) list_.SetColumnWidth(change->iItem, wanted);
}

void CLightListDlg::OnToggleDescription() {
  ToggleDescription();
}

void CLightListDlg::OnDelete() {
  // Sends the key itself, so the menu command and the Delete key share the list's one key handler.
  list_.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
}

void CLightListDlg::OnProperties() {
  ShowPropertiesPalette();
  FocusPropertiesPalette();
}

void CLightListDlg::OnGlyphAuto() {
  SetGlyphDisplayOfSelection(NyDbLight::kGlyphDisplayAuto);
}
void CLightListDlg::OnGlyphOn() {
  SetGlyphDisplayOfSelection(NyDbLight::kGlyphDisplayOn);
}
void CLightListDlg::OnGlyphOff() {
  SetGlyphDisplayOfSelection(NyDbLight::kGlyphDisplayOff);
}

void CLightListDlg::SetGlyphDisplayOfSelection(int display) {
  const int row = list_.GetNextItem(-1, LVNI_SELECTED);
  const LightListItem* item = row >= 0 ? list_.itemAt(row) : nullptr;
  if (item == nullptr) return;
  // The check mark from the last right click stands for the current value and saves a write. For a
  // position without an item GetMenuState returns all bits set, so nothing is written before the
  // submenu has been filled.
  if ((glyphMenu_.GetMenuState(static_cast<UINT>(display), MF_BYPOSITION) & MF_CHECKED) != 0) return;
  NyApDocument* doc = curDoc();
  if (doc == nullptr) return;
  // The lock is declared before the light so that it is released after the light is closed.
  NyAxDocLock lock(doc->database());
  NyDbObjectPointer<NyDbLight> light(item->id, NyDb::kForWrite);
  if (light.openStatus() == Korb::eOk) light->setGlyphDisplay(display);
}

void FocusPropertiesPalette() {
  CFrameWnd* frame = nyedGetMainFrame();
  if (frame == nullptr) return;
  for (CControlBar* bar : frame->GetControlBars()) {
    CString title;
    bar->GetWindowText(title);
    if (title.CompareNoCase(L"PROPERTIES") != 0) continue;
    // A palette that hides itself while the pointer is away is opened for the user to read.
    auto* set = dynamic_cast<CRyUiPaletteSet*>(bar);
    // A bar that is not a palette set gives null here and simply takes the focus; the search ends
    // at the first matching title.
    if (set != nullptr && (set->IsFloating() || set->IsAnchored()) && set->RolledUp()) set->RollOut();
    bar->SetFocus();
    return;
  }
}
