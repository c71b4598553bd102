// The host's rich edit control: runs of bold and plain text, committed at once.
#include "host/mfc/window.h"
#include "hostapi/mfc/rich_edit.h"

IMPLEMENT_DYNAMIC(CRyUiRichEditCtrl, CWnd)

namespace Korb {
namespace {

WindowClass richEditWindowClass() {
  return {RYUI_RICHEDIT_CLASS, &defaultWindowProcedure,
          [] { return std::unique_ptr<CWnd>(new CRyUiRichEditCtrl); }, nullptr};
}

// Registration runs as a side effect of initialising this constant, while static objects are set
// up; nothing needs its value.
[[maybe_unused]] const bool registered = (registerWindowClass(richEditWindowClass()), true);

}  // namespace
}  // namespace Korb

BOOL CRyUiRichEditCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, RYUI_RICHEDIT_CLASS, L"", style, rect, parent, id);
}

// Neighbouring runs never share the same weight: bold "a" then bold "b" becomes one run "ab", and
// plain "c" starts a second.
void CRyUiRichEditCtrl::AppendText(const std::wstring& text, bool bold) {
  if (!pending_.empty() && pending_.back().bold == bold) {
    pending_.back().text += text;
  } else {
    pending_.push_back({text, bold});
  }
}

void CRyUiRichEditCtrl::CommitText() {
  // The pending runs are kept, so text appended later extends what is already shown instead of
  // replacing it.
  shown_ = pending_;
  if (m_hWnd != nullptr) SetWindowText(GetPlainText().c_str());
}

std::wstring CRyUiRichEditCtrl::GetPlainText() const {
  std::wstring text;
  for (const RyUiTextRun& run : shown_) text += run.text;
  return text;
}
