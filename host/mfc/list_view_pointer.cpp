/*
 * Builds pointer input for list views out of cell positions: a cell's client point becomes a
 * screen point, and the message then goes to the window that would receive it there. Finding a row
 * works the other way, reading texts back through list view messages. A drag relies on its order:
 * click, drag notice to the parent, move, release, since the parent can take the capture while it
 * handles the notice.
 */
#include "host/mfc/list_view_pointer.h"

#include "host/mfc/list_view_model.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/pointer.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mfc/window_messages.h"

namespace Korb {
namespace {

// Asks for column 0, 1, 2 and on until the list refuses; with three columns the query for index 3
// fails and 3 is returned.
int columnCountOf(HWND list) {
  int count = 0;
  LVCOLUMNW column;
  column.mask = LVCF_WIDTH;
  while (SendMessageW(list, LVM_GETCOLUMNW, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&column)) !=
         0) {
    ++count;
  }
  return count;
}

// The pointer message at a screen point, to the capturing window or else the window under it.
void pointerMessage(UINT message, WPARAM keys, POINT screen) {
  SetCursorPos(screen.x, screen.y);
  HWND receiver = GetCapture();
  if (receiver == nullptr) receiver = WindowFromPoint(screen);
  if (receiver == nullptr) return;
  POINT client = screen;
  ScreenToClient(receiver, &client);
  SendMessageW(receiver, message, keys, MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
}

}  // namespace

std::wstring listViewCellText(HWND list, int row, int column) {
  wchar_t text[260] = {};
  LVITEMW item;
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 260;
  SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return text;
}

// The match is exact, case included, and goes row by row in column order.
int listViewRowWithText(HWND list, const std::wstring& text) {
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  const int columns = columnCountOf(list);
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      if (listViewCellText(list, row, column) == text) return row;
    }
  }
  return -1;
}

bool clickListViewCell(HWND list, int row, int column) {
  POINT at;
  if (!listViewCellPoint(list, row, column, at)) return false;
  ClientToScreen(list, &at);
  pointerMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  pointerMessage(WM_LBUTTONUP, 0, at);
  return true;
}

bool dragListViewRow(HWND list, int row, HWND target, int targetRow) {
  if (!clickListView(list, row, false, false, false)) return false;
  POINT start;
  listViewCellPoint(list, row, 0, start);
  NMLISTVIEW notice;
  notice.hdr.hwndFrom = list;
  notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
  notice.hdr.code = LVN_BEGINDRAG;
  notice.iItem = row;
  notice.ptAction = start;
  SendMessageW(GetParent(list), WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
  POINT at;
  // A row the target does not have also falls back to the middle: a 200 by 100 client area gives
  // (100, 50).
  if (targetRow < 0 || !listViewCellPoint(target, targetRow, 0, at)) {
    RECT client{};
    GetClientRect(target, &client);
    at = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  }
  ClientToScreen(target, &at);
  pointerMessage(WM_MOUSEMOVE, MK_LBUTTON, at);
  pointerMessage(WM_LBUTTONUP, 0, at);
  return true;
}

}  // namespace Korb
