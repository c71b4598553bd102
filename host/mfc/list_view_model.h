#pragma once
// What the UI driver does to a list view, a header and a tooltip as a user would, and what a test or
// korb reads of them (what a user sees: rows, their texts and icons, selection, sort arrows, tips).
#include <string>
#include <vector>

#include "host/mfc/window.h"
#include "hostapi/korb_api.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/image_list.h"

namespace Korb {

WindowClass listViewWindowClass();
WindowClass headerWindowClass();
WindowClass tooltipWindowClass();

// The client point in the middle of a row's cell (column in display order of columns by index);
// false when the row or column does not exist. The row is scrolled into view first.
KORB_API bool listViewCellPoint(HWND list, int row, int column, POINT& point);
// A click of the left (or right) button on a row, with Ctrl and/or Shift held, as a user gives it:
// the button goes down and up at the row's point. `row` -1 clicks below the last row.
KORB_API bool clickListView(HWND list, int row, bool right, bool control, bool shift);
KORB_API bool doubleClickListView(HWND list, int row);
// A key pressed while the list has the focus (WM_KEYDOWN and WM_KEYUP).
KORB_API bool pressListViewKey(HWND list, UINT virtualKey);
// What a user sees of the list: the headings (with the sort arrow, "^" up, "v" down) and each row's
// cells (an icon's description where a cell shows only an icon), selected rows marked with ">".
KORB_API std::vector<std::wstring> describeListView(HWND list);
// The row whose cell shows the text (case ignored), "#n" for the n-th row, "none" for below the
// rows (-1); -2 when there is no such row.
KORB_API int findListViewRow(HWND list, const std::wstring& row);
// The description of an image list's image (empty when it has none).
KORB_API std::wstring imageDescription(HIMAGELIST list, int index);

// The pointer rests on a cell: the info tip the list shows there (empty when none).
KORB_API std::wstring listViewInfoTip(HWND list, int row, int column);
// False while WM_SETREDRAW has switched drawing off.
KORB_API bool listViewDrawing(HWND list);

// A click on the header item; dragging its right divider to a new width (begin, changes, end).
KORB_API bool clickHeaderItem(HWND header, int item);
KORB_API bool dragHeaderDivider(HWND header, int item, int width);
// HDF_SORTUP, HDF_SORTDOWN or 0.
KORB_API int headerSortArrow(HWND header, int item);

// The pointer moves to the client point of `over` and rests there for the tooltip's delay: the
// tooltip is relayed the move and the host clock runs on; answers the tip shown (empty for none).
KORB_API std::wstring hoverTooltip(HWND tooltip, HWND over, POINT point);
// The pointer rests on the tool it is over for the tooltip's delay: the tip then shown, or empty.
KORB_API std::wstring waitForTooltip(HWND tooltip);
// The tip the tooltip shows now, in lines as wrapped at its maximum width; empty when none.
KORB_API std::vector<std::wstring> shownTooltipLines(HWND tooltip);

}  // namespace Korb
