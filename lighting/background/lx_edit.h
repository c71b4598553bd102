#pragma once
// A numeric edit box: digits, backspace and one extra character (a leading minus sign for the
// gradient's rotation), which may only stand at the start.
#include "hostapi/mfc/controls.h"

class ClxEdit : public CEdit {
 public:
  explicit ClxEdit(CString extra = L"-") : extra_(std::move(extra)) {}

 protected:
  afx_msg void OnChar(UINT character, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

 private:
  CString extra_;
};
