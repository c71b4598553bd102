#pragma once
// The host's numeric edit: an edit that takes only what can make a decimal number (digits, one
// decimal point, a leading minus sign); other typed characters are dropped.
#include "hostapi/korb_api.h"
#include "hostapi/mfc/controls.h"

class KORB_API CNyUiNumericEdit : public CEdit {
  DECLARE_DYNAMIC(CNyUiNumericEdit)

 public:
  // The number the text holds; FALSE when it holds none.
  BOOL GetValue(double& value) const;

 protected:
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);

  DECLARE_MESSAGE_MAP()
};
