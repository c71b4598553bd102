#pragma once
// A window answering a tip's request for its text.
#include <algorithm>
#include <string>

#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/cstring.h"

// Fills the request with the text (cut to the request's 80 characters); false for any other notice.
inline bool answerTipRequest(LPARAM notice, const CString& text) {
  auto* ask = reinterpret_cast<NMTTDISPINFOW*>(notice);
  if (ask == nullptr || ask->hdr.code != TTN_GETDISPINFOW) return false;
  const std::wstring shown = std::wstring(text.GetString()).substr(0, 79);
  std::copy(shown.begin(), shown.end(), ask->szText);
  ask->szText[shown.size()] = L'\0';
  ask->lpszText = ask->szText;
  return true;
}
