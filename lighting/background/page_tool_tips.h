#pragma once
// The tool tips of the background dialog's pages: each page adds its controls to the dialog's tool
// tip control and answers their texts itself when a tip shows.
#include <span>

#include "hostapi/mfc/dialog.h"

// A control of a page and the string its tip shows.
struct PageTip {
  UINT controlId;
  unsigned stringId;
};

// Adds every child control of the page (or only those of `only`, when given) to the tool tip control
// of the dialog around it; nothing when that dialog has tool tips off.
void addPageToolTips(CDialog& page, std::span<const PageTip> only = {});
// Answers a tip's request for the text of one of the table's controls; false for any other notice.
bool answerPageToolTip(LPARAM notice, std::span<const PageTip> tips);
