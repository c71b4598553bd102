#pragma once
// MFC's tooltip control: tools with texts or callbacks, the delays, the tip width and relaying the
// pointer's messages.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/mfc/wnd.h"

class KORB_API CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  // A tooltip window owned by `parent`.
  virtual BOOL Create(CWnd* parent, DWORD style = 0);
  using CWnd::Create;
  // A tool for the whole window (id 0: the window is the tool) or for a rectangle of it; the text
  // may be LPSTR_TEXTCALLBACK, asked for with TTN_NEEDTEXT when the tip shows.
  BOOL AddTool(CWnd* window, LPCTSTR text = LPSTR_TEXTCALLBACKW, LPCRECT rect = nullptr, UINT_PTR id = 0);
  BOOL AddTool(const TOOLINFOW* info) {
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(info)));
  }
  void DelTool(CWnd* window, UINT_PTR id = 0);
  void UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id = 0);
  void SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect);
  void GetText(CString& text, CWnd* window, UINT_PTR id = 0) const;
  int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
  void Activate(BOOL active) { SendMessage(TTM_ACTIVATE, active); }
  void SetDelayTime(UINT milliseconds) {
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(milliseconds));
  }
  void SetDelayTime(DWORD kind, int milliseconds) { SendMessage(TTM_SETDELAYTIME, kind, milliseconds); }
  int GetDelayTime(DWORD kind) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, kind)); }
  int SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
  int GetMaxTipWidth() const { return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH)); }
  void RelayEvent(LPMSG message) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message)); }
  void Pop() { SendMessage(TTM_POP); }
  void Update() { SendMessage(TTM_UPDATE); }

 protected:
  TOOLINFOW ToolFor(CWnd* window, UINT_PTR id) const;
};
