// The list view in report mode: columns (kept by its header), rows with texts, images, item data
// and states, selection, focus, the selection mark, hit tests, scrolling a row into view, sorting
// by callback, the redraw switch, info tips, and what a click, a double click and a key do. Rows are
// kept in one vector, so inserting at the end, reading, sorting and painting stay cheap at 100,000.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "host/mfc/item_list.h"
#include "host/mfc/list_view_model.h"
#include "host/win/gdi_dc_object.h"
#include "hostapi/mfc/image_list.h"
#include "hostapi/mfc/list_view.h"
#include "hostapi/mfc/tooltip.h"

namespace Korb {

namespace {

constexpr int kHeaderHeight = 20;
// Painting and the icon part of hitTest both count with this gap; if they differed, clicks on an
// icon's edge would be reported as clicks on the label.
constexpr int kTextPadding = 2;

// One row's own data. `texts` and `images` have the same length and grow together in the non-const
// cellText; they start with one entry and may be shorter than the number of columns. They are
// indexed by sub-item, so moving or deleting a column leaves them alone. `param` and `state`
// belong to the whole row.
struct Row {
  std::vector<std::wstring> texts;  // by sub-item
  std::vector<int> images;          // by sub-item
  LPARAM param = 0;
  UINT state = 0;
};

// Three numberings meet here: a column's index, its place on screen (only the header knows it) and
// the sub-item whose text it shows. `subItems` leads from the first to the last and must keep one
// entry for each header item, in the same order. `selectionMark` is -1 or a row, and `top` is the
// first row shown. The image lists are borrowed handles: they are stored and handed back, and
// nothing here destroys them.
struct ListViewData : WindowData {
  HWND header = nullptr;
  std::vector<int> subItems;  // the sub-item of each column, by column index
  std::vector<Row> rows;
  DWORD extendedStyle = 0;
  HIMAGELIST smallImages = nullptr;
  HIMAGELIST normalImages = nullptr;
  HIMAGELIST stateImages = nullptr;
  int selectionMark = -1;
  int top = 0;
  // Stops only the painting; rows, states and notices go on changing while it is false.
  bool drawing = true;
};

int indexOf(WPARAM wParam) {
  // Keeps a negative index negative on its way through the unsigned WPARAM; -1 means all rows for
  // a state change and the beginning for a search.
  return static_cast<int>(static_cast<std::intptr_t>(wParam));
}

bool validRow(const ListViewData& data, int row) {
  return row >= 0 && row < static_cast<int>(data.rows.size());
}

int columnCount(const ListViewData& data) {
  return static_cast<int>(data.subItems.size());
}

// Gives the text for writing and makes room first. Asking for sub-item 3 of a row with one text
// grows both vectors to 4 and marks the new cells as having no image. The sub-item must not be
// negative, and the reference holds only until the row grows again or the rows move.
std::wstring& cellText(Row& row, int subItem) {
  if (static_cast<int>(row.texts.size()) <= subItem) {
    row.texts.resize(static_cast<size_t>(subItem) + 1);
    row.images.resize(static_cast<size_t>(subItem) + 1, I_IMAGENONE);
  }
  return row.texts[static_cast<size_t>(subItem)];
}

// The reading form never grows the row; a cell that was never set gives a shared empty text,
// static so that the reference stays valid.
const std::wstring& cellText(const Row& row, int subItem) {
  static const std::wstring none;
  return subItem >= 0 && subItem < static_cast<int>(row.texts.size())
             ? row.texts[static_cast<size_t>(subItem)]
             : none;
}

int cellImage(const Row& row, int subItem) {
  return subItem >= 0 && subItem < static_cast<int>(row.images.size())
             ? row.images[static_cast<size_t>(subItem)]
             : I_IMAGENONE;
}

LRESULT copyInto(const std::wstring& text, wchar_t* buffer, int size) {
  // LPSTR_TEXTCALLBACKW is a marker and not an address, so nothing may be written through it.
  if (buffer == nullptr || buffer == LPSTR_TEXTCALLBACKW || size <= 0) {
    return 0;
  }
  // `size` counts the terminator: "Hello" into a buffer of 4 becomes "Hel", and 3 is returned.
  const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  std::copy_n(text.data(), count, buffer);
  buffer[count] = L'\0';
  return static_cast<LRESULT>(count);
}

// Sends a notice to the parent and waits for the answer. The header is the first member of each
// larger notice structure, so the parent can reach the rest from its address. The parent's handler
// runs inside this call and may change the list, so callers should not hold on to references to
// rows across it. Without a parent the answer is 0.
LRESULT notify(HWND list, NMHDR& header, UINT code) {
  header.hwndFrom = list;
  header.idFrom = list->id;
  header.code = code;
  return list->parent != nullptr
             ? SendMessageW(list->parent, WM_NOTIFY, list->id, reinterpret_cast<LPARAM>(&header))
             : 0;
}

// ---- columns, which the header keeps ------------------------------------------------------

int headerHeight(const HWND__* list) {
  return (list->style & LVS_NOCOLUMNHEADER) != 0 ? 0 : kHeaderHeight;
}

int columnWidth(const ListViewData& data, int column) {
  HDITEMW item;
  item.mask = HDI_WIDTH;
  // Widths are read from the header each time, as it is the only place that keeps them; an unknown
  // column counts as 0 wide.
  if (SendMessageW(data.header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item)) ==
      0) {
    return 0;
  }
  return item.cxy;
}

// Column indexes from left to right as shown. The order {2, 0, 1} means that column 2 stands
// leftmost.
std::vector<int> displayOrder(const ListViewData& data) {
  std::vector<int> order(static_cast<size_t>(columnCount(data)));
  if (!order.empty()) {
    SendMessageW(data.header, HDM_GETORDERARRAY, order.size(), reinterpret_cast<LPARAM>(order.data()));
  }
  return order;
}

// The left and right edge of a column, by its index.
std::pair<int, int> columnSpan(const ListViewData& data, int column) {
  // Adds up the widths in display order until the column comes up. With widths 50, 80 and 30 and
  // the order {2, 0, 1}, column 0 runs from 30 to 80. A column that isn't found gives an empty
  // span.
  int x = 0;
  for (int shown : displayOrder(data)) {
    const int width = columnWidth(data, shown);
    if (shown == column) {
      return {x, x + width};
    }
    x += width;
  }
  return {0, 0};
}

int totalWidth(const ListViewData& data) {
  int width = 0;
  for (int column = 0; column < columnCount(data); ++column) width += columnWidth(data, column);
  return width;
}

LRESULT insertColumn(ListViewData& data, int column, const LVCOLUMNW* description) {
  if (description == nullptr || column < 0) {
    return -1;
  }
  // A position past the end appends, so the header and `subItems` get the same index.
  column = std::min(column, columnCount(data));
  HDITEMW item;
  item.mask = HDI_FORMAT | HDI_WIDTH;
  item.fmt = HDF_STRING | (description->fmt & HDF_JUSTIFYMASK);
  item.cxy = (description->mask & LVCF_WIDTH) != 0 ? description->cx : 0;
  if ((description->mask & LVCF_TEXT) != 0 && description->pszText != nullptr) {
    item.mask |= HDI_TEXT;
    item.pszText = description->pszText;
  }
  // The header goes first: if it refuses, `subItems` is still unchanged and the two stay in step.
  if (SendMessageW(data.header, HDM_INSERTITEMW, static_cast<WPARAM>(column),
                   reinterpret_cast<LPARAM>(&item)) < 0) {
    return -1;
  }
  // Without LVCF_SUBITEM the column shows the sub-item of its own index. Columns already there
  // keep theirs: inserting at 1 into {0, 1, 2} gives {0, 1, 1, 2}.
  const int subItem = (description->mask & LVCF_SUBITEM) != 0 ? description->iSubItem : column;
  data.subItems.insert(data.subItems.begin() + column, subItem);
  return column;
}

bool getColumn(const ListViewData& data, int column, LVCOLUMNW* description) {
  if (description == nullptr || column < 0 || column >= columnCount(data)) {
    return false;
  }
  // The heading is fetched into a buffer of our own, and the caller's structure gets only the
  // fields its mask asks for. The sub-item comes from `subItems`, since the header doesn't know
  // it.
  std::vector<wchar_t> text(256, L'\0');
  HDITEMW item;
  item.mask = HDI_FORMAT | HDI_WIDTH | HDI_TEXT | HDI_ORDER;
  item.pszText = text.data();
  item.cchTextMax = static_cast<int>(text.size());
  SendMessageW(data.header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  if ((description->mask & LVCF_FMT) != 0) description->fmt = item.fmt & HDF_JUSTIFYMASK;
  if ((description->mask & LVCF_WIDTH) != 0) description->cx = item.cxy;
  if ((description->mask & LVCF_SUBITEM) != 0)
    description->iSubItem = data.subItems[static_cast<size_t>(column)];
  if ((description->mask & LVCF_ORDER) != 0) description->iOrder = item.iOrder;
  if ((description->mask & LVCF_TEXT) != 0) {
    copyInto(text.data(), description->pszText, description->cchTextMax);
  }
  return true;
}

bool setColumn(ListViewData& data, int column, const LVCOLUMNW* description) {
  if (description == nullptr || column < 0 || column >= columnCount(data)) {
    return false;
  }
  HDITEMW item;
  if ((description->mask & LVCF_FMT) != 0) {
    item.mask |= HDI_FORMAT;
    item.fmt = HDF_STRING | (description->fmt & HDF_JUSTIFYMASK);
  }
  if ((description->mask & LVCF_WIDTH) != 0) {
    item.mask |= HDI_WIDTH;
    item.cxy = description->cx;
  }
  if ((description->mask & LVCF_TEXT) != 0 && description->pszText != nullptr) {
    item.mask |= HDI_TEXT;
    item.pszText = description->pszText;
  }
  if ((description->mask & LVCF_SUBITEM) != 0)
    data.subItems[static_cast<size_t>(column)] = description->iSubItem;
  // A change of the sub-item alone has nothing for the header; the mask is still 0 then, and that
  // counts as success.
  return item.mask == 0 || SendMessageW(data.header, HDM_SETITEMW, static_cast<WPARAM>(column),
                                        reinterpret_cast<LPARAM>(&item)) != 0;
}

// The width that holds the widest cell and, if asked, the heading too. Cells are measured as
// characters times the font's fixed cell width, which spares a drawing call for each row; the
// heading is measured by GDI. The column must be valid, as setColumnWidth has checked.
int fittingWidth(const ListViewData& data, int column, bool withHeader) {
  HDC dc = GetDC(data.header);
  int widest = 0;
  const int subItem = data.subItems[static_cast<size_t>(column)];
  for (const Row& row : data.rows) {
    widest = std::max(widest, static_cast<int>(cellText(row, subItem).size()) * kFontCellWidth);
  }
  if (withHeader) {
    std::vector<wchar_t> text(256, L'\0');
    HDITEMW item;
    item.mask = HDI_TEXT;
    item.pszText = text.data();
    item.cchTextMax = static_cast<int>(text.size());
    SendMessageW(data.header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    SIZE size;
    GetTextExtentPoint32W(dc, text.data(), -1, &size);
    widest = std::max<int>(widest, size.cx);
  }
  ReleaseDC(data.header, dc);
  // Four paddings of 2 add 8 to the widest text.
  return widest + 4 * kTextPadding;
}

bool setColumnWidth(ListViewData& data, int column, int width) {
  if (column < 0 || column >= columnCount(data)) {
    return false;
  }
  // The two automatic widths are negative codes, so they must be replaced before the clamp below,
  // which would turn them into 0.
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    width = fittingWidth(data, column, width == LVSCW_AUTOSIZE_USEHEADER);
  }
  HDITEMW item;
  item.mask = HDI_WIDTH;
  item.cxy = std::max(0, width);
  return SendMessageW(data.header, HDM_SETITEMW, static_cast<WPARAM>(column),
                      reinterpret_cast<LPARAM>(&item)) != 0;
}

// ---- geometry -----------------------------------------------------------------------------

int rowHeight(const ListViewData& data) {
  int imageWidth = 0;
  int imageHeight = 0;
  ImageList_GetIconSize(data.smallImages, &imageWidth, &imageHeight);
  // Painting, hit testing and scrolling all take the height from here, so they agree. It follows
  // the small image list at once, because nothing is cached: images 32 high ask for at least 33.
  return std::max(kFontCellHeight + 4, imageHeight + 1);
}

int rowsPerPage(const HWND__* list, const ListViewData& data) {
  RECT client{};
  GetClientRect(const_cast<HWND>(list), &client);
  // Counts whole rows only: a client area 130 high with a header of 20 and rows of 20 gives 110 /
  // 20 = 5. A window lower than its header would come out negative, hence the limit of 0.
  return std::max(0, (client.bottom - headerHeight(list)) / rowHeight(data));
}

RECT rowBounds(const HWND__* list, const ListViewData& data, int row) {
  // With a header of 20, rows of 20 and row 10 at the top, row 12 lies from 60 to 80. Rows above
  // the top get positions above the header's lower edge; nothing is clipped here. The right edge
  // is the end of the columns and not of the window.
  const int y = headerHeight(list) + (row - data.top) * rowHeight(data);
  return {0, y, totalWidth(data), y + rowHeight(data)};
}

void hitTest(const HWND__* list, const ListViewData& data, LVHITTESTINFO& hit) {
  hit.iItem = -1;
  hit.iSubItem = 0;
  RECT client{};
  GetClientRect(const_cast<HWND>(list), &client);
  const POINT p = hit.pt;
  hit.flags = 0;
  // A point outside the window gets only the sides it lies on, and two can be set together, such
  // as above and to the left. A point over the header counts as nowhere.
  if (p.y < 0) hit.flags |= LVHT_ABOVE;
  if (p.y >= client.bottom) hit.flags |= LVHT_BELOW;
  if (p.x < 0) hit.flags |= LVHT_TOLEFT;
  if (p.x >= client.right) hit.flags |= LVHT_TORIGHT;
  if (hit.flags != 0 || p.y < headerHeight(list)) {
    hit.flags = hit.flags != 0 ? hit.flags : LVHT_NOWHERE;
    return;
  }
  // The reverse of rowBounds: with a header of 20, rows of 20 and row 10 at the top, y = 65 gives
  // 10 + 45 / 20 = 12.
  const int row = data.top + (p.y - headerHeight(list)) / rowHeight(data);
  const bool fullRow = (data.extendedStyle & LVS_EX_FULLROWSELECT) != 0;
  // With full-row selection the limit grows by the window's width, which no point inside the
  // window can reach, so the blank space right of the columns belongs to the row as well.
  if (!validRow(data, row) || p.x >= totalWidth(data) + (fullRow ? client.right : 0)) {
    hit.flags = LVHT_NOWHERE;
    return;
  }
  hit.iItem = row;
  hit.flags = LVHT_ONITEMLABEL;
  for (int column = 0; column < columnCount(data); ++column) {
    const auto [left, right] = columnSpan(data, column);
    if (p.x >= left && p.x < right) {
      // This is the column's index and not its entry in `subItems`. Right of the last column it
      // stays 0.
      hit.iSubItem = column;
      int imageWidth = 0;
      int imageHeight = 0;
      const bool hasImage = column == 0 && ImageList_GetIconSize(data.smallImages, &imageWidth, &imageHeight);
      if (hasImage && p.x < left + kTextPadding + imageWidth) hit.flags = LVHT_ONITEMICON;
    }
  }
}

bool ensureVisible(HWND__* list, ListViewData& data, int row) {
  if (!validRow(data, row)) {
    return false;
  }
  // At least 1, so that in a window too low for a whole row the wanted row becomes the top one.
  const int page = std::max(1, rowsPerPage(list, data));
  if (row < data.top) {
    data.top = row;
  } else if (row >= data.top + page) {
    // Scrolls no further than needed: with 5 rows to a page and 0 at the top, row 7 makes 3 the
    // top row, and rows 3 to 7 show.
    data.top = row - page + 1;
  }
  return true;
}

// ---- items ----------------------------------------------------------------------------------

void changeState(HWND list, ListViewData& data, int index, UINT state, UINT mask) {
  Row& row = data.rows[static_cast<size_t>(index)];
  const UINT old = row.state;
  // The mask picks the bits that may change and `state` gives their new values. A selected row
  // given LVIS_FOCUSED in both ends up selected and focused; with a state of 0 and the same mask
  // it only loses the focus.
  const UINT now = (old & ~mask) | (state & mask);
  // No change means no notice, so callers may pass every row through here.
  if (now == old) {
    return;
  }
  // Stored before the notice, so a parent that asks for the state gets the new one. The row isn't
  // touched after the notice, because the parent's handler may have changed the vector.
  row.state = now;
  NMLISTVIEW change;
  change.iItem = index;
  change.uChanged = LVIF_STATE;
  change.uOldState = old;
  change.uNewState = now;
  change.lParam = row.param;
  notify(list, change.hdr, LVN_ITEMCHANGED);
}

// Setting the focus or (in a single-selection list) the selection of one row takes it from the rest.
void setState(HWND list, ListViewData& data, int index, UINT state, UINT mask) {
  // A negative index changes every row, without the rule that takes the state from the others.
  if (index < 0) {
    for (int i = 0; i < static_cast<int>(data.rows.size()); ++i) changeState(list, data, i, state, mask);
    return;
  }
  const bool single = (list->style & LVS_SINGLESEL) != 0;
  // The other rows lose the state before this one gains it, so the parent never hears of two
  // focused rows at once. Testing `mask & state` limits this to bits being set; clearing a bit
  // leaves the other rows alone.
  for (int i = 0; i < static_cast<int>(data.rows.size()); ++i) {
    if (i == index) continue;
    UINT clear = 0;
    if ((mask & state & LVIS_FOCUSED) != 0) clear |= LVIS_FOCUSED;
    if (single && (mask & state & LVIS_SELECTED) != 0) clear |= LVIS_SELECTED;
    if (clear != 0 && (data.rows[static_cast<size_t>(i)].state & clear) != 0)
      changeState(list, data, i, 0, clear);
  }
  changeState(list, data, index, state, mask);
}

LRESULT insertItem(HWND list, ListViewData& data, const LVITEMW* item) {
  if (item == nullptr || item->iSubItem != 0 || item->iItem < 0) {
    return -1;
  }
  // A row past the end is appended: asking for 1000 in a list of 3 gives 3, and the caller learns
  // the real index from the result.
  const int index = std::min(item->iItem, static_cast<int>(data.rows.size()));
  Row row;
  row.texts.assign(
      1, (item->mask & LVIF_TEXT) != 0 && item->pszText != nullptr && item->pszText != LPSTR_TEXTCALLBACKW
             ? item->pszText
             : L"");
  row.images.assign(1, (item->mask & LVIF_IMAGE) != 0 ? item->iImage : I_IMAGENONE);
  row.param = (item->mask & LVIF_PARAM) != 0 ? item->lParam : 0;
  const UINT state = (item->mask & LVIF_STATE) != 0 ? item->state & item->stateMask : 0;
  data.rows.insert(data.rows.begin() + index, std::move(row));
  // The mark names a row by index, so it moves down with its row when one comes in at or before
  // it.
  if (data.selectionMark >= index) ++data.selectionMark;
  NMLISTVIEW inserted;
  inserted.iItem = index;
  notify(list, inserted.hdr, LVN_INSERTITEM);
  // Set only now that the row is in place, and through setState, so that a new selected or focused
  // row takes the state from the others. The parent hears of the insertion first and of the state
  // after it.
  if (state != 0) setState(list, data, index, state, state);
  return index;
}

bool setItem(HWND list, ListViewData& data, const LVITEMW* item) {
  if (item == nullptr || !validRow(data, item->iItem) || item->iSubItem < 0) {
    return false;
  }
  Row& row = data.rows[static_cast<size_t>(item->iItem)];
  if ((item->mask & LVIF_TEXT) != 0) {
    cellText(row, item->iSubItem) =
        item->pszText != nullptr && item->pszText != LPSTR_TEXTCALLBACKW ? item->pszText : L"";
  }
  if ((item->mask & LVIF_IMAGE) != 0) {
    // Called only for its effect of making room, so that `images` has an entry for this sub-item.
    cellText(row, item->iSubItem);
    row.images[static_cast<size_t>(item->iSubItem)] = item->iImage;
  }
  // Item data and states belong to the row, so they are taken only from a call for sub-item 0.
  if (item->iSubItem == 0 && (item->mask & LVIF_PARAM) != 0) row.param = item->lParam;
  if (item->iSubItem == 0 && (item->mask & LVIF_STATE) != 0) {
    // Comes last because it notifies the parent, which then finds the new text, image and data,
    // and because `row` must not be used afterwards.
    setState(list, data, item->iItem, item->state, item->stateMask);
  }
  return true;
}

bool getItem(const ListViewData& data, LVITEMW* item) {
  if (item == nullptr || !validRow(data, item->iItem)) {
    return false;
  }
  const Row& row = data.rows[static_cast<size_t>(item->iItem)];
  // Text goes into the caller's buffer and is cut to its size; fields outside the mask keep what
  // the caller had in them.
  if ((item->mask & LVIF_TEXT) != 0) copyInto(cellText(row, item->iSubItem), item->pszText, item->cchTextMax);
  if ((item->mask & LVIF_IMAGE) != 0) item->iImage = cellImage(row, item->iSubItem);
  if ((item->mask & LVIF_PARAM) != 0) item->lParam = row.param;
  if ((item->mask & LVIF_STATE) != 0) item->state = row.state & item->stateMask;
  return true;
}

bool deleteItem(HWND list, ListViewData& data, int index) {
  if (!validRow(data, index)) {
    return false;
  }
  NMLISTVIEW gone;
  gone.iItem = index;
  gone.lParam = data.rows[static_cast<size_t>(index)].param;
  // Sent while the row still exists, so the parent can read it and release what its item data
  // points to.
  notify(list, gone.hdr, LVN_DELETEITEM);
  data.rows.erase(data.rows.begin() + index);
  data.selectionMark =
      data.selectionMark == index ? -1 : data.selectionMark - (data.selectionMark > index ? 1 : 0);
  // Keeps `top` on an existing row, or at 0 when none is left. The inner limit matters, since
  // std::clamp needs an upper bound that isn't below the lower one.
  data.top = std::clamp(data.top, 0, std::max(0, static_cast<int>(data.rows.size()) - 1));
  return true;
}

void deleteAll(HWND list, ListViewData& data) {
  NMLISTVIEW all;
  all.iItem = -1;
  // A parent that answers TRUE does not want a notice for each row.
  const bool eachRow = notify(list, all.hdr, LVN_DELETEALLITEMS) == 0;
  if (eachRow) {
    // The rows stay until all notices are out, so each index in a notice still names its row.
    for (int index = 0; index < static_cast<int>(data.rows.size()); ++index) {
      NMLISTVIEW gone;
      gone.iItem = index;
      gone.lParam = data.rows[static_cast<size_t>(index)].param;
      notify(list, gone.hdr, LVN_DELETEITEM);
    }
  }
  data.rows.clear();
  data.selectionMark = -1;
  data.top = 0;
}

int nextItem(const ListViewData& data, int start, UINT flags) {
  // The LVNI_ flags have the same values as the LVIS_ states, so they can be compared with a row's
  // state directly. With both flags a row needs both states; with neither, each row matches and
  // the next one is returned.
  const UINT wanted = flags & (LVNI_SELECTED | LVNI_FOCUSED);
  // The search begins after `start` and doesn't wrap: with rows 2 and 5 selected, -1 gives 2, 2
  // gives 5 and 5 gives -1.
  for (int index = std::max(start + 1, 0); index < static_cast<int>(data.rows.size()); ++index) {
    if ((data.rows[static_cast<size_t>(index)].state & wanted) == wanted) {
      return index;
    }
  }
  return -1;
}

int findItem(const ListViewData& data, int start, const LVFINDINFOW* find) {
  if (find == nullptr) {
    return -1;
  }
  // Unlike ItemList::find this stops at the last row. If the flags ask for both data and text, a
  // match of either is enough; text is compared with sub-item 0 only, without regard to case.
  for (int index = std::max(start + 1, 0); index < static_cast<int>(data.rows.size()); ++index) {
    const Row& row = data.rows[static_cast<size_t>(index)];
    if ((find->flags & LVFI_PARAM) != 0 && row.param == find->lParam) return index;
    if ((find->flags & (LVFI_STRING | LVFI_PARTIAL)) != 0 && find->psz != nullptr) {
      const std::wstring wanted = foldCase(find->psz);
      const std::wstring text = foldCase(cellText(row, 0));
      const bool partial = (find->flags & LVFI_PARTIAL) != 0;
      if (partial ? text.compare(0, wanted.size(), wanted) == 0 : text == wanted) return index;
    }
  }
  return -1;
}

// The rows in the order the comparison gives; equal rows keep their order.
void sortItems(ListViewData& data, PFNLVCOMPARE compare, LPARAM parameter, bool byIndex) {
  if (compare == nullptr) {
    return;
  }
  // Sorts row numbers and moves each row once at the end. Data of 30, 10 and 20 gives the order
  // {1, 2, 0}.
  std::vector<int> order(data.rows.size());
  std::iota(order.begin(), order.end(), 0);
  // The rows' data side by side: a sort of many rows reads it without touching each row.
  std::vector<LPARAM> params(data.rows.size());
  for (size_t i = 0; i < params.size(); ++i)
    params[i] = byIndex ? static_cast<LPARAM>(i) : data.rows[i].param;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return compare(params[static_cast<size_t>(a)], params[static_cast<size_t>(b)], parameter) < 0;
  });
  std::vector<Row> sorted;
  sorted.reserve(data.rows.size());
  // Each row moves whole, so selection, focus, images and data stay with its texts.
  for (int index : order) sorted.push_back(std::move(data.rows[static_cast<size_t>(index)]));
  data.rows = std::move(sorted);
}

