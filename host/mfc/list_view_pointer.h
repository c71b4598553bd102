#pragma once
// What the UI driver does to list views with the pointer beyond single clicks: a click in one cell,
// a row dragged onto another window, and finding a row by the text a user reads in it.
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

namespace Korb {

// The text a cell shows.
KORB_API std::wstring listViewCellText(HWND list, int row, int column);
// The first row with a cell of the text, or -1.
KORB_API int listViewRowWithText(HWND list, const std::wstring& text);
// The left button goes down and up in the middle of the cell; false when there is no such cell.
KORB_API bool clickListViewCell(HWND list, int row, int column);
// The row is clicked, the list tells its parent that a drag begins (LVN_BEGINDRAG), the pointer
// moves onto the target's row (or the middle of the target for -1) and the button goes up there.
// Pointer messages go to the window that captured the pointer, else to the one under it.
KORB_API bool dragListViewRow(HWND list, int row, HWND target, int targetRow);

}  // namespace Korb
