/*
 * Turns typed calls into window messages for the wrapped control and casts the answers back to the
 * types callers expect. No class here declares a data member, so a call has meaning only once the
 * object has its window, and two objects over one window see the same state. The list and combo
 * boxes send their text messages through a private Call that does the casts in one place. Their
 * inline methods pass on the control's own error codes, LB_ERR or CB_ERR, so callers must test for
 * them.
 */
#pragma once
// MFC's control classes: thin objects over the standard controls' messages. The state a user sees
// and changes lives in the control window; these classes only ask and tell it.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/wnd.h"
#include "hostapi/win/gdi_bitmap.h"

class KORB_API CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  // The bitmap a picture static shows (the caller keeps it); answers the one it showed before.
  HBITMAP SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
};

class KORB_API CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)

 public:
  // BST_UNCHECKED (0), BST_CHECKED (1) or, for a three-state button, BST_INDETERMINATE (2), so the
  // answer is not a plain yes or no.
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
  // Read from the window style, not by a message. The mask drops the other style bits: 0x50000009
  // (child, visible, BS_AUTORADIOBUTTON) gives 9.
  UINT GetButtonStyle() const { return GetStyle() & BS_TYPEMASK; }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
  // The bitmap the button shows (the caller keeps it); answers the one it showed before.
  HBITMAP SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  }
  HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }
};

class KORB_API CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)

 public:
  // The selection runs up to but not including `end`: SetSel(2, 5) selects characters 2, 3 and 4.
  // SetSel(0, -1) selects the whole text and a `start` of -1 removes the selection. `noScroll` is
  // accepted for callers but has no effect.
  void SetSel(int start, int end, BOOL noScroll = FALSE) {
    (void)noScroll;
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
  }
  void GetSel(int& start, int& end) const;
  // With nothing selected the text is inserted at the caret. The edit can be undone by the user
  // only when `canUndo` is TRUE.
  void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE) {
    SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
  }
  BOOL GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
  void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
  void SetLimitText(UINT maximum) { SendMessage(EM_SETLIMITTEXT, maximum); }
  // Zero asks for the control's largest limit, not for an empty field. The limit holds for what
  // the user enters; it does not cut text already there.
  void LimitText(int maximum = 0) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maximum)); }
  UINT GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
  // Answers whether the change succeeded, not the former state.
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
};

