/*
 * Takes the text from the list entry, so text typed without choosing an item yields nothing.
 */
#include "render/animation/combo_text.h"

#include "hostapi/mfc/controls.h"

std::wstring chosenText(const CComboBox& combo) {
  const int chosen = combo.GetCurSel();
  if (chosen == CB_ERR) {
    return {};
  }
  CString text;
  combo.GetLBText(chosen, text);
  return text.str();
}
