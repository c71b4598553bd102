/*
 * Implements the window object that wraps a handle. The link runs both ways, m_hWnd in the object
 * and attached in the window, and Attach and Detach keep the two in step. A message enters at
 * WindowProc, goes to OnWndMsg, and from there to OnCommand, OnNotify or straight to a message map
 * entry; what nobody handles ends in DefWindowProc. The rest is creation, placement and text
 * access, with control getters that fetch their values by message.
 */
#include <vector>

#include "host/mfc/tool_tip_filter.h"
#include "host/mfc/window.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/mfc/controls.h"
#include "hostapi/mfc/wnd.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd() {
  // The window is destroyed only while it is live and still linked to this object, so a Detach
  // beforehand lets it outlive the object. Derived parts are already gone here: virtual calls made
  // during the destruction reach CWnd's own versions.
  if (Korb::isLiveWindow(m_hWnd) && m_hWnd->attached == this) {
    Korb::destroyWindowTree(m_hWnd);
  }
  m_hWnd = nullptr;
}

CWnd* CWnd::FromHandle(HWND window) {
  HWND__* w = Korb::liveWindow(window);
  if (w == nullptr) {
    return nullptr;
  }
  return w->attached != nullptr ? w->attached : w->standIn.get();
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
  HWND__* w = Korb::liveWindow(window);
  return w != nullptr ? w->attached : nullptr;
}

BOOL CWnd::Attach(HWND window) {
  HWND__* w = Korb::liveWindow(window);
  // Keeps the link one to one: it refuses a dead window, an object that already holds one, and a
  // window held by another object.
  if (w == nullptr || m_hWnd != nullptr || (w->attached != nullptr && w->attached != this)) {
    return FALSE;
  }
  w->attached = this;
  m_hWnd = window;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND window = m_hWnd;
  // The back link is cleared only if it points here; the handle is dropped in any case and
  // returned, with the window still alive.
  if (HWND__* w = Korb::liveWindow(window); w != nullptr && w->attached == this) {
    w->attached = nullptr;
  }
  m_hWnd = nullptr;
  return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
  if (!Attach(window)) return FALSE;
  // Runs after Attach, so an override can already use m_hWnd.
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  return parent != nullptr ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID param) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
  if (m_hWnd != nullptr) {
    return FALSE;
  }
  const wchar_t* windowClass = className != nullptr && *className != 0 ? className : L"AfxWnd";
  return Korb::createWindow(exStyle, windowClass, windowName, style, rect,
                            parent != nullptr ? parent->m_hWnd : nullptr, id, param, this) != nullptr
             ? TRUE
             : FALSE;
}

BOOL CWnd::DestroyWindow() {
  return ::DestroyWindow(m_hWnd);
}

void CWnd::GetWindowText(CString& text) const {
  // One more than the text length, for the terminator; the copied length then leaves it out of the
  // CString.
  std::vector<wchar_t> buffer(static_cast<std::size_t>(GetWindowTextLength()) + 1);
  const int length = ::GetWindowTextW(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
  text = CString(buffer.data(), length);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
  CWnd* item = GetDlgItem(id);
  if (item == nullptr) {
    // A missing control empties the text, so the caller does not keep a stale value.
    text.Empty();
    return 0;
  }
  item->GetWindowText(text);
  return text.GetLength();
}

int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
  // Both ends are included and the lowest checked id wins; zero means none is checked.
  for (int id = firstId; id <= lastId; ++id) {
    if (IsDlgButtonChecked(id) == BST_CHECKED) {
      return id;
    }
  }
  return 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  const DWORD style = GetStyle();
  // Removing comes first, so a bit named in both ends up set: style 5 with remove 4 and add 6
  // gives 7.
  const DWORD changed = (style & ~remove) | add;
  if (changed == style) {
    return FALSE;
  }
  ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
  return TRUE;
}

void CWnd::ScreenToClient(LPRECT rect) const {
  POINT origin;
  ::ScreenToClient(m_hWnd, &origin);
  // Both edges of an axis move by the same amount, so the size is kept; rect must not be null.
  rect->left += origin.x;
  rect->right += origin.x;
  rect->top += origin.y;
  rect->bottom += origin.y;
}

