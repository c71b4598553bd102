// The header of a list view: its items (text, width, format with the sort arrows, order), hit tests,
// and the notices a click and a drag of a divider send to its parent.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "host/mfc/item_list.h"
#include "host/mfc/list_view_model.h"
#include "host/win/gdi_dc_object.h"
#include "hostapi/mfc/list_view.h"
#include "hostapi/mfc/tooltip.h"

namespace Korb {

namespace {

// The format holds the alignment and the sort arrows together and is replaced as a whole, so a
// sender who changes only the arrow must pass the other bits as well.
struct HeaderItem {
  std::wstring text;
  int width = 0;
  int format = HDF_STRING;
  LPARAM param = 0;
};

// The order vector holds each item index exactly once. Inserting, deleting and HDM_SETORDERARRAY
// all keep it so, and painting and hit tests index the items through it without a check.
struct HeaderData : WindowData {
  std::vector<HeaderItem> items;
  std::vector<int> order;  // item indexes from left to right
};

bool validItem(const HeaderData& data, int index) {
  return index >= 0 && index < static_cast<int>(data.items.size());
}

// Touches only the fields named in the mask. A null text empties the item and a negative width
// becomes 0.
void apply(HeaderItem& item, const HDITEMW& change) {
  if ((change.mask & HDI_TEXT) != 0) item.text = change.pszText != nullptr ? change.pszText : L"";
  if ((change.mask & HDI_WIDTH) != 0) item.width = std::max(0, change.cxy);
  if ((change.mask & HDI_FORMAT) != 0) item.format = change.fmt;
  if ((change.mask & HDI_LPARAM) != 0) item.param = change.lParam;
}

// Gives the item's position from the left. An index that is missing would yield the size of the
// order, so callers pass valid items only.
int orderOf(const HeaderData& data, int index) {
  return static_cast<int>(std::find(data.order.begin(), data.order.end(), index) - data.order.begin());
}

void describe(const HeaderData& data, int index, HDITEMW& out) {
  const HeaderItem& item = data.items[static_cast<size_t>(index)];
  if ((out.mask & HDI_WIDTH) != 0) out.cxy = item.width;
  if ((out.mask & HDI_FORMAT) != 0) out.fmt = item.format;
  if ((out.mask & HDI_LPARAM) != 0) out.lParam = item.param;
  if ((out.mask & HDI_ORDER) != 0) out.iOrder = orderOf(data, index);
  if ((out.mask & HDI_TEXT) != 0 && out.pszText != nullptr && out.cchTextMax > 0) {
    // One place is kept for the terminator: with cchTextMax 5, "Column" is returned as "Colu".
    const size_t count = std::min(item.text.size(), static_cast<size_t>(out.cchTextMax - 1));
    std::copy_n(item.text.data(), count, out.pszText);
    out.pszText[count] = L'\0';
  }
}

// Returns the parent's answer, or 0 without a parent, which the callers read as consent. The
// description may be null, as it is for a click.
LRESULT notify(HWND header, UINT code, int item, HDITEMW* description) {
  NMHEADERW notice;
  notice.hdr.hwndFrom = header;
  notice.hdr.idFrom = header->id;
  notice.hdr.code = code;
  notice.iItem = item;
  notice.pitem = description;
  return header->parent != nullptr
             ? SendMessageW(header->parent, WM_NOTIFY, header->id, reinterpret_cast<LPARAM>(&notice))
             : 0;
}

LRESULT insertItem(HeaderData& data, int index, const HDITEMW* description) {
  if (description == nullptr || index < 0) {
    return -1;
  }
  // An index past the end appends, while a negative one was refused above.
  index = std::min(index, static_cast<int>(data.items.size()));
  HeaderItem item;
  apply(item, *description);
  data.items.insert(data.items.begin() + index, item);
  // Items from the index on have moved up by one, so their entries must follow before the new one
  // goes in. Inserting at 1 into the order {2, 0, 1} first gives {3, 0, 2} and then {3, 1, 0, 2}.
  for (int& shown : data.order) {
    if (shown >= index) ++shown;
  }
  data.order.insert(data.order.begin() + std::min<int>(index, static_cast<int>(data.order.size())), index);
  return index;
}

bool deleteItem(HeaderData& data, int index) {
  if (!validItem(data, index)) {
    return false;
  }
  data.items.erase(data.items.begin() + index);
  // Has to come before the renumbering, which would turn index + 1 into a second entry equal to
  // index. Deleting 1 from {3, 1, 0, 2} leaves {3, 0, 2}, which then becomes {2, 0, 1}.
  data.order.erase(data.order.begin() + orderOf(data, index));
  for (int& shown : data.order) {
    if (shown > index) --shown;
  }
  return true;
}

// A change through HDM_SETITEM is told to the parent before (it may refuse) and after.
bool setItem(HWND header, HeaderData& data, int index, const HDITEMW* change) {
  if (change == nullptr || !validItem(data, index)) {
    return false;
  }
  // The parent gets a copy, so what it writes into the notice's fields does not alter the change
  // applied below.
  HDITEMW asked = *change;
  if (notify(header, HDN_ITEMCHANGINGW, index, &asked) != 0) {
    return false;
  }
  apply(data.items[static_cast<size_t>(index)], *change);
  HDITEMW done = *change;
  notify(header, HDN_ITEMCHANGEDW, index, &done);
  return true;
}

// Adds up the widths of the items shown further left. With widths 50 and 80 and the order {1, 0},
// item 0 spans 80 to 130. An index that is not in the order gives an empty rectangle.
RECT itemRect(const HWND__* header, const HeaderData& data, int index) {
  int x = 0;
  for (int shown : data.order) {
    const int width = data.items[static_cast<size_t>(shown)].width;
    if (shown == index) {
      return {x, 0, x + width, header->rect.bottom - header->rect.top};
    }
    x += width;
  }
  return {};
}

// Draws a triangle of four rows, each one pixel high, centred 10 pixels from the item's right
// edge.
void paintArrow(HDC dc, const RECT& rect, bool up) {
  const int cx = rect.right - 10;
  const int cy = (rect.top + rect.bottom) / 2;
  for (int row = 0; row < 4; ++row) {
    // The rows are 1, 3, 5 and 7 pixels wide going down for an up arrow, and the reverse for a
    // down arrow.
    const int half = up ? row : 3 - row;
    const RECT line{cx - half, cy - 2 + row, cx + half + 1, cy - 1 + row};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
  }
}

void paint(HWND header, const HeaderData& data) {
  PAINTSTRUCT paintStruct;
  HDC dc = BeginPaint(header, &paintStruct);
  FillRect(dc, &paintStruct.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (int index : data.order) {
    const HeaderItem& item = data.items[static_cast<size_t>(index)];
    RECT rect = itemRect(header, data, index);
    // The divider takes the item's last pixel column, inside its own width, so neighbouring items
    // need no gap.
    const RECT divider{rect.right - 1, rect.top, rect.right, rect.bottom};
    FillRect(dc, &divider, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT text{rect.left + 4, rect.top, rect.right - 4, rect.bottom};
    const int justify = item.format & HDF_JUSTIFYMASK;
    // Anything other than centre or right is drawn left-aligned.
    const UINT align = justify == HDF_CENTER ? DT_CENTER : justify == HDF_RIGHT ? DT_RIGHT : DT_LEFT;
    DrawTextW(dc, item.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | align);
    if ((item.format & (HDF_SORTUP | HDF_SORTDOWN)) != 0) {
      paintArrow(dc, rect, (item.format & HDF_SORTUP) != 0);
    }
  }
  EndPaint(header, &paintStruct);
}

LRESULT headerProcedure(HWND header, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = windowData<HeaderData>(header);
  if (data == nullptr) {
    return defaultWindowProcedure(header, message, wParam, lParam);
  }
  // The signed conversion keeps a -1 in wParam negative, so the range checks can refuse it.
  const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  switch (message) {
    case HDM_GETITEMCOUNT:
      return static_cast<LRESULT>(data->items.size());
    case HDM_INSERTITEMW:
      return insertItem(*data, index, reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_DELETEITEM:
      return deleteItem(*data, index);
    case HDM_GETITEMW: {
      auto* out = reinterpret_cast<HDITEMW*>(lParam);
      // The mask inside the caller's structure selects what describe fills in, so it must be set
      // before the message is sent.
      if (out == nullptr || !validItem(*data, index)) return FALSE;
      describe(*data, index, *out);
      return TRUE;
    }
    case HDM_SETITEMW:
      return setItem(header, *data, index, reinterpret_cast<const HDITEMW*>(lParam));
    case HDM_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (rect == nullptr || !validItem(*data, index)) return FALSE;
      *rect = itemRect(header, *data, index);
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* hit = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (hit == nullptr) return -1;
      hit->iItem = -1;
      hit->flags = HHT_NOWHERE;
      for (int shown : data->order) {
        const RECT rect = itemRect(header, *data, shown);
        // Right and bottom are exclusive, so neighbours never both match and an item of width 0 is
        // never hit.
        if (hit->pt.x >= rect.left && hit->pt.x < rect.right && hit->pt.y >= rect.top &&
            hit->pt.y < rect.bottom) {
          hit->iItem = shown;
          // The last three pixels count as the divider of the item on its left: for an item from
          // 80 to 130, x = 127 to 129.
          hit->flags = hit->pt.x >= rect.right - 3 ? HHT_ONDIVIDER : HHT_ONHEADER;
        }
      }
      return hit->iItem;
    }
    case HDM_ORDERTOINDEX:
      // A position outside the order is returned unchanged.
      return index >= 0 && index < static_cast<int>(data->order.size())
                 ? data->order[static_cast<size_t>(index)]
                 : index;
    case HDM_GETORDERARRAY:
    case HDM_SETORDERARRAY: {
      auto* order = reinterpret_cast<int*>(lParam);
      // The count must match exactly, since the array is read or written for that many entries.
      if (order == nullptr || wParam != data->items.size()) return FALSE;
      if (message == HDM_GETORDERARRAY) {
        std::copy(data->order.begin(), data->order.end(), order);
        return TRUE;
      }
      std::vector<int> wanted(order, order + wParam);
      std::vector<int> sorted = wanted;
      std::sort(sorted.begin(), sorted.end());
      std::vector<int> all(wanted.size());
      std::iota(all.begin(), all.end(), 0);
      // Sorted, a proper order must read 0, 1, 2 and so on. {2, 0, 1} passes, while {0, 0, 2} is
      // refused and the old order stays.
      if (sorted != all) return FALSE;
      data->order = wanted;
      return TRUE;
    }
    case WM_PAINT:
      paint(header, *data);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased, because painting fills it itself.
      return 1;
    default:
      return defaultWindowProcedure(header, message, wParam, lParam);
  }
}

}  // namespace

WindowClass headerWindowClass() {
  return {WC_HEADER, &headerProcedure, [] { return std::unique_ptr<CWnd>(new CHeaderCtrl); },
          [] { return std::unique_ptr<WindowData>(new HeaderData); }};
}

// True means that the notice was sent, whatever the parent answered. A disabled header refuses, as
// it would refuse the mouse.
bool clickHeaderItem(HWND header, int item) {
  auto* data = windowData<HeaderData>(header);
  if (data == nullptr || !validItem(*data, item) || !IsWindowEnabled(header)) {
    return false;
  }
  notify(header, HDN_ITEMCLICKW, item, nullptr);
  return true;
}

// Plays a whole drag in one call: begin, one track step, end, and then the change itself with its
// own pair of notices.
bool dragHeaderDivider(HWND header, int item, int width) {
  auto* data = windowData<HeaderData>(header);
  if (data == nullptr || !validItem(*data, item) || !IsWindowEnabled(header)) {
    return false;
  }
  HDITEMW tracked;
  tracked.mask = HDI_WIDTH;
  // The begin notice carries the current width; the new one follows with the track notice.
  tracked.cxy = data->items[static_cast<size_t>(item)].width;
  if (notify(header, HDN_BEGINTRACKW, item, &tracked) != 0) {
    return false;  // the parent does not let the column be sized
  }
  tracked.cxy = std::max(0, width);
  // The parent may write another width into this notice, for example to enforce a minimum, and
  // that width is used from here on.
  notify(header, HDN_TRACKW, item, &tracked);
  // The end of the drag is told with the new width before the item takes it, as the control does.
  HDITEMW ended = tracked;
  notify(header, HDN_ENDTRACKW, item, &ended);
  HDITEMW change;
  change.mask = HDI_WIDTH;
  // Taken from the tracked width, so whatever the parent writes into the end notice has no effect.
  change.cxy = tracked.cxy;
  // Goes through setItem, so the parent can still refuse the new width in HDN_ITEMCHANGINGW.
  setItem(header, *data, item, &change);
  return true;
}

// Returns the arrow flags themselves, or 0 for no arrow and for an invalid item.
int headerSortArrow(HWND header, int item) {
  auto* data = windowData<HeaderData>(header);
  if (data == nullptr || !validItem(*data, item)) {
    return 0;
  }
  return data->items[static_cast<size_t>(item)].format & (HDF_SORTUP | HDF_SORTDOWN);
}

}  // namespace Korb
