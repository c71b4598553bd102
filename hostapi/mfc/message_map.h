/*
 * Builds a static table of handlers per class and links it to the table of the base class.
 * BEGIN_MESSAGE_MAP opens a function holding the table, the ON_ macros add entries, and
 * END_MESSAGE_MAP closes it, so they must appear in that order, after a DECLARE_MESSAGE_MAP in the
 * class. A lookup starts from the virtual GetMessageMap, which yields the most derived table, and
 * follows the base links. The entry's handler then unpacks WPARAM and LPARAM, calls the member and
 * turns its outcome into the LRESULT.
 */
#pragma once
// Message maps: a class lists the messages, commands and notifications it handles, and the window
// looks a message up in the maps of the object's class and then of each base class in turn.
//
//   BEGIN_MESSAGE_MAP(CMyDialog, CDialog)
//     ON_BN_CLICKED(IDHELP, &CMyDialog::OnHelpButton)
//     ON_WM_SIZE()
//     ON_MESSAGE(WM_APP + 1, &CMyDialog::OnRefresh)
//   END_MESSAGE_MAP()
//
// Each entry holds a small function that calls the member with the arguments taken from the
// message, so no member pointer is ever cast.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/runtime_class.h"
#include "hostapi/mfc/window_messages.h"

class CCmdTarget;
// A declaration is enough here because the macros expand elsewhere. A source file that uses the
// entries calling CWnd::FromHandle or CDC::FromHandle needs the full definitions of those classes.
class CWnd;

#define afx_msg

using AFX_MSG_HANDLER = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

// The macros fill this by position, so the order of the members must not change without changing
// them too. Entries for plain window messages leave the code and both ids at 0.
struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // WM_COMMAND and WM_NOTIFY entries also match a notification code and a range of ids
  UINT nCode;
  // First and last id of a range, both included. An entry for one id holds it twice:
  // ON_COMMAND(100, ...) stores 100 and 100.
  UINT nID;
  UINT nLastID;
  // A plain function pointer, which the macros' lambdas convert to because they capture nothing.
  // It is null in the entry that ends a table.
  AFX_MSG_HANDLER handler;
};

// The base is reached through a function rather than a pointer to its map. The maps are statics
// inside those functions, so linking them does not depend on the order in which source files are
// initialized.
struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// The root of the classes with message maps. It declares by hand the pair that DECLARE_MESSAGE_MAP
// gives derived classes, since here GetMessageMap is introduced and not overridden.
class KORB_API CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  // The entry of the most derived map that handles the message; null when none does.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT code, UINT id) const;

 protected:
  // Static, so a derived map can name its base's table without an object. For a base class that
  // declares no map, the name resolves to the nearest ancestor that has one.
  static const AFX_MSGMAP* GetThisMessageMap();
  // Virtual, so code in a base class gets the table of the object's actual class.
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Leaves the class in its protected section, so members declared after it are protected until
// another access label. It brings its own final semicolon.
#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

// Leaves the array initializer open for the entries, which bring their own commas. ThisClass is
// the type the entries cast to. The assertion holds for any complete class; it also makes use of
// ThisClass in a map without entries.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)        \
  const AFX_MSGMAP* theClass::GetMessageMap() const { \
    return GetThisMessageMap();                       \
  }                                                   \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
    using ThisClass = theClass;                       \
    using TheBaseClass = baseClass;                   \
    static_assert(sizeof(ThisClass) > 0);             \
    static const AFX_MSGMAP_ENTRY messageEntries[] = {
// Adds the closing entry with the null handler, then links the base. The base is whatever
// BEGIN_MESSAGE_MAP was given: naming a grandparent there leaves the handlers of the class in
// between out of the lookup. Both statics live until the program ends, so the returned pointer
// stays valid.
#define END_MESSAGE_MAP()                                                                      \
  { 0, 0, 0, 0, nullptr }                                                                      \
  }                                                                                            \
  ;                                                                                            \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]}; \
  return &messageMap;                                                                          \
  }

// An unchecked downcast. It holds because an entry in the map of ThisClass is reached from objects
// of that class or of one derived from it. Calling an entry with another target would be undefined
// behaviour.
#define KORB_MSG_THIS(target) static_cast<ThisClass*>(target)

// Commands and control notifications (WM_COMMAND).
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                     \
  {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), \
   [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {                                       \
     (KORB_MSG_THIS(t)->*(memberFxn))(static_cast<UINT>(LOWORD(w)));                      \
     return 0;                                                                            \
   }},
