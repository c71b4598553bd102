/*
 * Lists the current document's lights with a type icon and a name, and keeps the rows in step with
 * single changes. FillLights reads the lights into reloadItems_, sorts and ranks them, and inserts
 * rows whose item data points at those items; UpdateLightRow later changes a row in place, removes
 * it, or adds one backed by laterItems_. Rows and itemsByLight_ share these pointers, so an item
 * must stay at its address as long as its row exists. Sorting takes a fast path over copied keys
 * while the rows all come from the last reload, and otherwise compares the items themselves.
 */
#include "lighting/light_list_ctrl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/host_helpers.h"
#include "core/resource_string.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/gdi.h"
#include "hostapi/scene/light.h"
#include "hostapi/status.h"
#include "hostapi/ui/resource_manager.h"
#include "lighting/light_ids.h"
#include "lighting/light_name_collation.h"
#include "lighting/lighting_string_ids.h"

// The column click is sent to the parent and reflected back here. The tip handler takes the full
// id range because tool ids are computed for each cell.
BEGIN_MESSAGE_MAP(CLightListCtrl, CRyUiThemedListCtrl)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CLightListCtrl::OnColumnClick)
ON_WM_DESTROY()
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_NCPAINT()
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CLightListCtrl::OnToolTipText)
END_MESSAGE_MAP()

namespace {

// The icons in image index order: distant, point, spot, web.
constexpr UINT kLightThemeIcons[] = {2008, 2010, 2013, 2014};
constexpr UINT kDarkThemeIcons[] = {2255, 2258, 2264, 2266};
constexpr int kIconSize = 16;
// A cell's tool id: its row times this, plus its column.
constexpr int kToolRowStep = 100;

// The order of the ids fixes the image indexes, which ImageIndexOfType relies on. The image list
// copies the icon, so the handle is destroyed right after.
void fillImages(CImageList& images, const UINT (&ids)[4], int size) {
  images.Create(size, size, ILC_COLOR32 | ILC_MASK, 4, 1);
  for (const UINT id : ids) {
    HICON icon = nyuiLoadResourceIcon(id, size, size);
    images.Add(icon);
    DestroyIcon(icon);
  }
}

LightListItem itemOf(const NyDbLight& light, const NyDbObjectId& id) {
  return {light.name(), light.drawableType(), id};
}

// Ranks the items, sorted by name in the direction given, in ascending name order.
void rankNames(std::vector<LightListItem>& sorted, bool ascending) {
  std::uint32_t rank = 0;
  const std::string* previous = nullptr;
  const auto give = [&](LightListItem& item) {
    // Equal keys share a rank: a, a, b become 0, 0, 1. Only neighbours are compared, which is why
    // the items must come in sorted.
    if (previous != nullptr && *previous != item.nameKey) ++rank;
    item.nameRank = rank;
    previous = &item.nameKey;
  };
  // A descending list is walked from its end, so ranks grow with the name either way and a change
  // of direction needs no new ranks.
  if (ascending) {
    std::for_each(sorted.begin(), sorted.end(), give);
  } else {
    std::for_each(sorted.rbegin(), sorted.rend(), give);
  }
}

}  // namespace

// Ranks replace the key comparison only when both items have one, since a rank says nothing about
// an unranked item. The result is cut to -1, 0 or 1 before the direction flips it: types 1 and 3
// give -1 ascending and 1 descending. Another column compares as equal.
int CompareLightItemsBy(const LightListItem& first, const LightListItem& second, int column, bool ascending) {
  if (column == CLightListCtrl::kTypeColumn) {
    const int order = first.type < second.type ? -1 : (first.type > second.type ? 1 : 0);
    return ascending ? order : -order;
  }
  if (column == CLightListCtrl::kNameColumn) {
    const bool ranked =
        first.nameRank != LightListItem::kUnranked && second.nameRank != LightListItem::kUnranked;
    const int order =
        ranked ? (first.nameRank < second.nameRank ? -1 : (first.nameRank > second.nameRank ? 1 : 0))
               : first.nameKey.compare(second.nameKey);
    const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
    return ascending ? sign : -sign;
  }
  return 0;
}

// The list passes the rows' item data, not row numbers. A row without an item compares as equal.
int CLightListCtrl::CompareLightItems(LPARAM first, LPARAM second, LPARAM list) {
  const auto* self = reinterpret_cast<const CLightListCtrl*>(list);
  const auto* a = reinterpret_cast<const LightListItem*>(first);
  const auto* b = reinterpret_cast<const LightListItem*>(second);
  if (self == nullptr || a == nullptr || b == nullptr) {
    return 0;
  }
  return CompareLightItemsBy(*a, *b, self->sortColumn_, self->ascending_);
}