// ---- what a user does -----------------------------------------------------------------------

UINT keyFlags(WPARAM mouseKeys) {
  return ((mouseKeys & MK_CONTROL) != 0 ? LVKF_CONTROL : 0) | ((mouseKeys & MK_SHIFT) != 0 ? LVKF_SHIFT : 0);
}

// Ctrl toggles a row, Shift selects from the selection mark to the row, a plain click one row.
void selectByClick(HWND list, ListViewData& data, int row, WPARAM mouseKeys) {
  // A single-selection list ignores both keys, and each click there counts as a plain one.
  const bool control = (mouseKeys & MK_CONTROL) != 0 && (list->style & LVS_SINGLESEL) == 0;
  const bool shift = (mouseKeys & MK_SHIFT) != 0 && (list->style & LVS_SINGLESEL) == 0;
  if (row < 0) {
    // A click beside the rows clears the selection but keeps the focus and the mark; with Ctrl it
    // changes nothing.
    if (!control) setState(list, data, -1, 0, LVIS_SELECTED);
    return;
  }
  if (control) {
    const bool selected = (data.rows[static_cast<size_t>(row)].state & LVIS_SELECTED) != 0;
    // The selection bit is always in the mask but in the state only if the row was unselected,
    // which makes the toggle; the focus is set either way.
    setState(list, data, row, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    data.selectionMark = row;
    return;
  }
  if (shift) {
    // Without a valid mark the range is the clicked row alone.
    const int anchor = validRow(data, data.selectionMark) ? data.selectionMark : row;
    const int low = std::min(anchor, row);
    const int high = std::max(anchor, row);
    // Rows outside the range lose their selection. As the mark stays put, the next Shift click
    // starts from the same row: from mark 2, a click on 5 selects 2 to 5, and one on 1 then leaves
    // 1 and 2.
    for (int i = 0; i < static_cast<int>(data.rows.size()); ++i) {
      changeState(list, data, i, i >= low && i <= high ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
    setState(list, data, row, LVIS_FOCUSED, LVIS_FOCUSED);
    data.selectionMark = anchor;
    return;
  }
  for (int i = 0; i < static_cast<int>(data.rows.size()); ++i) {
    // The clicked row is left out, so a row that is already selected isn't reported as deselected
    // and selected again.
    if (i != row) changeState(list, data, i, 0, LVIS_SELECTED);
  }
  setState(list, data, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  data.selectionMark = row;
}

void sendActivate(HWND list, const LVHITTESTINFO& hit, WPARAM mouseKeys, UINT code) {
  NMITEMACTIVATE activate;
  // A click beside the rows is reported too, with -1 as the row.
  activate.iItem = hit.iItem;
  activate.iSubItem = hit.iSubItem;
  activate.ptAction = hit.pt;
  activate.uKeyFlags = keyFlags(mouseKeys);
  notify(list, activate.hdr, code);
}

LVHITTESTINFO hitAt(const HWND__* list, const ListViewData& data, LPARAM point) {
  LVHITTESTINFO hit;
  // These macros read signed values, so a point left of or above the window stays negative.
  hit.pt = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  hitTest(list, data, hit);
  return hit;
}

void mouseButton(HWND list, ListViewData& data, UINT message, WPARAM mouseKeys, LPARAM point) {
  SetFocus(list);
  const LVHITTESTINFO hit = hitAt(list, data, point);
  if (message == WM_RBUTTONDOWN) {
    // A right click on a selected row keeps the whole selection; on another row it acts like a
    // plain click, and beside the rows it changes nothing.
    if (hit.iItem >= 0 && (data.rows[static_cast<size_t>(hit.iItem)].state & LVIS_SELECTED) == 0) {
      selectByClick(list, data, hit.iItem, 0);
    }
    sendActivate(list, hit, mouseKeys, NM_RCLICK);
    return;
  }
  // Selects before the notice goes out, so a parent that handles the click finds the new
  // selection. A double click drops the keys, so Ctrl doesn't toggle the row a second time.
  selectByClick(list, data, hit.iItem, message == WM_LBUTTONDBLCLK ? 0 : mouseKeys);
  sendActivate(list, hit, mouseKeys, message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK);
}

void keyDown(HWND list, ListViewData& data, UINT key) {
  NMLVKEYDOWN pressed;
  pressed.wVKey = static_cast<WORD>(key);
  // The parent hears of each key before the list acts on it. The check for an empty list has to
  // follow, since the handler may have removed the rows.
  notify(list, pressed.hdr, LVN_KEYDOWN);
  if ((key != VK_UP && key != VK_DOWN) || data.rows.empty()) {
    return;
  }
  const int focused = nextItem(data, -1, LVNI_FOCUSED);
  // Without a focused row nextItem gives -1, so both Down (0) and Up (-2, clamped) go to row 0. At
  // either end the row stays the same.
  const int row = std::clamp(focused + (key == VK_UP ? -1 : 1), 0, static_cast<int>(data.rows.size()) - 1);
  selectByClick(list, data, row, 0);
  ensureVisible(list, data, row);
}

// ---- painting -------------------------------------------------------------------------------

void paint(HWND list, const ListViewData& data) {
  PAINTSTRUCT paintStruct;
  HDC dc = BeginPaint(list, &paintStruct);
  FillRect(dc, &paintStruct.rcPaint, GetSysColorBrush(COLOR_WINDOW));
  // One more than fits whole, for the row cut off by the lower edge.
  const int page = rowsPerPage(list, data) + 1;
  int imageWidth = 0;
  int imageHeight = 0;
  const bool images = ImageList_GetIconSize(data.smallImages, &imageWidth, &imageHeight);
  SetBkMode(dc, TRANSPARENT);
  for (int index = data.top; index < std::min<int>(data.top + page, static_cast<int>(data.rows.size()));
       ++index) {
    const Row& row = data.rows[static_cast<size_t>(index)];
    const RECT bounds = rowBounds(list, data, index);
    const bool selected = (row.state & LVIS_SELECTED) != 0;
    if (selected) FillRect(dc, &bounds, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    for (int column = 0; column < columnCount(data); ++column) {
      const auto [left, right] = columnSpan(data, column);
      const int subItem = data.subItems[static_cast<size_t>(column)];
      int x = left + kTextPadding;
      const bool cellImages = subItem == 0 || (data.extendedStyle & LVS_EX_SUBITEMIMAGES) != 0;
      if (images && cellImages && cellImage(row, subItem) >= 0) {
        ImageList_Draw(data.smallImages, cellImage(row, subItem), dc, x,
                       bounds.top + (rowHeight(data) - imageHeight) / 2, ILD_TRANSPARENT);
      }
      // The text moves right even if this row has no image of its own, so the texts of the column
      // line up.
      if (images && subItem == 0) x += imageWidth + kTextPadding;
      RECT cell{x, bounds.top, right - kTextPadding, bounds.bottom};
      const std::wstring& text = cellText(row, subItem);
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &cell,
                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
  }
  EndPaint(list, &paintStruct);
}

void placeHeader(HWND list, const ListViewData& data) {
  RECT client{};
  GetClientRect(list, &client);
  // The header spans the window and gets a height of 0 when the style hides it, which keeps it in
  // step with the geometry above.
  MoveWindow(data.header, 0, 0, std::max<LONG>(client.right, 1), headerHeight(list), TRUE);
}

LRESULT forwardHeaderNotice(HWND list, ListViewData& data, LPARAM lParam) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // Only notices from the list's own header are passed on.
  if (header == nullptr || header->hwndFrom != data.header) {
    return 0;
  }
  // A click on a heading reaches the parent as LVN_COLUMNCLICK with the column's index in
  // iSubItem, and not as the header's own notice. With LVS_NOSORTHEADER it takes the path below
  // like the others.
  if (header->code == HDN_ITEMCLICKW && (list->style & LVS_NOSORTHEADER) == 0) {
    NMLISTVIEW click;
    click.iSubItem = reinterpret_cast<NMHEADERW*>(lParam)->iItem;
    notify(list, click.hdr, LVN_COLUMNCLICK);
    return 0;
  }
  // The list's parent hears of its header's changes as they come.
  return list->parent != nullptr ? SendMessageW(list->parent, WM_NOTIFY, 0, lParam) : 0;
}

LRESULT listViewProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = windowData<ListViewData>(list);
  if (data == nullptr) {
    return defaultWindowProcedure(list, message, wParam, lParam);
  }
  switch (message) {
    case WM_CREATE: {
      const DWORD shown = (list->style & LVS_NOCOLUMNHEADER) != 0 ? 0 : WS_VISIBLE;
      data->header = CreateWindowExW(0, WC_HEADER, L"", WS_CHILD | shown, 0, 0, 1, kHeaderHeight, list, 0,
                                     nullptr, nullptr);
      placeHeader(list, *data);
      // Answering -1 to WM_CREATE makes the creation of the window fail; a list without its header
      // could not keep columns.
      return data->header != nullptr ? 0 : -1;
    }
    case WM_SIZE:
      placeHeader(list, *data);
      return 0;
    case WM_NOTIFY:
      return forwardHeaderNotice(list, *data, lParam);
    case WM_SETREDRAW:
      data->drawing = wParam != 0;
      return 0;
    case WM_PAINT:
      if (data->drawing) paint(list, *data);
      return 0;
    case WM_ERASEBKGND:
      // Says that the background is done, since paint fills it itself.
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      mouseButton(list, *data, message, wParam, lParam);
      return 0;
    case WM_KEYDOWN:
      keyDown(list, *data, static_cast<UINT>(wParam));
      return 0;
    case LVM_GETHEADER:
      return reinterpret_cast<LRESULT>(data->header);
    case LVM_INSERTCOLUMNW:
      return insertColumn(*data, indexOf(wParam), reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_DELETECOLUMN: {
      const int column = indexOf(wParam);
      if (column < 0 || column >= columnCount(*data)) return FALSE;
      // Only the column goes; the rows keep the texts of its sub-item, and the other columns keep
      // their sub-items.
      data->subItems.erase(data->subItems.begin() + column);
      return SendMessageW(data->header, HDM_DELETEITEM, wParam, 0);
    }
    case LVM_GETCOLUMNW:
      return getColumn(*data, indexOf(wParam), reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNW:
      return setColumn(*data, indexOf(wParam), reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_GETCOLUMNWIDTH:
      return indexOf(wParam) >= 0 && indexOf(wParam) < columnCount(*data)
                 ? columnWidth(*data, indexOf(wParam))
                 : 0;
    case LVM_SETCOLUMNWIDTH:
      // The width is the low word, read as signed so that the negative automatic widths survive.
      return setColumnWidth(*data, indexOf(wParam), static_cast<int>(static_cast<short>(lParam)));
    case LVM_SETCOLUMNORDERARRAY:
    case LVM_GETCOLUMNORDERARRAY:
      // The header reads or writes as many entries as wParam says, so a count that doesn't match
      // the columns is turned down.
      if (static_cast<int>(wParam) != columnCount(*data)) return FALSE;
      return SendMessageW(data->header,
                          message == LVM_SETCOLUMNORDERARRAY ? HDM_SETORDERARRAY : HDM_GETORDERARRAY, wParam,
                          lParam);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = data->extendedStyle;
      // A mask of 0 means all bits, so the new style replaces the old one; otherwise only the bits
      // in the mask change.
      const DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
      data->extendedStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return data->extendedStyle;
    case LVM_SETIMAGELIST: {
      // Any kind other than small or state lands in the normal slot; LVM_GETIMAGELIST has to
      // choose in the same way.
      HIMAGELIST* slot = wParam == LVSIL_SMALL   ? &data->smallImages
                         : wParam == LVSIL_STATE ? &data->stateImages
                                                 : &data->normalImages;
      HIMAGELIST old = *slot;
      *slot = reinterpret_cast<HIMAGELIST>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == LVSIL_SMALL   ? data->smallImages
                                       : wParam == LVSIL_STATE ? data->stateImages
                                                               : data->normalImages);
    case LVM_GETITEMCOUNT:
      return static_cast<LRESULT>(data->rows.size());
    case LVM_INSERTITEMW:
      return insertItem(list, *data, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_SETITEMW:
      return setItem(list, *data, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMW:
      return getItem(*data, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMTEXTW: {
      auto* item = reinterpret_cast<LVITEMW*>(lParam);
      if (item == nullptr) return FALSE;
      // Works on a copy, as the row comes from wParam and the mask is forced to text, and the
      // caller's structure should not change.
      LVITEMW text = *item;
      text.iItem = indexOf(wParam);
      text.mask = LVIF_TEXT;
      return setItem(list, *data, &text);
    }
    case LVM_GETITEMTEXTW: {
      auto* item = reinterpret_cast<LVITEMW*>(lParam);
      if (item == nullptr || !validRow(*data, indexOf(wParam))) return 0;
      return copyInto(cellText(data->rows[wParam], item->iSubItem), item->pszText, item->cchTextMax);
    }
    case LVM_SETITEMSTATE: {
      const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
      const int index = indexOf(wParam);
      // A negative index is let through, because setState takes it as all rows.
      if (item == nullptr || (index >= 0 && !validRow(*data, index))) return FALSE;
      setState(list, *data, index, item->state, item->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return validRow(*data, indexOf(wParam)) ? data->rows[wParam].state & static_cast<UINT>(lParam) : 0;
    case LVM_DELETEITEM:
      return deleteItem(list, *data, indexOf(wParam));
    case LVM_DELETEALLITEMS:
      deleteAll(list, *data);
      return TRUE;
    case LVM_GETNEXTITEM:
      return nextItem(*data, indexOf(wParam), static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(data->rows.begin(), data->rows.end(),
                           [](const Row& row) { return (row.state & LVIS_SELECTED) != 0; });
    case LVM_GETSELECTIONMARK:
      return data->selectionMark;
    case LVM_SETSELECTIONMARK: {
      const int old = data->selectionMark;
      data->selectionMark = validRow(*data, static_cast<int>(lParam)) ? static_cast<int>(lParam) : -1;
      return old;
    }
    case LVM_FINDITEMW:
      return findItem(*data, indexOf(wParam), reinterpret_cast<const LVFINDINFOW*>(lParam));
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* hit = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (hit == nullptr) return -1;
      hitTest(list, *data, *hit);
      return hit->iItem;
    }
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (rect == nullptr || !validRow(*data, indexOf(wParam))) return FALSE;
      // The caller passes the column in `top`, so it has to be read before the answer overwrites
      // the rectangle. Column 0 gets the bounds of the whole row.
      const int column = message == LVM_GETSUBITEMRECT ? rect->top : 0;
      RECT bounds = rowBounds(list, *data, indexOf(wParam));
      if (message == LVM_GETSUBITEMRECT && column > 0 && column < columnCount(*data)) {
        std::tie(bounds.left, bounds.right) = columnSpan(*data, column);
      }
      *rect = bounds;
      return TRUE;
    }
    case LVM_ENSUREVISIBLE:
      return ensureVisible(list, *data, indexOf(wParam));
    case LVM_GETTOPINDEX:
      return data->top;
    case LVM_GETCOUNTPERPAGE:
      return rowsPerPage(list, *data);
    case LVM_REDRAWITEMS:
      return TRUE;
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX:
      sortItems(*data, reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam),
                message == LVM_SORTITEMSEX);
      return TRUE;
    case LVM_GETSTRINGWIDTHW:
      return lParam != 0 ? static_cast<LRESULT>(std::wcslen(reinterpret_cast<const wchar_t*>(lParam))) *
                               kFontCellWidth
                         : 0;
    default:
      return defaultWindowProcedure(list, message, wParam, lParam);
  }
}

ListViewData* listData(HWND list) {
  return windowData<ListViewData>(list);
}

void sendButton(HWND list, UINT message, WPARAM keys, POINT at) {
  // Sent and not posted: the list has handled the click by the time this returns.
  SendMessageW(list, message, keys, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
}

}  // namespace

WindowClass listViewWindowClass() {
  // The data made here must be of the type that listViewProcedure asks windowData for.
  return {WC_LISTVIEW, &listViewProcedure, [] { return std::unique_ptr<CWnd>(new CListCtrl); },
          [] { return std::unique_ptr<WindowData>(new ListViewData); }};
}

// Finds the client point at the middle of a cell, and scrolls the row into view for it. Row -1
// stands for the blank space below the rows.
bool listViewCellPoint(HWND list, int row, int column, POINT& point) {
  ListViewData* data = listData(list);
  if (data == nullptr || column < 0 || column >= columnCount(*data)) {
    return false;
  }
  if (row == -1) {
    const int below =
        headerHeight(list) + (static_cast<int>(data->rows.size()) - data->top) * rowHeight(*data);
    RECT client{};
    GetClientRect(list, &client);
    const auto [left, right] = columnSpan(*data, column);
    // With a header of 20 and 3 rows of 20 from the top, the rows end at 80 and the point lies at
    // 81. If the rows fill the window there is no blank space, and the result is false.
    point = {(left + right) / 2, std::min<int>(below + 1, client.bottom - 1)};
    return below < client.bottom;
  }
  if (!ensureVisible(list, *data, row)) {
    return false;
  }
  const RECT bounds = rowBounds(list, *data, row);
  const auto [left, right] = columnSpan(*data, column);
  point = {(left + right) / 2, (bounds.top + bounds.bottom) / 2};
  return true;
}

bool clickListView(HWND list, int row, bool right, bool control, bool shift) {
  POINT at;
  if (!IsWindowEnabled(list) || !listViewCellPoint(list, row, 0, at)) {
    return false;
  }
  const WPARAM keys = (control ? MK_CONTROL : 0) | (shift ? MK_SHIFT : 0);
  POINT screen = at;
  ClientToScreen(list, &screen);
  // The cursor is put on the same spot first, so that code which asks for its position while
  // handling the click gets a matching answer.
  SetCursorPos(screen.x, screen.y);
  sendButton(list, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, keys | (right ? MK_RBUTTON : MK_LBUTTON), at);
  // A handler of the press may have destroyed the window, so it is checked before the release.
  if (IsWindow(list)) sendButton(list, right ? WM_RBUTTONUP : WM_LBUTTONUP, keys, at);
  return true;
}

bool doubleClickListView(HWND list, int row) {
  POINT at;
  // A full single click comes first, as with a real mouse. The point is then worked out anew,
  // because the parent's reaction may have moved or removed the row.
  if (!clickListView(list, row, false, false, false) || !listViewCellPoint(list, row, 0, at)) {
    return false;
  }
  sendButton(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  if (IsWindow(list)) sendButton(list, WM_LBUTTONUP, 0, at);
  return true;
}

bool pressListViewKey(HWND list, UINT virtualKey) {
  if (listData(list) == nullptr || !IsWindowEnabled(list)) {
    return false;
  }
  SetFocus(list);
  SendMessageW(list, WM_KEYDOWN, virtualKey, 1);
  if (IsWindow(list)) SendMessageW(list, WM_KEYUP, virtualKey, 1);
  return true;
}

std::wstring listViewInfoTip(HWND list, int row, int column) {
  ListViewData* data = listData(list);
  if (data == nullptr || !validRow(*data, row) || column < 0 || column >= columnCount(*data) ||
      (data->extendedStyle & LVS_EX_INFOTIP) == 0) {
    return {};
  }
  std::vector<wchar_t> text(1024, L'\0');
  NMLVGETINFOTIPW tip;
  tip.iItem = row;
  tip.iSubItem = column;
  tip.lParam = data->rows[static_cast<size_t>(row)].param;
  tip.pszText = text.data();
  tip.cchTextMax = static_cast<int>(text.size());
  // The cell's text is the default that the parent's handler finds in the buffer and may replace.
  copyInto(cellText(data->rows[static_cast<size_t>(row)], data->subItems[static_cast<size_t>(column)]),
           tip.pszText, tip.cchTextMax);
  notify(list, tip.hdr, LVN_GETINFOTIPW);
  // A handler could fill the buffer to its end, so the last character is reset to keep the text
  // terminated.
  text.back() = L'\0';
  return text.data();
}

bool listViewDrawing(HWND list) {
  const ListViewData* data = listData(list);
  return data != nullptr && data->drawing;
}

}  // namespace Korb

namespace Korb {

namespace {

std::wstring headingOf(HWND header, int column) {
  wchar_t text[256] = {};
  HDITEMW item;
  item.mask = HDI_TEXT | HDI_FORMAT;
  item.pszText = text;
  item.cchTextMax = 256;
  SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  // The sort arrows become " ^" and " v" after the heading.
  const std::wstring arrow = (item.fmt & HDF_SORTUP) != 0     ? L" ^"
                             : (item.fmt & HDF_SORTDOWN) != 0 ? L" v"
                                                              : L"";
  return text + arrow;
}

std::wstring cellShown(const ListViewData& data, const Row& row, int column) {
  const int subItem = data.subItems[static_cast<size_t>(column)];
  const std::wstring& text = cellText(row, subItem);
  const bool images = subItem == 0 || (data.extendedStyle & LVS_EX_SUBITEMIMAGES) != 0;
  // An image is put into words only when the cell has no text and would show an image; an image 3
  // without a description reads "icon 3".
  if (!text.empty() || !images || cellImage(row, subItem) < 0) {
    return text;
  }
  const std::wstring icon = imageDescription(data.smallImages, cellImage(row, subItem));
  return icon.empty() ? L"icon " + std::to_wstring(cellImage(row, subItem)) : icon;
}

std::wstring padded(const std::wstring& text, size_t width) {
  // The comparison keeps the unsigned subtraction from wrapping when the text is longer than the
  // width.
  return text + std::wstring(width > text.size() ? width - text.size() : 0, L' ');
}

}  // namespace

// Gives the list as lines of text: the headings first, then every row, not only those in view.
// Columns stand in display order and are padded to their widest cell, and a selected row begins
// with "> ".
std::vector<std::wstring> describeListView(HWND list) {
  ListViewData* data = listData(list);
  if (data == nullptr) {
    return {};
  }
  const std::vector<int> order = displayOrder(*data);
  std::vector<std::vector<std::wstring>> table;
  table.emplace_back();
  for (int column : order) table.back().push_back(headingOf(data->header, column));
  for (const Row& row : data->rows) {
    table.emplace_back();
    for (int column : order) table.back().push_back(cellShown(*data, row, column));
  }
  std::vector<size_t> widths(order.size(), 0);
  for (const auto& line : table) {
    for (size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
  }
  std::vector<std::wstring> lines;
  for (size_t r = 0; r < table.size(); ++r) {
    const bool selected = r > 0 && (data->rows[r - 1].state & LVIS_SELECTED) != 0;
    std::wstring line = selected ? L"> " : L"  ";
    for (size_t i = 0; i < table[r].size(); ++i) {
      // The last column isn't padded, so lines don't end in filling blanks.
      line +=
          (i > 0 ? L" | " : L"") + (i + 1 < table[r].size() ? padded(table[r][i], widths[i]) : table[r][i]);
    }
    lines.push_back(line);
  }
  return lines;
}

// Turns a row's description into its index. The result -1 is the blank space, as listViewCellPoint
// takes it, and -2 means that no row fits.
int findListViewRow(HWND list, const std::wstring& wanted) {
  ListViewData* data = listData(list);
  if (data == nullptr) {
    return -2;
  }
  // Tested first, so a row whose text is "none" can be reached only by number or by another of its
  // texts.
  if (foldCase(wanted) == L"none") {
    return -1;
  }
  if (wanted.size() > 1 && wanted.front() == L'#') {
    const int number = std::wcstol(wanted.c_str() + 1, nullptr, 10);
    // Numbers count from 1: "#3" gives 2. A "#" without digits reads as 0 and gives -2.
    return number >= 1 && number <= static_cast<int>(data->rows.size()) ? number - 1 : -2;
  }
  const std::wstring key = foldCase(wanted);
  for (size_t row = 0; row < data->rows.size(); ++row) {
    // Compares the whole text of each sub-item, whether or not a column shows it; the topmost row
    // that fits wins.
    for (const std::wstring& text : data->rows[row].texts) {
      if (foldCase(text) == key) return static_cast<int>(row);
    }
  }
  return -2;
}

}  // namespace Korb
