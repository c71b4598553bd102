#pragma once
// The host's rich edit control: read-only text of bold and plain runs. Runs are gathered and then
// committed to the window at once.
#include <string>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/mfc/wnd.h"

inline constexpr const wchar_t* RYUI_RICHEDIT_CLASS = L"RyUiRichEdit";

struct RyUiTextRun {
  std::wstring text;
  bool bold = false;
};

class KORB_API CRyUiRichEditCtrl : public CWnd {
  DECLARE_DYNAMIC(CRyUiRichEditCtrl)

 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Starts the text again: nothing gathered.
  void ClearText() { pending_.clear(); }
  void AppendText(const std::wstring& text, bool bold);
  // The gathered runs become the window's text.
  void CommitText();
  // The runs shown.
  const std::vector<RyUiTextRun>& GetRuns() const { return shown_; }
  // The text shown, without its formatting.
  std::wstring GetPlainText() const;

 private:
  std::vector<RyUiTextRun> pending_;
  std::vector<RyUiTextRun> shown_;
};
