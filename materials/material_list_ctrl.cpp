/*
 * Lists layers with their materials, sorts them by either column and lets a click in the detach
 * column set a row back to the Global material. Each row's item data points to a heap-allocated
 * MaterialRowData, which sorting reads, detaching updates and OnDestroy deletes. The detach zones
 * are kept apart from the rows and decide where the tooltip has text, so detaching a row also
 * removes its zone.
 */
#include "materials/material_list_ctrl.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "core/resource_string.h"
#include "hostapi/db/reserved_strings.h"
#include "hostapi/win/text.h"

namespace {

constexpr unsigned kDetachTipString = 1899;

const wchar_t* localizedGlobalName() {
  return nydbGetReservedString(NyDb::kGlobal, true);
}

bool contains(const RECT& rect, POINT point) {
  // The right and bottom edges are outside, so a point on the border of two adjoining rectangles
  // belongs to one of them only.
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// The text in the thread's code page (UTF-8 here), cut at a whole character to at most `room` bytes.
std::string toCodePage(const std::wstring& text, std::size_t room) {
  std::string bytes;
  for (const wchar_t c : text) {
    const std::string one = Korb::toUtf8(std::wstring_view(&c, 1));
    // With 78 bytes written and room for 79, a two-byte character no longer fits, and the text
    // ends there instead of in half a character.
    if (bytes.size() + one.size() > room) break;
    bytes += one;
  }
  return bytes;
}

int ordinalCompare(const std::wstring& a, const std::wstring& b) {
  const int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CMaterialListCtrl, CRyUiListCtrl)
  ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CMaterialListCtrl::OnColumnClick)
  ON_WM_DESTROY()
  ON_NOTIFY(TTN_NEEDTEXTW, 0, &CMaterialListCtrl::OnNeedText)
  ON_NOTIFY(TTN_NEEDTEXTA, 0, &CMaterialListCtrl::OnNeedText)
  ON_NOTIFY_REFLECT(NM_CLICK, &CMaterialListCtrl::OnClick)
END_MESSAGE_MAP()
// clang-format on

int CMaterialListCtrl::CompareRows(LPARAM first, LPARAM second, LPARAM list) {
  const auto* self = reinterpret_cast<const CMaterialListCtrl*>(list);
  const auto* a = reinterpret_cast<const MaterialRowData*>(first);
  const auto* b = reinterpret_cast<const MaterialRowData*>(second);
  if (self == nullptr || a == nullptr || b == nullptr) return 0;
  // A toggle of 0 reverses the order: for rows "A" and "B" the swapped comparison gives 1, so "B"
  // comes first. A toggle of 1 sorts ascending.
  if (self->sortToggle_ == 0) std::swap(a, b);
  return self->sortColumn_ == kLayerColumn ? ordinalCompare(a->second, b->second)
                                           : ordinalCompare(a->first, b->first);
}

void CMaterialListCtrl::OnColumnClick(NMHDR* notice, LRESULT* result) {
  *result = 0;
  const int column = reinterpret_cast<NMLISTVIEW*>(notice)->iSubItem;
  if (column != kMaterialColumn && column != kLayerColumn) return;
  // Another column starts at 0; further clicks on the same column alternate between 1 and 0. This
  // must be worked out before sortColumn_ is overwritten, as it compares with the old column.
  sortToggle_ = column == sortColumn_ && sortToggle_ == 0 ? 1 : 0;
  sortColumn_ = column;
  SortItems(&CMaterialListCtrl::CompareRows, reinterpret_cast<DWORD_PTR>(this));
}

int CMaterialListCtrl::columnWidth(int column) const {
  LVCOLUMNW description;
  description.mask = LVCF_WIDTH;
  return GetColumn(column, &description) ? description.cx : 0;
}

void CMaterialListCtrl::OnClick(NMHDR* /*notice*/, LRESULT* result) {
  *result = 0;
  const DWORD position = GetMessagePos();
  // The message position is in screen coordinates, which can be negative on a monitor left of or
  // above the main one; the cast to short keeps the sign, so 0xFFF6 is read as -10.
  POINT point{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  ScreenToClient(&point);
  const int row = HitTest(CPoint(point.x, point.y));
  if (row < 0) return;
  // The detach column is taken to start after the other two: with widths 120, 100 and 20 it covers
  // x from 220 to 239.
  const int left = columnWidth(kLayerColumn) + columnWidth(kMaterialColumn);
  CRect label;
  GetItemRect(row, &label, LVIR_LABEL);
  if (point.x < left || point.x >= left + columnWidth(kDetachColumn) || point.y < label.top ||
      point.y >= label.bottom) {
    return;
  }
  SetItem(row, kMaterialColumn, LVIF_TEXT | LVIF_IMAGE, localizedGlobalName(), globalImageIndex_, 0, 0, 0);
  SetItem(row, kDetachColumn, LVIF_IMAGE, nullptr, -1, 0, 0, 0);
  // The row data has to follow the cell text, because sorting compares the data and would
  // otherwise still place the row by its old material.
  if (auto* data = reinterpret_cast<MaterialRowData*>(GetItemData(row))) data->first = localizedGlobalName();
  const auto zone =
      std::find_if(zones_.begin(), zones_.end(), [row](const DetachZone& z) { return z.row == row; });
  if (zone != zones_.end()) zones_.erase(zone);
  *result = 1;
}

void CMaterialListCtrl::OnNeedText(NMHDR* notice, LRESULT* result) {
  *result = 0;
  const bool ansi = notice->code == TTN_NEEDTEXTA;
  const UINT flags = ansi ? reinterpret_cast<NMTTDISPINFOA*>(notice)->uFlags
                          : reinterpret_cast<NMTTDISPINFOW*>(notice)->uFlags;
  if (notice->hwndFrom == m_hWnd && (flags & TTF_IDISHWND) != 0) return;
  const std::wstring text = tipTextAtCursor();
  if (ansi) {
    auto* request = reinterpret_cast<NMTTDISPINFOA*>(notice);
    // One byte of the buffer is held back, so the copy of size() + 1 below always has room for the
    // zero.
    const std::string bytes = toCodePage(text, std::size(request->szText) - 1);
    std::memcpy(request->szText, bytes.c_str(), bytes.size() + 1);
    request->lpszText = request->szText;
    return;
  }
  auto* request = reinterpret_cast<NMTTDISPINFOW*>(notice);
  const std::size_t room = std::size(request->szText) - 1;
  std::wcsncpy(request->szText, text.c_str(), room);
  // wcsncpy writes no zero when the text fills the room, so the last place is set by hand.
  request->szText[room] = 0;
  request->lpszText = request->szText;
}

std::wstring CMaterialListCtrl::tipTextAtCursor() {
  const DWORD position = GetMessagePos();
  LVHITTESTINFO hit;
  hit.pt = {static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  ScreenToClient(&hit.pt);
  // Outside the detach column, or over a row without a zone, the text is empty.
  if (SubItemHitTest(&hit) < 0 || hit.iSubItem != kDetachColumn) return {};
  const POINT at = hit.pt;
  const bool inZone =
      std::any_of(zones_.begin(), zones_.end(), [at](const DetachZone& z) { return contains(z.rect, at); });
  return inZone ? resourceString(kDetachTipString) : std::wstring();
}

void CMaterialListCtrl::OnDestroy() {
  // The row data must be deleted while the items still exist, since their item data is how it is
  // reached here; DeleteAllItems comes after.
  for (int row = 0; row < GetItemCount(); ++row) delete reinterpret_cast<MaterialRowData*>(GetItemData(row));
  DeleteAllItems();
  zones_.clear();
  CRyUiListCtrl::OnDestroy();
}