// The handler takes no arguments, so a member shared by several controls cannot tell which one
// called; ON_CONTROL_RANGE passes the id for that.
#define ON_CONTROL(code, id, memberFxn)                                               \
  {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
   [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {                                     \
     (KORB_MSG_THIS(t)->*(memberFxn))();                                              \
     return 0;                                                                        \
   }},
// BN_CLICKED is 0, the code a menu command also carries, so one entry serves a button and a menu
// item with the same id.
#define ON_COMMAND(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// The handler receives the id: for the range 200 to 203, a click on 202 calls it with 202, and 202
// - 200 = 2 gives the place in the range.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) ON_CONTROL_RANGE(BN_CLICKED, id, idLast, memberFxn)
// Expands to the same entry as ON_COMMAND, so an id needs just one of the two.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
// EN_UPDATE comes before the edit control draws its changed text, EN_CHANGE after.
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// When this arrives the combo box's edit field may still show the old text, so read the new choice
// from the list by its selected index.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
// A list box sends its notifications only if it has the LBS_NOTIFY style.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)

// Common-control notifications (WM_NOTIFY): void handler(NMHDR*, LRESULT* result).
#define ON_NOTIFY(code, id, memberFxn)                                               \
  {WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
   [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT {                                  \
     LRESULT result = 0;                                                             \
     (KORB_MSG_THIS(t)->*(memberFxn))(reinterpret_cast<NMHDR*>(l), &result);         \
     return result;                                                                  \
   }},

// A control's own notices, handled by the control before its parent (the parent does not see them,
// unless an _EX handler answers FALSE): void handler(NMHDR*, LRESULT*) or BOOL for _EX.
inline constexpr UINT WM_REFLECT_NOTIFY = 0xBC00 + WM_NOTIFY;
// WPARAM carries the address of the result here, not a control id. The returned TRUE says that the
// notice was handled; the answer to the notice itself is what the handler writes through the
// pointer. The ids stay 0 because the control handles its own notices.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                              \
  {WM_REFLECT_NOTIFY, static_cast<UINT>(code), 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { \
     (KORB_MSG_THIS(t)->*(memberFxn))(reinterpret_cast<NMHDR*>(l), reinterpret_cast<LRESULT*>(w));      \
     return TRUE;                                                                                       \
   }},
// The handler's BOOL is passed on as it is, so it decides whether the parent gets the notice.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                             \
  {WM_REFLECT_NOTIFY, static_cast<UINT>(code), 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {   \
     return (KORB_MSG_THIS(t)->*(memberFxn))(reinterpret_cast<NMHDR*>(l), reinterpret_cast<LRESULT*>(w)); \
   }},

// Notices from a range of ids that the handler may leave unanswered: BOOL handler(UINT id, NMHDR*,
// LRESULT*); FALSE lets the notice go on as not handled.
inline constexpr UINT WM_NOTIFY_EX_RANGE = 0xBD00 + WM_NOTIFY;
// WPARAM is taken up by the result pointer, so the id comes from the notice's header. Both ends of
// the id range are included.
#define ON_NOTIFY_EX_RANGE(code, firstId, lastId, memberFxn)                                           \
  {WM_NOTIFY_EX_RANGE, static_cast<UINT>(code), static_cast<UINT>(firstId), static_cast<UINT>(lastId), \
   [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                                                  \
     auto* header = reinterpret_cast<NMHDR*>(l);                                                       \
     return (KORB_MSG_THIS(t)->*(memberFxn))(static_cast<UINT>(header->idFrom), header,                \
                                             reinterpret_cast<LRESULT*>(w));                           \
   }},

// Any message: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)  \
  {static_cast<UINT>(message), 0, 0, 0, \
   [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT { return (KORB_MSG_THIS(t)->*(memberFxn))(w, l); }},

// Window messages, handled by the members of these fixed names.
#define ON_WM_SIZE()                                                                        \
  {WM_SIZE, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                     \
     KORB_MSG_THIS(t)->OnSize(static_cast<UINT>(w), LOWORD(static_cast<std::uintptr_t>(l)), \
                              HIWORD(static_cast<std::uintptr_t>(l)));                      \
     return 0;                                                                              \
   }},
// LPARAM points at the proposed window rectangle in screen coordinates. OnSizing may change it in
// place to limit the size, and `w` tells which edge is dragged.
#define ON_WM_SIZING()                                                             \
  {WM_SIZING, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {          \
     KORB_MSG_THIS(t)->OnSizing(static_cast<UINT>(w), reinterpret_cast<RECT*>(l)); \
     return TRUE;                                                                  \
   }},
// One entry receives the window's timers, so OnTimer has to tell them apart by id. A queued timer
// that has its own procedure is dispatched there instead.
#define ON_WM_TIMER()                                                  \
  {WM_TIMER, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT { \
     KORB_MSG_THIS(t)->OnTimer(static_cast<UINT_PTR>(w));              \
     return 0;                                                         \
   }},
#define ON_WM_DESTROY()                                                \
  {WM_DESTROY, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
     KORB_MSG_THIS(t)->OnDestroy();                                    \
     return 0;                                                         \
   }},
// On Windows it is the default handling of WM_CLOSE that destroys the window, so an OnClose that
// does nothing keeps it open.
#define ON_WM_CLOSE()                                                \
  {WM_CLOSE, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
     KORB_MSG_THIS(t)->OnClose();                                    \
     return 0;                                                       \
   }},
