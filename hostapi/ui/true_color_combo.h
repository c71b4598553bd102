#pragma once
// The host's true-colour combo box: the seven standard colours, the colours used lately, and a last
// entry that opens the true-colour dialog. It offers no ByBlock, ByLayer or Windows colours.
#include <vector>

#include "hostapi/db/cm_color.h"
#include "hostapi/korb_api.h"
#include "hostapi/mfc/controls.h"

class KORB_API CNyTrueColorComboBox : public CComboBox {
 public:
  // The text of the entry that opens the dialog.
  static constexpr const wchar_t* kOtherColorText = L"Select Color...";
  // At most this many colours used lately are kept; the oldest goes first.
  static constexpr size_t kMaxRecentColors = 8;

  // Fills the list once the control exists (after it is attached to its window).
  void Initialize();
  // Selects the colour's entry; -1 when it has none, else its index.
  int SelectColor(const NyCmColor& colour);
  // Adds a true colour to those used lately (before the dialog's entry); -1 when it cannot be.
  int AddRecentColor(const NyCmColor& colour);
  // The colour of the selected entry (the last chosen when the dialog's entry is selected).
  NyCmColor GetCurrentColor() const;
  // The user's choice has ended: the dialog's entry asks the true-colour dialog, whose colour is then
  // added and chosen; cancelled, the last choice comes back. False when nothing changed.
  bool OnChoiceEnded();
  int lastSelection() const { return lastSelection_; }
  void setLastSelection(int index) { lastSelection_ = index; }

 private:
  int indexOfColour(const NyCmColor& colour) const;
  int otherEntry() const { return GetCount() - 1; }

  std::vector<NyCmColor> colours_;  // by item data
  int lastSelection_ = -1;
  size_t recentCount_ = 0;
};
