#include "lighting/background/lx_edit.h"

#include "hostapi/mfc/window_messages.h"

BEGIN_MESSAGE_MAP(ClxEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

void ClxEdit::OnChar(UINT character, UINT repeat, UINT flags) {
  const wchar_t extra = extra_.IsEmpty() ? 0 : extra_[0];
  CString text;
  GetWindowText(text);
  if (extra != 0 && character == UINT(extra)) {
    if (text.IsEmpty()) {
      SetWindowText(extra_);
      SetSel(1, 1);
      return;
    }
    if (text.Find(extra) >= 0) return;
    // Typed after the start it would stand in the middle: dropped before the box (and those who hear
    // its changes) ever holds such a text.
    int start = 0, end = 0;
    GetSel(start, end);
    if (start > 0) return;
  }
  const bool digit = character >= L'0' && character <= L'9';
  if (!digit && character != VK_BACK && (extra == 0 || character != UINT(extra))) return;
  CEdit::OnChar(character, repeat, flags);
  // Typed anywhere but at the start, the extra character is taken out again.
  GetWindowText(text);
  const int at = extra != 0 ? text.Find(extra, 1) : -1;
  if (at > 0) {
    text.Delete(at, 1);
    SetWindowText(text);
    SetSel(at, at);
  }
}