// The window passed is the one losing the focus, and the handle may be null.
#define ON_WM_SETFOCUS()                                                        \
  {WM_SETFOCUS, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {       \
     KORB_MSG_THIS(t)->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w))); \
     return 0;                                                                  \
   }},
// The window passed is the one gaining the focus, and the handle may be null.
#define ON_WM_KILLFOCUS()                                                        \
  {WM_KILLFOCUS, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {       \
     KORB_MSG_THIS(t)->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(w))); \
     return 0;                                                                   \
   }},
// LPARAM is split into the repeat count (low word) and the key flags (high word): 0x001E0001 gives
// a count of 1 and flags of 0x001E.
#define ON_WM_CHAR()                                                                        \
  {WM_CHAR, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                     \
     KORB_MSG_THIS(t)->OnChar(static_cast<UINT>(w), LOWORD(static_cast<std::uintptr_t>(l)), \
                              HIWORD(static_cast<std::uintptr_t>(l)));                      \
     return 0;                                                                              \
   }},
// The first argument is a virtual-key code, not a character as in OnChar.
#define ON_WM_KEYDOWN()                                                                        \
  {WM_KEYDOWN, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                     \
     KORB_MSG_THIS(t)->OnKeyDown(static_cast<UINT>(w), LOWORD(static_cast<std::uintptr_t>(l)), \
                                 HIWORD(static_cast<std::uintptr_t>(l)));                      \
     return 0;                                                                                 \
   }},
// The position has only 16 bits: 70000 would arrive as 4464, so for longer ranges ask the control.
// The handle in LPARAM is null when the window's own scroll bar moved.
#define ON_WM_HSCROLL()                                                                              \
  {WM_HSCROLL, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                           \
     KORB_MSG_THIS(t)->OnHScroll(LOWORD(w), HIWORD(w), CWnd::FromHandle(reinterpret_cast<HWND>(l))); \
     return 0;                                                                                       \
   }},
// There is no id in the entry, so a handler serving several vertical sliders tells them apart by
// the window it is passed.
#define ON_WM_VSCROLL()                                                                              \
  {WM_VSCROLL, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                           \
     KORB_MSG_THIS(t)->OnVScroll(LOWORD(w), HIWORD(w), CWnd::FromHandle(reinterpret_cast<HWND>(l))); \
     return 0;                                                                                       \
   }},
#define ON_WM_SHOWWINDOW()                                                       \
  {WM_SHOWWINDOW, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {    \
     KORB_MSG_THIS(t)->OnShowWindow(static_cast<BOOL>(w), static_cast<UINT>(l)); \
     return 0;                                                                   \
   }},
// Unlike most entries here, this returns the handler's answer: 0 lets creation go on, -1 makes it
// fail.
#define ON_WM_CREATE()                                                                             \
  {WM_CREATE, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT {                            \
     return static_cast<LRESULT>(KORB_MSG_THIS(t)->OnCreate(reinterpret_cast<CREATESTRUCTW*>(l))); \
   }},
// The handler edits the WINDOWPOS in place, and the sender goes on with the changed values.
#define ON_WM_WINDOWPOSCHANGING()                                                  \
  {WM_WINDOWPOSCHANGING, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM l) -> LRESULT { \
     KORB_MSG_THIS(t)->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(l));       \
     return 0;                                                                     \
   }},
// The words are read as signed, since screen coordinates left of or above the main monitor are
// negative. An LPARAM of all ones, sent when the menu is asked for by keyboard, becomes (-1, -1)
// and not (65535, 65535); the handler must then choose a place itself.
#define ON_WM_CONTEXTMENU()                                                                           \
  {WM_CONTEXTMENU, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                        \
     const auto point = static_cast<std::uintptr_t>(l);                                               \
     KORB_MSG_THIS(t)->OnContextMenu(                                                                 \
         CWnd::FromHandle(reinterpret_cast<HWND>(w)),                                                 \
         CPoint(static_cast<std::int16_t>(LOWORD(point)), static_cast<std::int16_t>(HIWORD(point)))); \
     return 0;                                                                                        \
   }},
// One entry for each WM_CTLCOLOR message: HBRUSH OnCtlColor(CDC*, CWnd* control, UINT kind), the
// kind CTLCOLOR_DLG for the dialog itself; a null brush lets the window paint as it would.
#define KORB_ON_CTLCOLOR(message)                                                                \
  {message, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                          \
     return reinterpret_cast<LRESULT>(KORB_MSG_THIS(t)->OnCtlColor(                              \
         CDC::FromHandle(reinterpret_cast<HDC>(w)), CWnd::FromHandle(reinterpret_cast<HWND>(l)), \
         message - WM_CTLCOLORMSGBOX));                                                          \
   }},