// The result must match the icon tables' order. An unknown type gets the point light's icon.
int CLightListCtrl::ImageIndexOfType(int type) {
  switch (type) {
    case NyDbLight::kDistantLight:
    case NyDbLight::kPointLight:
    case NyDbLight::kSpotLight:
      return type - 1;
    case NyDbLight::kWebLight:
      return 3;
    default:
      return NyDbLight::kPointLight - 1;
  }
}

CLightListCtrl::~CLightListCtrl() = default;

void CLightListCtrl::InitList() {
  AssignThemeElements();
  // Scales the icons to the window's DPI: 16 pixels become 24 at 144 DPI.
  const int size = MulDiv(kIconSize, static_cast<int>(GetDpiForWindow(m_hWnd)), 96);
  fillImages(lightImages_, kLightThemeIcons, size);
  fillImages(darkImages_, kDarkThemeIcons, size);
  ApplyTheme();
  SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
  EnableToolTips(TRUE);
  if (CHeaderCtrl* header = GetHeaderCtrl()) {
    header_.SubclassWindow(header->m_hWnd);
  }
  CRect client;
  GetClientRect(&client);
  // The type column starts with a quarter of the width and the name column gets the rest, 100 and
  // 300 of 400 pixels.
  const int typeWidth = client.Width() / 4;
  InsertColumn(kTypeColumn, resourceString(kStrLightListTypeColumn).c_str(), LVCFMT_LEFT, typeWidth);
  InsertColumn(kNameColumn, resourceString(kStrLightListNameColumn).c_str(), LVCFMT_LEFT,
               client.Width() - typeWidth);
  header_.setFitToWidth(true);
  header_.FitColumns(-1, 0);
}

void CLightListCtrl::ApplyTheme() {
  AssignThemeElements();
  SetImageList(IsDarkTheme() ? &darkImages_ : &lightImages_, LVSIL_SMALL);
}

// The row data and itemsByLight_ keep the address of kept, so the caller passes an element of a
// member container, not a local. A light with a null id gets a row that RowOfLight cannot find.
int CLightListCtrl::InsertLightRow(int row, LightListItem& kept) {
  const int inserted = InsertItem(LVIF_IMAGE | LVIF_TEXT, row, L"", 0, 0, ImageIndexOfType(kept.type), 0);
  if (inserted < 0) {
    return inserted;
  }
  SetItemText(inserted, kNameColumn, kept.name.c_str());
  SetItemData(inserted, reinterpret_cast<DWORD_PTR>(&kept));
  if (!kept.id.isNull()) itemsByLight_[kept.id] = &kept;
  return inserted;
}

void CLightListCtrl::DeleteRow(int row) {
  // Its item stays kept until the rows are all freed.
  if (const LightListItem* item = itemAt(row)) itemsByLight_.erase(item->id);
  // Taking the item out of reloadItems_ would shift its neighbours, to which other rows point and
  // whose positions SortByReloadKeys uses.
  SetItemData(row, 0);
  DeleteItem(row);
}

// The rows go first because their data points into the containers cleared after them.
void CLightListCtrl::FreeRows() {
  if (m_hWnd != nullptr) DeleteAllItems();
  itemsByLight_.clear();
  reloadItems_.clear();
  laterItems_.clear();
}

// The map leads to the item and not to a row number, which each sort would make stale; the list is
// then searched for the row holding that pointer. Returns -1 when there is none.
int CLightListCtrl::RowOfLight(const NyDbObjectId& id) const {
  const auto found = itemsByLight_.find(id);
  if (found == itemsByLight_.end()) return -1;
  LVFINDINFOW find{};
  find.flags = LVFI_PARAM;
  find.lParam = reinterpret_cast<LPARAM>(found->second);
  return FindItem(&find);
}

