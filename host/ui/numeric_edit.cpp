#include "hostapi/ui/numeric_edit.h"

#include <cwchar>
#include <cwctype>

IMPLEMENT_DYNAMIC(CNyUiNumericEdit, CEdit)

BEGIN_MESSAGE_MAP(CNyUiNumericEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

namespace {

// Whether the character may go where the caret is: digits anywhere, one decimal point, and a minus
// sign only at the start.
bool fits(wchar_t ch, const CString& text, int selectionStart, int selectionEnd) {
  if (ch < 0x20 || std::iswdigit(ch)) {
    return true;
  }
  const CString kept = text.Left(selectionStart) + text.Mid(selectionEnd);
  if (ch == L'.') {
    return kept.Find(L'.') < 0;
  }
  if (ch == L'-') {
    return selectionStart == 0 && kept.Find(L'-') < 0;
  }
  return false;
}

}  // namespace

void CNyUiNumericEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  CString text;
  GetWindowText(text);
  int start = 0;
  int end = 0;
  GetSel(start, end);
  if (fits(static_cast<wchar_t>(ch), text, start, end)) {
    CEdit::OnChar(ch, repeat, flags);
  }
}

BOOL CNyUiNumericEdit::GetValue(double& value) const {
  CString text;
  GetWindowText(text);
  const wchar_t* begin = text.GetString();
  wchar_t* end = nullptr;
  value = std::wcstod(begin, &end);
  return end != begin && *end == 0 ? TRUE : FALSE;
}
