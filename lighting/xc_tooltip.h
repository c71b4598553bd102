#pragma once
// A tooltip that breaks long texts into lines of about the width of their longest word.
#include <string>

#include "hostapi/mfc/tooltip.h"

class XCToolTip : public CToolTipCtrl {
 public:
  // Adds the window as a tool whose tip is the text with line breaks put in; answers 1.
  int AddToolWithWrap(CWnd* window, LPCTSTR text);
};

// The line width: the longest word from the first letter on, at least 24 characters.
int TooltipLineWidth(const std::wstring& text);
// The text with a line break after the last space within each run of the line width, or at the
// width itself where a run has no space.
std::wstring WrapTooltipText(const std::wstring& text);
