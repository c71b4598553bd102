/*
 * Turns calls on list view and header objects into window messages, so callers need not pack
 * WPARAM and LPARAM themselves. Neither class declares a field of its own: rows, columns, order
 * and selection live in the control, and a getter asks it again on every call. An object therefore
 * needs its window before these methods are of use. Structures travel by pointer, and their mask
 * says which members count, both when setting and when reading.
 */
#pragma once
// MFC's list view and header controls: thin objects over the controls' messages.
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/image_list.h"
#include "hostapi/mfc/wnd.h"

class KORB_API CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)

 public:
  int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
  // The caller fills in item->mask first, and for text also a buffer and its size; members the
  // mask does not name are not asked for.
  BOOL GetItem(int index, HDITEMW* item) const {
    return static_cast<BOOL>(
        SendMessage(HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  BOOL SetItem(int index, HDITEMW* item) {
    return static_cast<BOOL>(
        SendMessage(HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  int InsertItem(int index, HDITEMW* item) {
    return static_cast<int>(
        SendMessage(HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
  }
  BOOL DeleteItem(int index) {
    return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(index)));
  }
  BOOL GetItemRect(int index, LPRECT rect) const {
    return static_cast<BOOL>(
        SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
  }
  // The point to test goes in through hit->pt, in the header's client coordinates; the control
  // writes the item and the part it hit back into the same structure.
  int HitTest(HDHITTESTINFO* hit) {
    return static_cast<int>(SendMessage(HDM_HITTEST, 0, reinterpret_cast<LPARAM>(hit)));
  }
  // `order` needs room for `count` ints. Entry i is the index of the item shown at place i from
  // the left, so {2, 0, 1} shows item 2 first. SetOrderArray takes the same two arguments the
  // other way round.
  BOOL GetOrderArray(int* order, int count) const {
    return static_cast<BOOL>(
        SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
  }
  BOOL SetOrderArray(int count, int* order) {
    return static_cast<BOOL>(
        SendMessage(HDM_SETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
  }
};

class KORB_API CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)

 public:
  // Columns.
  int InsertColumn(int column, const LVCOLUMNW* description) {
    return static_cast<int>(Send(LVM_INSERTCOLUMNW, column, description));
  }
  int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  BOOL DeleteColumn(int column) {
    return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(column)));
  }
  BOOL GetColumn(int column, LVCOLUMNW* description) const {
    return static_cast<BOOL>(Send(LVM_GETCOLUMNW, column, description));
  }
  BOOL SetColumn(int column, const LVCOLUMNW* description) {
    return static_cast<BOOL>(Send(LVM_SETCOLUMNW, column, description));
  }
  int GetColumnWidth(int column) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column)));
  }
  // Only the low 16 bits of the width travel, with a zero high word. The autosize value -1 arrives
  // as 0xFFFF, so the receiver has to read the low word as signed to get -1 back.
  BOOL SetColumnWidth(int column, int width) {
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column),
                                         MAKELPARAM(static_cast<WORD>(width), 0)));
  }
  BOOL SetColumnOrderArray(int count, int* order) {
    return static_cast<BOOL>(
        SendMessage(LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
  }
  BOOL GetColumnOrderArray(int* order, int count) const {
    return static_cast<BOOL>(
        SendMessage(LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
  }
  CHeaderCtrl* GetHeaderCtrl() const;

  // Styles and images.
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
  // The zero WPARAM is the mask of styles to change, and zero means all of them: styles missing
  // from `style` are switched off. To add one, combine it with GetExtendedStyle() first. The
  // answer is the previous style.
  DWORD SetExtendedStyle(DWORD style) {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
  }
  CImageList* SetImageList(CImageList* list, int kind);
  // The control answers a bare handle, so the object comes from FromHandle, and the image list is
  // not destroyed through it unless that object made it.
  CImageList* GetImageList(int kind) const {
    return CImageList::FromHandle(
        reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(kind))));
  }

  // Rows.
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  int InsertItem(const LVITEMW* item) { return static_cast<int>(Send(LVM_INSERTITEMW, 0, item)); }
  // With LVIF_TEXT alone in the mask, the zeros for state, image and item data are ignored rather
  // than stored.
  int InsertItem(int row, LPCTSTR text) { return InsertItem(LVIF_TEXT, row, text, 0, 0, 0, 0); }
  int InsertItem(int row, LPCTSTR text, int image) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, row, text, 0, 0, image, 0);
  }
  int InsertItem(UINT mask, int row, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param);
  BOOL SetItem(const LVITEMW* item) { return static_cast<BOOL>(Send(LVM_SETITEMW, 0, item)); }
  BOOL SetItem(int row, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask,
               LPARAM param);
  BOOL GetItem(LVITEMW* item) const { return static_cast<BOOL>(Send(LVM_GETITEMW, 0, item)); }
  BOOL SetItemText(int row, int subItem, LPCTSTR text);
  CString GetItemText(int row, int subItem) const;
  // LVIF_PARAM alone in the mask keeps the null text and zero image from overwriting the row's
  // own. Item data belongs to the whole row, hence subitem 0.
  BOOL SetItemData(int row, DWORD_PTR data) {
    return SetItem(row, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data));
  }
  DWORD_PTR GetItemData(int row) const;
  BOOL SetItemState(int row, UINT state, UINT mask);
  UINT GetItemState(int row, UINT mask) const {
    return static_cast<UINT>(
        SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(row), static_cast<LPARAM>(mask)));
  }
  // Later rows move up by one index, so a loop that deletes several rows should run from the
  // highest index down.
  BOOL DeleteItem(int row) {
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(row)));
  }
  BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
  // The search begins after `start`, so the default -1 includes row 0.
  int FindItem(const LVFINDINFOW* find, int start = -1) const {
    return static_cast<int>(Send(LVM_FINDITEMW, start, find));
  }

  // Selection, focus and the selection mark.
  UINT GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
  // Looks at the rows after `start`, with -1 to begin at the first; answers -1 when no further row
  // matches the flags.
  int GetNextItem(int start, int flags) const {
    return static_cast<int>(
        SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(start), static_cast<LPARAM>(flags)));
  }
  int GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
  int SetSelectionMark(int row) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, row)); }
  // A position of the selected rows, walked with GetNextSelectedItem.
  using POSITION = std::intptr_t;
  // A position is the row index plus one, which frees 0 to mean no row: a first selected row 0
  // gives 1, and no selection gives -1 + 1 = 0.
  POSITION GetFirstSelectedItemPosition() const { return GetNextItem(-1, LVNI_SELECTED) + 1; }
  int GetNextSelectedItem(POSITION& position) const;

  // Places.
  int HitTest(LVHITTESTINFO* hit) const { return static_cast<int>(Send(LVM_HITTEST, 0, hit)); }
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  int SubItemHitTest(LVHITTESTINFO* hit) { return static_cast<int>(Send(LVM_SUBITEMHITTEST, 0, hit)); }
  BOOL GetItemRect(int row, LPRECT rect, UINT code) const;
  BOOL GetSubItemRect(int row, int subItem, int code, CRect& rect) const;
  // With `partialOk` nonzero, a row already partly in view is not scrolled further.
  BOOL EnsureVisible(int row, BOOL partialOk) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), partialOk));
  }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
  int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
  // `last` is included in the range.
  BOOL RedrawItems(int first, int last) {
    return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(first), last));
  }
  int GetStringWidth(LPCTSTR text) const {
    return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text)));
  }

  // Sorting: the comparison gets two rows' item data (SortItemsEx: their indexes) and `parameter`.
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR parameter) {
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, parameter, reinterpret_cast<LPARAM>(compare)));
  }
  // Because the comparison gets row indexes, it can look up the cells' texts, which SortItems
  // allows only if the item data leads to them.
  BOOL SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR parameter) {
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMSEX, parameter, reinterpret_cast<LPARAM>(compare)));
  }
  // Drawing on or off (WM_SETREDRAW).
  void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw); }

 private:
  // Shared by the messages that carry an index and a structure. A negative index is sign-extended,
  // so -1 reaches the control as all ones. The conversion to LPARAM also drops const, so whether
  // the structure is read or written depends on the message.
  LRESULT Send(UINT message, int index, const void* pointer) const {
    return SendMessage(message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(pointer));
  }
};
