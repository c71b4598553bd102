/*
 * Wraps the list view and tooltip messages in typed calls: each method fills the message's
 * structure, sends it to the control's window and converts the answer. The overloads with many
 * parameters end in those that take a structure. No rows, columns or tools are stored here, so the
 * control holds the state. The tooltip methods share ToolFor, which makes a tool added under a
 * window and id findable again under the same pair.
 */
#include <vector>

#include "hostapi/mfc/list_view.h"
#include "hostapi/mfc/tooltip.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int subItem) {
  LVCOLUMNW description;
  description.mask = LVCF_TEXT | LVCF_FMT;
  description.fmt = format;
  description.pszText = const_cast<wchar_t*>(heading);
  // A width or sub-item of -1 means not given: its mask bit stays off, and the control picks the
  // value.
  if (width != -1) {
    description.mask |= LVCF_WIDTH;
    description.cx = width;
  }
  if (subItem != -1) {
    description.mask |= LVCF_SUBITEM;
    description.iSubItem = subItem;
  }
  return InsertColumn(column, &description);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  return static_cast<CHeaderCtrl*>(FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
}

CImageList* CListCtrl::SetImageList(CImageList* list, int kind) {
  const LRESULT old = SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(kind),
                                  reinterpret_cast<LPARAM>(list != nullptr ? list->m_hImageList : nullptr));
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(old));
}

int CListCtrl::InsertItem(UINT mask, int row, LPCTSTR text, UINT state, UINT stateMask, int image,
                          LPARAM param) {
  LVITEMW item;
  // All fields are filled whatever the mask says; the mask alone decides which of them count.
  item.mask = mask;
  item.iItem = row;
  item.pszText = const_cast<wchar_t*>(text);
  item.state = state;
  item.stateMask = stateMask;
  item.iImage = image;
  item.lParam = param;
  return InsertItem(&item);
}

BOOL CListCtrl::SetItem(int row, int subItem, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask,
                        LPARAM param) {
  LVITEMW item;
  item.mask = mask;
  item.iItem = row;
  item.iSubItem = subItem;
  item.pszText = const_cast<wchar_t*>(text);
  item.iImage = image;
  item.state = state;
  item.stateMask = stateMask;
  item.lParam = param;
  return SetItem(&item);
}

BOOL CListCtrl::SetItemText(int row, int subItem, LPCTSTR text) {
  LVITEMW item;
  item.iSubItem = subItem;
  item.pszText = const_cast<wchar_t*>(text != nullptr ? text : L"");
  return static_cast<BOOL>(Send(LVM_SETITEMTEXTW, row, &item));
}

CString CListCtrl::GetItemText(int row, int subItem) const {
  std::vector<wchar_t> buffer(256);
  for (;;) {
    LVITEMW item;
    item.iSubItem = subItem;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    const auto length = static_cast<size_t>(Send(LVM_GETITEMTEXTW, row, &item));
    // A text that fills the buffer may have been cut, so only a shorter one is accepted. With 256
    // characters of room, 254 pass, while 255 lead to another try with 1024.
    if (length + 1 < buffer.size()) {
      return CString(buffer.data(), static_cast<int>(length));
    }
    buffer.resize(buffer.size() * 4);
  }
}

DWORD_PTR CListCtrl::GetItemData(int row) const {
  LVITEMW item;
  item.mask = LVIF_PARAM;
  item.iItem = row;
  // A row that can't be read gives 0, the same as a row whose data is 0.
  return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int row, UINT state, UINT mask) {
  LVITEMW item;
  item.state = state;
  item.stateMask = mask;
  return static_cast<BOOL>(Send(LVM_SETITEMSTATE, row, &item));
}

int CListCtrl::GetNextSelectedItem(POSITION& position) const {
  // A position is the row plus one, so 0 can mean the end. With rows 2 and 5 selected, position 3
  // returns 2 and becomes 6; the next call returns 5 and, as GetNextItem answers -1, leaves 0.
  const int row = static_cast<int>(position) - 1;
  position = GetNextItem(row, LVNI_SELECTED) + 1;
  return row;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO hit;
  hit.pt = point;
  const int row = HitTest(&hit);
  if (flags != nullptr) {
    *flags = hit.flags;
  }
  return row;
}

BOOL CListCtrl::GetItemRect(int row, LPRECT rect, UINT code) const {
  if (rect == nullptr) {
    return FALSE;
  }
  // The message reads the wanted part from `left` and writes the rectangle over it.
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(Send(LVM_GETITEMRECT, row, rect));
}

BOOL CListCtrl::GetSubItemRect(int row, int subItem, int code, CRect& rect) const {
  // Here `top` carries the sub-item in and `left` the part; both are overwritten by the answer.
  rect.top = subItem;
  rect.left = code;
  return static_cast<BOOL>(Send(LVM_GETSUBITEMRECT, row, static_cast<RECT*>(&rect)));
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  return CreateEx(0, TOOLTIPS_CLASS, L"", WS_POPUP | style, CRect(0, 0, 0, 0), parent, 0);
}

TOOLINFOW CToolTipCtrl::ToolFor(CWnd* window, UINT_PTR id) const {
  TOOLINFOW info;
  info.hwnd = window != nullptr ? window->m_hWnd : nullptr;
  // Without an id the tool is the whole window, known by its handle, and TTF_IDISHWND says so.
  // With an id it is an area inside the window. Adding, changing and deleting must all build the
  // key this way, or they name different tools.
  info.uId = id != 0 ? id : reinterpret_cast<UINT_PTR>(info.hwnd);
  info.uFlags = id != 0 ? 0 : TTF_IDISHWND;
  return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCTSTR text, LPCRECT rect, UINT_PTR id) {
  if (window == nullptr) {
    return FALSE;
  }
  TOOLINFOW info = ToolFor(window, id);
  info.lpszText = const_cast<wchar_t*>(text);
  // A rectangle is used only for a tool with an id; a whole-window tool ignores it.
  if (rect != nullptr && id != 0) {
    info.rect = *rect;
  }
  return AddTool(&info);
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id) {
  TOOLINFOW info = ToolFor(window, id);
  SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id) {
  TOOLINFOW info = ToolFor(window, id);
  info.lpszText = const_cast<wchar_t*>(text);
  SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect) {
  TOOLINFOW info = ToolFor(window, id);
  if (rect != nullptr) {
    info.rect = *rect;
  }
  SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::GetText(CString& text, CWnd* window, UINT_PTR id) const {
  wchar_t buffer[80] = {};
  TOOLINFOW info = ToolFor(window, id);
  info.lpszText = buffer;
  // The 80 has to match the size of `buffer`.
  SendMessage(TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
  text = buffer;
}