void CLightListCtrl::FillLights() {
  // Emptied before the checks, so each early return below leaves an empty list.
  FreeRows();
  NyApDocument* doc = curDoc();
  if (doc == nullptr || doc->database() == nullptr) {
    return;
  }
  // Paper space's own viewport lists nothing: its lights are not the model's.
  if (getIntSysVar(L"TILEMODE") == 0 && getIntSysVar(L"CVPORT") == 1) {
    return;
  }
  std::vector<NyDbObjectId> ids;
  std::vector<std::wstring> names;
  if (CollectLightIds(ids, names) != 1) {
    return;
  }
  std::vector<LightListItem> made;
  made.reserve(ids.size());
  for (const NyDbObjectId& id : ids) {
    NyDbObjectPointer<NyDbLight> light(id, NyDb::kForRead);
    // A light that cannot be opened for read gets a second try for notify; if that fails too, it
    // is left out.
    if (light.openStatus() != Korb::eOk) {
      light.open(id, NyDb::kForNotify);
    }
    if (light.openStatus() != Korb::eOk) {
      continue;
    }
    made.push_back(itemOf(*light.object(), id));
  }
  // Sorted before the rows exist because rankNames needs the order; lights of equal name keep the
  // order in which they were collected.
  std::stable_sort(made.begin(), made.end(), [&](const LightListItem& a, const LightListItem& b) {
    return CompareLightItemsBy(a, b, kNameColumn, ascending_) < 0;
  });
  rankNames(made, ascending_);
  // The items reach their final place before InsertLightRow takes their addresses.
  reloadItems_ = std::move(made);
  SetRedraw(FALSE);
  for (LightListItem& item : reloadItems_) InsertLightRow(GetItemCount(), item);
  SortByColumn(kNameColumn, ascending_);
  SetRedraw(TRUE);
  Invalidate();
  UpdateWindow();
}

void CLightListCtrl::SortByColumn(int column, bool ascending) {
  // Column and direction are set first, as both ways of sorting read them from the members. A
  // column other than type and name leaves the comparison with nothing but ties.
  sortColumn_ = column;
  ascending_ = ascending;
  header_.SetSortArrow(column, ascending);
  if (SortByReloadKeys()) return;
  SortItems(&CLightListCtrl::CompareLightItems, reinterpret_cast<DWORD_PTR>(this));
}

// While every row's item is one of the last reload's, the sort column's keys are copied side by
// side in the items' order, and a row's key is found from where its item lies: a sort of many rows
// then compares within a small block of memory instead of reaching into every row's item. The
// order is the one CompareLightItems gives (ranks follow the names' collation). False when a row
// was added since the reload or a name lost its rank.
bool CLightListCtrl::SortByReloadKeys() {
  // An item in laterItems_ lies outside the reload's block, so its key could not be found by
  // position.
  if (!laterItems_.empty() || (sortColumn_ != kTypeColumn && sortColumn_ != kNameColumn)) {
    return false;
  }
  ReloadSortKeys held{reloadItems_.data(), {}, ascending_};
  held.keys.reserve(reloadItems_.size());
  for (const LightListItem& item : reloadItems_) {
    if (sortColumn_ == kNameColumn && item.nameRank == LightListItem::kUnranked) return false;
    held.keys.push_back(sortColumn_ == kTypeColumn ? item.type : static_cast<std::int32_t>(item.nameRank));
  }
  // SortItems finishes before it returns, so the keys may live on the stack.
  return SortItems(&CLightListCtrl::CompareReloadKeys, reinterpret_cast<DWORD_PTR>(&held)) != FALSE;
}

int CLightListCtrl::CompareReloadKeys(LPARAM first, LPARAM second, LPARAM reloadKeys) {
  const auto& held = *reinterpret_cast<const ReloadSortKeys*>(reloadKeys);
  const auto keyOf = [&held](LPARAM item) {
    // The pointer difference counts whole items: the sixth item of the reload lies 5 past first
    // and uses keys[5]. This holds only while each row's data points into reloadItems_.
    const auto place = static_cast<size_t>(reinterpret_cast<const LightListItem*>(item) - held.first);
    return held.keys[place];
  };
  const std::int32_t a = keyOf(first);
  const std::int32_t b = keyOf(second);
  const int order = a < b ? -1 : (a > b ? 1 : 0);
  return held.ascending ? order : -order;
}

void CLightListCtrl::UpdateLightRow(const NyDbObject* object, bool erased) {
  const auto* light = NyDbLight::cast(object);
  if (light == nullptr) {
    return;
  }
  const NyDbObjectId id = light->objectId();
  const int found = id.isNull() ? -1 : RowOfLight(id);
  if (erased) {
    if (found >= 0) DeleteRow(found);
    return;
  }
  const LightListItem now = itemOf(*light, id);
  if (found < 0) {
    // A new light goes to the end, whatever the sort order. Its item in laterItems_ turns the fast
    // sort off until FreeRows empties that container.
    InsertLightRow(GetItemCount(), laterItems_.emplace_back(now));
    return;
  }
  // The row keeps its place (rows are not sorted again); its icon, text and item change in place.
  auto* kept = const_cast<LightListItem*>(itemAt(found));
  if (kept->name == now.name && kept->type == now.type) {
    return;
  }
  // The item is overwritten at its old address below, so the row data and the map stay valid.
  // itemOf gives no rank; ranks come from rankNames during a reload.
  SetItem(found, 0, LVIF_IMAGE, nullptr, ImageIndexOfType(now.type), 0, 0, 0);
  SetItemText(found, kNameColumn, now.name.c_str());
  *kept = now;
}