void CWnd::ClientToScreen(LPRECT rect) const {
  POINT origin;
  ::ClientToScreen(m_hWnd, &origin);
  rect->left += origin.x;
  rect->right += origin.x;
  rect->top += origin.y;
  rect->bottom += origin.y;
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  HWND over = alternateOwner != nullptr ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  // With no live owner or parent to centre over, the main window serves.
  if (!::IsWindow(over)) {
    over = nyedGetMainWindow();
  }
  RECT area;
  RECT own;
  if (!::GetWindowRect(over, &area) || !::GetWindowRect(m_hWnd, &own)) {
    return;
  }
  // Centres in screen coordinates: over an area from 0 to 1000 a window 200 wide starts at (0 +
  // 1000 - 200) / 2 = 400 and ends at 600.
  POINT place{(area.left + area.right - (own.right - own.left)) / 2,
              (area.top + area.bottom - (own.bottom - own.top)) / 2};
  // A child is placed in its parent's client coordinates, so the screen point must be converted
  // first.
  if ((GetStyle() & WS_CHILD) != 0) {
    ::ScreenToClient(::GetParent(m_hWnd), &place);
  }
  ::SetWindowPos(m_hWnd, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
  return FALSE;
}

BOOL CWnd::EnableToolTips(BOOL enable) {
  const BOOL previous = toolTips_;
  toolTips_ = enable;
  return previous;
}

INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFOW*) const {
  // Means no tool at this point; a derived class overrides it to name one.
  return -1;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A handler can send this window another message, which enters here again. Saving and restoring
  // the outer message lets Default, called after such a nested send, still pass on the right one.
  const MSG outer = current_;
  current_.hwnd = m_hWnd;
  current_.message = message;
  current_.wParam = wParam;
  current_.lParam = lParam;
  // The host's pointer messages are sent, not posted, so the tooltip sees them here.
  if (toolTips_) Korb::filterToolTipMessage(*this, message, wParam, lParam);
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) {
    result = DefWindowProc(message, wParam, lParam);
  }
  current_ = outer;
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // Commands and notices go through their virtual functions because their entries also depend on a
  // code and an id. Other messages match by number alone, hence the zeros in the lookup below.
  if (message == WM_COMMAND) {
    if (OnCommand(wParam, lParam)) {
      *result = 0;
      return TRUE;
    }
    return FALSE;
  }
  if (message == WM_NOTIFY) {
    LRESULT answer = 0;
    if (OnNotify(wParam, lParam, &answer)) {
      *result = answer;
      return TRUE;
    }
    return FALSE;
  }
  if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0)) {
    *result = entry->handler(this, wParam, lParam);
    return TRUE;
  }
  return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The high word is the notification code and the low word the control id: 0x00010064 is code 1
  // from control 100.
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, HIWORD(wParam), LOWORD(wParam));
  if (entry == nullptr) {
    return FALSE;
  }
  // The handler's result is dropped; finding an entry is enough for the command to count as
  // handled.
  entry->handler(this, wParam, lParam);
  return TRUE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr) {
    return FALSE;
  }
  // The control that sent the notice may handle it itself first (ON_NOTIFY_REFLECT).
  CWnd* sender = header->hwndFrom != m_hWnd ? FromHandlePermanent(header->hwndFrom) : nullptr;
  // The order is the sender's reflected entry, then this window's ranged entry, then its plain
  // one. A sender without an attached object, or this window itself, skips the first step.
  if (sender != nullptr) {
    if (const AFX_MSGMAP_ENTRY* reflected = sender->FindMessageEntry(WM_REFLECT_NOTIFY, header->code, 0)) {
      LRESULT answer = 0;
      // These handlers get a pointer to the answer in wParam and return non-zero when they are
      // done; zero passes the notice on, and the answer is then ignored.
      if (reflected->handler(sender, reinterpret_cast<WPARAM>(&answer), lParam) != 0) {
        *result = answer;
        return TRUE;
      }
    }
  }
  if (const AFX_MSGMAP_ENTRY* ranged =
          FindMessageEntry(WM_NOTIFY_EX_RANGE, header->code, static_cast<UINT>(header->idFrom))) {
    LRESULT answer = 0;
    if (ranged->handler(this, reinterpret_cast<WPARAM>(&answer), lParam) != 0) {
      *result = answer;
      return TRUE;
    }
  }
  const AFX_MSGMAP_ENTRY* entry =
      FindMessageEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
  // Unlike the two kinds above, a plain entry cannot decline: its return value is the answer.
  if (entry == nullptr) {
    return FALSE;
  }
  *result = entry->handler(this, wParam, lParam);
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::PostNcDestroy() {}

LRESULT CWnd::Default() {
  // Repeats the message now being handled, so it has meaning only inside a handler.
  return DefWindowProc(current_.message, current_.wParam, current_.lParam);
}

CWnd* AfxGetMainWnd() {
  return CWnd::FromHandle(nyedGetMainWindow());
}

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

void CEdit::GetSel(int& start, int& end) const {
  DWORD from = 0;
  DWORD to = 0;
  // Positions are read through the pointers because the packed return value has only 16 bits for
  // each.
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  start = static_cast<int>(from);
  end = static_cast<int>(to);
}

void CListBox::GetText(int index, CString& text) const {
  const int length = GetTextLen(index);
  // A negative length reports an index that is not in the list.
  if (length < 0) {
    text.Empty();
    return;
  }
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
  SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  text = CString(buffer.data(), length);
}

void CComboBox::GetLBText(int index, CString& text) const {
  const int length = GetLBTextLen(index);
  if (length < 0) {
    text.Empty();
    return;
  }
  // CB_GETLBTEXT writes the terminator too, so the buffer needs one character more than the
  // reported length.
  std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
  SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  text = CString(buffer.data(), length);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
  PBRANGE range;
  // Both limits arrive in the structure, so the message's return value is not needed.
  SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  lower = range.iLow;
  upper = range.iHigh;
}