class KORB_API CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)

 public:
  // Answers the new item's index. In a sorted list that need not be the last one, so use the
  // answer when attaching item data.
  int AddString(LPCTSTR text) { return Call(LB_ADDSTRING, 0, text); }
  // An index of -1 appends, and a sorted list is not re-sorted. Call takes an int, so the cast
  // here is undone on the way and -1 still arrives as -1.
  int InsertString(int index, LPCTSTR text) {
    return Call(LB_INSERTSTRING, static_cast<WPARAM>(index), text);
  }
  // Answers how many items remain. Later items move down by one: deleting 2 of five items answers
  // 4 and the old item 3 becomes 2, so a loop that deletes should run from the end.
  int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  // An index of -1 clears the selection; LB_ERR is then the normal answer and no sign of failure.
  int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
  // Counted in characters without the terminating null, so a buffer for the text needs one more.
  int GetTextLen(int index) const {
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
  }
  void GetText(int index, CString& text) const;
  // Searches after `startAfter` (-1: from the top) and wraps; LB_ERR when nothing matches.
  int FindString(int startAfter, LPCTSTR prefix) const { return Call(LB_FINDSTRING, startAfter, prefix); }
  // Matches the whole item, where FindString is content with a prefix; neither regards case.
  int FindStringExact(int startAfter, LPCTSTR text) const {
    return Call(LB_FINDSTRINGEXACT, startAfter, text);
  }
  // Finds by prefix as FindString does and also selects the item; when nothing matches the
  // selection stays as it was.
  int SelectString(int startAfter, LPCTSTR prefix) { return Call(LB_SELECTSTRING, startAfter, prefix); }
  // A failure is LB_ERR cast to an unsigned type, all bits set, which cannot be told from a stored
  // value of -1.
  DWORD_PTR GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
  }
  int SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
  }

 private:
  // Widening the signed index to WPARAM extends its sign, so a `startAfter` of -1 reaches the
  // control as -1. It is const so that the searches can use it too.
  int Call(UINT message, int index, LPCTSTR text) const {
    return static_cast<int>(SendMessage(message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
  }
};

class KORB_API CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)

 public:
  int AddString(LPCTSTR text) { return Call(CB_ADDSTRING, 0, text); }
  int InsertString(int index, LPCTSTR text) { return Call(CB_INSERTSTRING, index, text); }
  int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  // An index of -1 clears the selection and the edit part, and answers CB_ERR although nothing
  // went wrong.
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
  int GetLBTextLen(int index) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
  }
  void GetLBText(int index, CString& text) const;
  int FindString(int startAfter, LPCTSTR prefix) const { return Call(CB_FINDSTRING, startAfter, prefix); }
  int FindStringExact(int startAfter, LPCTSTR text) const {
    return Call(CB_FINDSTRINGEXACT, startAfter, text);
  }
  int SelectString(int startAfter, LPCTSTR prefix) { return Call(CB_SELECTSTRING, startAfter, prefix); }
  DWORD_PTR GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
  }
  int SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
  }
  // The selection in the edit part: start in the low word, end in the high word.
  DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
  // Both positions travel in one LPARAM, 16 bits each: SetEditSel(2, 5) sends 0x00050002. An `end`
  // of -1 becomes 0xFFFF, which the control reads as the end of the text.
  BOOL SetEditSel(int start, int end) {
    return static_cast<BOOL>(
        SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end))));
  }
  BOOL LimitText(int maximum) {
    return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(maximum)));
  }

 private:
  // Carries -1 through to the control by sign extension, as the list box's helper does.
  int Call(UINT message, int index, LPCTSTR text) const {
    return static_cast<int>(SendMessage(message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
  }
};

class KORB_API CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)

 public:
  // The up-down message wants the upper bound in the low word, the reverse of the progress bar's:
  // SetRange(0, 100) sends 0x00000064. Swapping the two would turn the arrows' direction round.
  void SetRange(short lower, short upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower)); }
  void SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  void GetRange32(int& lower, int& upper) const {
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
  }
  // Uses the 32-bit message, so positions beyond a short survive; answers the former position.
  int SetPos(int position) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, position)); }
  int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
  int SetPos32(int position) { return SetPos(position); }
  int GetPos32() const { return GetPos(); }
  // A null `buddy` sends a null handle, which leaves the control without one. The answer is the
  // former buddy.
  CWnd* SetBuddy(CWnd* buddy) {
    return FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy != nullptr ? buddy->m_hWnd : nullptr))));
  }
  CWnd* GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
};

class KORB_API CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)

 public:
  // Here the lower bound is in the low word: SetRange(0, 100) sends 0x00640000.
  void SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(lower, upper)); }
  void SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), upper); }
  void GetRange(int& lower, int& upper) const;
  int SetPos(int position) {
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(position)));
  }
  int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
  // Moves by `delta`, which may be negative, and answers the position before the move.
  int OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
  int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
  // Advances by the amount given to SetStep and starts over from the beginning once past the
  // maximum; answers the former position.
  int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
};

class KORB_API CSliderCtrl : public CWnd {
  DECLARE_DYNAMIC(CSliderCtrl)

 public:
  // The minimum is set without drawing, so that the control is redrawn at most once, by the second
  // message, when both ends are in place.
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE) {
    SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
    SendMessage(TBM_SETRANGEMAX, redraw, maximum);
  }
  int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
  int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
  void SetPos(int position) { SendMessage(TBM_SETPOS, TRUE, position); }
  int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
};