// Expands to seven entries that share one handler. The kind is the message's distance from
// WM_CTLCOLORMSGBOX: for a dialog 0x0136 - 0x0132 = 4. The brush returned stays the handler's to
// delete, so it should be kept beyond the call and not made anew each time.
#define ON_WM_CTLCOLOR()                 \
  KORB_ON_CTLCOLOR(WM_CTLCOLORMSGBOX)    \
  KORB_ON_CTLCOLOR(WM_CTLCOLOREDIT)      \
  KORB_ON_CTLCOLOR(WM_CTLCOLORLISTBOX)   \
  KORB_ON_CTLCOLOR(WM_CTLCOLORBTN)       \
  KORB_ON_CTLCOLOR(WM_CTLCOLORDLG)       \
  KORB_ON_CTLCOLOR(WM_CTLCOLORSCROLLBAR) \
  KORB_ON_CTLCOLOR(WM_CTLCOLORSTATIC)
// void OnActivate(UINT state, CWnd* other, BOOL minimized): `other` is the window that loses or
// gains the activation.
#define ON_WM_ACTIVATE()                                                                       \
  {WM_ACTIVATE, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                    \
     KORB_MSG_THIS(t)->OnActivate(LOWORD(static_cast<std::uintptr_t>(w)),                      \
                                  CWnd::FromHandle(reinterpret_cast<HWND>(l)),                 \
                                  HIWORD(static_cast<std::uintptr_t>(w)) != 0 ? TRUE : FALSE); \
     return 0;                                                                                 \
   }},
// The handler's answer is returned, because it decides whether the window is activated and whether
// the click is then delivered. The low word of LPARAM is the hit-test code, the high word the
// mouse message.
#define ON_WM_MOUSEACTIVATE()                                                                              \
  {WM_MOUSEACTIVATE, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                           \
     const auto detail = static_cast<std::uintptr_t>(l);                                                   \
     return KORB_MSG_THIS(t)->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(w)), LOWORD(detail), \
                                              HIWORD(detail));                                             \
   }},

// The pointer's and painting's messages: void handler(UINT keys, CPoint) for the buttons; the
// messages' values are those of hostapi/mfc/common_controls.h.
#define KORB_ON_MOUSE(message, member)                                                             \
  {message, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                            \
     KORB_MSG_THIS(t)->member(static_cast<UINT>(w),                                                \
                              CPoint(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(l))),   \
                                     static_cast<short>(HIWORD(static_cast<std::uintptr_t>(l))))); \
     return 0;                                                                                     \
   }},
// Coordinates are relative to the client area and read as signed: with the mouse captured, 10
// pixels left of the window arrives as 0xFFF6 and becomes -10, not 65526.
#define ON_WM_MOUSEMOVE() KORB_ON_MOUSE(0x0200, OnMouseMove)
#define ON_WM_LBUTTONDOWN() KORB_ON_MOUSE(0x0201, OnLButtonDown)
#define ON_WM_LBUTTONUP() KORB_ON_MOUSE(0x0202, OnLButtonUp)
// Takes the place of the second button-down, so a double click runs OnLButtonDown, OnLButtonUp,
// OnLButtonDblClk, OnLButtonUp.
#define ON_WM_LBUTTONDBLCLK() KORB_ON_MOUSE(0x0203, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() KORB_ON_MOUSE(0x0204, OnRButtonDown)
// The point is in client coordinates, unlike that of OnContextMenu, so convert it to screen
// coordinates before opening a popup menu there.
#define ON_WM_RBUTTONUP() KORB_ON_MOUSE(0x0205, OnRButtonUp)
// No device context is passed. OnPaint has to begin and end painting itself, as CPaintDC does;
// otherwise the area stays invalid and WM_PAINT keeps coming.
#define ON_WM_PAINT()                                                \
  {WM_PAINT, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
     KORB_MSG_THIS(t)->OnPaint();                                    \
     return 0;                                                       \
   }},
// WPARAM, which carries the region to update, is dropped, so OnNcPaint has to draw the whole
// frame.
#define ON_WM_NCPAINT()                                            \
  {0x0085, 0, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
     KORB_MSG_THIS(t)->OnNcPaint();                                \
     return 0;                                                     \
   }},
// The answer is returned to the sender: nonzero says the background is done, 0 that it still needs
// erasing. The device context belongs to the sender, so the handler must not release it.
#define ON_WM_ERASEBKGND()                                                             \
  {0x0014, 0, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {                   \
     return KORB_MSG_THIS(t)->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(w))); \
   }},
