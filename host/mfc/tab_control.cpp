// The tab control: items laid out left to right, each as wide as its text in the host's font plus
// the padding on both sides, and a click on a tab that asks the parent before it changes the tab.
#include "hostapi/mfc/tab_control.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "host/mfc/standard_controls.h"
#include "host/mfc/window.h"
#include "hostapi/win/gdi_drawing.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_TABCONTROL, L"", style, rect, parent, id, nullptr);
}

// A negative index turns into a huge WPARAM, which insertTab cuts to the item count, so -1
// appends. The const_cast is harmless because the insert path just copies from the text.
LONG CTabCtrl::InsertItem(int index, LPCTSTR text) {
  TCITEMW item;
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(text);
  return static_cast<LONG>(
      SendMessage(TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

namespace Korb {
namespace {

struct TabItem {
  std::wstring text;
  LPARAM param = 0;
};

// The current index is -1 exactly while there are no items: the first insert selects tab 0, and
// deleting all items sets it back.
struct TabData : WindowData {
  std::vector<TabItem> items;
  int current = -1;
  SIZE padding{6, 3};  // Windows' default
};

// The index is unsigned, so a negative int cast to WPARAM is rejected by the same comparison.
bool validTab(const TabData& data, WPARAM index) {
  return index < data.items.size();
}

// The index must be valid, since the loop ends at no other point. Widths of the tabs before it add
// up to its left edge: with the default padding, a four-letter tab takes four font cells plus 12
// pixels, and the next tab starts right there.
RECT tabRect(const TabData& data, size_t index) {
  const int height = kFontCellHeight + 2 * data.padding.cy;
  int left = 0;
  for (size_t i = 0;; ++i) {
    const int width = static_cast<int>(data.items[i].text.size()) * kFontCellWidth + 2 * data.padding.cx;
    if (i == index) return RECT{left, 0, left + width, height};
    left += width;
  }
}

LRESULT insertTab(TabData& data, WPARAM at, const TCITEMW* description) {
  if (description == nullptr) return -1;
  TabItem item;
  if ((description->mask & TCIF_TEXT) != 0 && description->pszText != nullptr)
    item.text = description->pszText;
  if ((description->mask & TCIF_PARAM) != 0) item.param = description->lParam;
  // An index past the end means append: 9 with three items becomes 3, and that real position is
  // what the caller gets back.
  const size_t index = std::min<size_t>(at, data.items.size());
  data.items.insert(data.items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  if (data.current < 0) {
    data.current = 0;
  } else if (static_cast<size_t>(data.current) >= index) {
    // Keeps the same tab selected when a new one goes in at or before it: with tab 1 current, an
    // insert at 1 moves the selection to 2.
    ++data.current;
  }
  return static_cast<LRESULT>(index);
}

// Fills just the fields the caller's mask asks for, and reports FALSE for a null description or a
// bad index.
LRESULT describeTab(const TabData& data, WPARAM index, TCITEMW* out) {
  if (out == nullptr || !validTab(data, index)) return FALSE;
  const TabItem& item = data.items[index];
  if ((out->mask & TCIF_PARAM) != 0) out->lParam = item.param;
  if ((out->mask & TCIF_TEXT) != 0 && out->pszText != nullptr && out->cchTextMax > 0) {
    // One character of the caller's buffer is kept for the terminator, so a buffer of 4 gets at
    // most 3 characters of the text.
    const size_t count = std::min(item.text.size(), static_cast<size_t>(out->cchTextMax - 1));
    std::copy_n(item.text.data(), count, out->pszText);
    out->pszText[count] = L'\0';
  }
  return TRUE;
}

LRESULT tabProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = windowData<TabData>(window);
  if (data == nullptr) return defaultWindowProcedure(window, message, wParam, lParam);
  switch (message) {
    case TCM_GETITEMCOUNT:
      return static_cast<LRESULT>(data->items.size());
    case TCM_INSERTITEMW:
      return insertTab(*data, wParam, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_GETITEMW:
      return describeTab(*data, wParam, reinterpret_cast<TCITEMW*>(lParam));
    case TCM_DELETEALLITEMS:
      data->items.clear();
      data->current = -1;
      return TRUE;
    case TCM_GETITEMRECT:
      if (lParam == 0 || !validTab(*data, wParam)) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = tabRect(*data, wParam);
      return TRUE;
    case TCM_GETCURSEL:
      return data->current;
    case TCM_SETCURSEL:
      if (!validTab(*data, wParam)) return -1;
      // Returns the tab that was current before. The parent gets no notice here, unlike in
      // clickTab, so code that sets the tab must update its own pages.
      return std::exchange(data->current, static_cast<int>(wParam));
    case TCM_SETPADDING:
      data->padding = {LOWORD(static_cast<std::uintptr_t>(lParam)),
                       HIWORD(static_cast<std::uintptr_t>(lParam))};
      return 0;
    default:
      return defaultWindowProcedure(window, message, wParam, lParam);
  }
}

// The parent's answer is passed back so that clickTab can see a refusal; without a parent the
// answer is 0, which counts as consent.
LRESULT notifyParent(HWND tabs, UINT code) {
  NMHDR notice;
  notice.hwndFrom = tabs;
  notice.idFrom = tabs->id;
  notice.code = code;
  return tabs->parent != nullptr
             ? SendMessageW(tabs->parent, WM_NOTIFY, tabs->id, reinterpret_cast<LPARAM>(&notice))
             : 0;
}

}  // namespace

WindowClass tabControlWindowClass() {
  return {WC_TABCONTROL, &tabProcedure, [] { return std::unique_ptr<CWnd>(new CTabCtrl); },
          [] { return std::unique_ptr<WindowData>(new TabData); }};
}

bool clickTab(HWND tabs, int index) {
  auto* data = windowData<TabData>(tabs);
  if (data == nullptr || !IsWindowEnabled(tabs) || !IsWindowVisible(tabs) || index < 0 ||
      !validTab(*data, static_cast<WPARAM>(index))) {
    return false;
  }
  // A click on the current tab succeeds without any notice to the parent.
  if (index == data->current) return true;
  if (notifyParent(tabs, TCN_SELCHANGING) != 0) return false;
  // The index changes between the two notices: a parent asking for the current tab sees the old
  // one in TCN_SELCHANGING and the new one in TCN_SELCHANGE.
  data->current = index;
  notifyParent(tabs, TCN_SELCHANGE);
  return true;
}

}  // namespace Korb