void CLightListCtrl::OnColumnClick(NMHDR* notice, LRESULT* result) {
  const int column = reinterpret_cast<const NMLISTVIEW*>(notice)->iSubItem;
  // A second click on the sorted column reverses it; a different column starts ascending.
  SortByColumn(column, column == sortColumn_ ? !ascending_ : true);
  *result = 0;
}

void CLightListCtrl::OnDestroy() {
  // Runs before the base handler, while the window and its rows still exist.
  FreeRows();
  CRyUiThemedListCtrl::OnDestroy();
}

// The host erases its pick-first set on Delete in its drawing view; the list hands the key there.
void CLightListCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  HWND view = nyedGetDrawingViewWindow();
  if (key != VK_DELETE || view == nullptr) {
    CRyUiThemedListCtrl::OnKeyDown(key, repeat, flags);
    return;
  }
  // The message is sent, not posted, so the view has handled the key by the time the focus returns
  // to where it was.
  HWND had = ::SetFocus(view);
  ::SendMessageW(view, WM_KEYDOWN, VK_DELETE, 0);
  ::SetFocus(had);
}

bool CLightListCtrl::HitsRow(CPoint point) const {
  return HitTest(point) >= 0;
}

// A click that hits no row keeps the selection as it is.
void CLightListCtrl::OnLButtonDown(UINT keys, CPoint point) {
  if (HitsRow(point)) CRyUiThemedListCtrl::OnLButtonDown(keys, point);
}
void CLightListCtrl::OnLButtonDblClk(UINT keys, CPoint point) {
  if (HitsRow(point)) CRyUiThemedListCtrl::OnLButtonDblClk(keys, point);
}
void CLightListCtrl::OnRButtonDown(UINT keys, CPoint point) {
  if (HitsRow(point)) CRyUiThemedListCtrl::OnRButtonDown(keys, point);
}

void CLightListCtrl::OnNcPaint() {
  CRyUiThemedListCtrl::OnNcPaint();
  CWindowDC dc(this);
  CRect frame;
  GetClientRect(&frame);
  CBrush brush(ThemeColor(kRyUiThemeFrameColor));
  dc.FrameRect(&frame, &brush);
}

INT_PTR CLightListCtrl::OnToolHitTest(CPoint point, TOOLINFOW* info) const {
  LVHITTESTINFO hit;
  hit.pt = point;
  // SubItemHitTest is not const, hence the cast. The answer -1 means no tool at this point.
  if (info == nullptr || const_cast<CLightListCtrl*>(this)->SubItemHitTest(&hit) < 0 || hit.iSubItem < 0) {
    return -1;
  }
  info->hwnd = m_hWnd;
  // Row 12, column 1 becomes 1201. A new id from cell to cell makes the tip change as the pointer
  // moves, and the text callback below brings OnToolTipText into play.
  info->uId = static_cast<UINT_PTR>(hit.iItem) * kToolRowStep + static_cast<UINT_PTR>(hit.iSubItem);
  info->uFlags = 0;
  info->lpszText = LPSTR_TEXTCALLBACKW;
  GetClientRect(&info->rect);
  return static_cast<INT_PTR>(info->uId);
}

// The tip of a cell is its whole text, which a narrow column may cut; a tip for the list window
// as a whole is left to others.
BOOL CLightListCtrl::OnToolTipText(UINT /*id*/, NMHDR* notice, LRESULT* result) {
  auto* request = reinterpret_cast<NMTTDISPINFOW*>(notice);
  const bool aboutTheList =
      (request->uFlags & TTF_IDISHWND) != 0 && request->hdr.idFrom == reinterpret_cast<UINT_PTR>(m_hWnd);
  if (aboutTheList) {
    return FALSE;
  }
  // Undoes the id from OnToolHitTest: 1201 gives row 12 and column 1.
  const auto row = static_cast<int>(request->hdr.idFrom / kToolRowStep);
  const auto column = static_cast<int>(request->hdr.idFrom % kToolRowStep);
  const CString text = GetItemText(row, column);
  // One place in the fixed buffer stays free for the terminator, so longer text is cut to fit.
  const std::size_t room = std::size(request->szText) - 1;
  const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), room);
  std::copy_n(text.GetString(), length, request->szText);
  request->szText[length] = L'\0';
  request->lpszText = request->szText;
  *result = 0;
  return TRUE;
}
