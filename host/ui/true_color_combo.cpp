/*
 * Fills a combo box with seven palette colours, then the colours used lately, then an entry that
 * opens the colour dialog. Each colour item's data is an index into colours_, while the last entry
 * carries a marker instead. Initialize must run before a colour can be added, and OnChoiceEnded
 * handles the user's pick and remembers it in lastSelection_.
 */
#include "hostapi/ui/true_color_combo.h"

#include <cstdio>

#include "hostapi/ed/color_palette.h"
#include "hostapi/ui/true_color_dialog.h"

namespace {

constexpr const wchar_t* kStandardNames[] = {L"Red",  L"Yellow",  L"Green", L"Cyan",
                                             L"Blue", L"Magenta", L"White"};
constexpr DWORD_PTR kOtherEntryData = static_cast<DWORD_PTR>(-1);

NyCmColor trueColourOf(const NyCmColor& colour) {
  if (!colour.isByACI()) return colour;
  const unsigned long rgb = nyedGetRGB(colour.colorIndex());
  // The palette's value holds red in its lowest byte: 0x0000FF becomes 255,0,0.
  return NyCmColor::fromRGB(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

std::wstring textOf(const NyCmColor& colour) {
  if (colour.hasColorBookName()) return colour.bookName() + L" " + colour.colorName();
  wchar_t text[32];
  std::swprintf(text, 32, L"%d,%d,%d", colour.red(), colour.green(), colour.blue());
  return text;
}

}  // namespace

void CNyTrueColorComboBox::Initialize() {
  ResetContent();
  colours_.clear();
  recentCount_ = 0;
  for (int index = 1; index <= 7; ++index) {
    const int item = AddString(kStandardNames[index - 1]);
    colours_.push_back(NyCmColor::fromIndex(index));
    SetItemData(item, colours_.size() - 1);
  }
  SetItemData(AddString(kOtherColorText), kOtherEntryData);
  lastSelection_ = -1;
}

int CNyTrueColorComboBox::indexOfColour(const NyCmColor& colour) const {
  // The search ends before the last entry, whose marker is no index into colours_.
  for (int item = 0; item < otherEntry(); ++item) {
    const NyCmColor& entry = colours_[GetItemData(item)];
    if (entry == colour || (!colour.isByACI() && !colour.hasColorBookName() &&
                            trueColourOf(entry) == trueColourOf(colour) && !entry.isByACI())) {
      return item;
    }
  }
  return -1;
}

int CNyTrueColorComboBox::SelectColor(const NyCmColor& colour) {
  const int item = indexOfColour(colour);
  if (item >= 0) SetCurSel(item);
  return item;
}

int CNyTrueColorComboBox::AddRecentColor(const NyCmColor& colour) {
  if (!colour.isByColor() || GetCount() == 0) return -1;
  if (const int existing = indexOfColour(colour); existing >= 0) return existing;
  if (recentCount_ == kMaxRecentColors) {
    DeleteString(7);  // the oldest colour used lately follows the standard ones
    --recentCount_;
  }
  // A deleted item's colour keeps its slot, so the indices stored in the other items stay right;
  // only Initialize empties the vector.
  colours_.push_back(colour);
  const int item = InsertString(otherEntry(), textOf(colour).c_str());
  SetItemData(item, colours_.size() - 1);
  ++recentCount_;
  return item;
}

NyCmColor CNyTrueColorComboBox::GetCurrentColor() const {
  int item = GetCurSel();
  // While the dialog's entry is selected, the colour last chosen counts as the current one; with
  // none, the answer is black.
  if (item < 0 || GetItemData(item) == kOtherEntryData) item = lastSelection_;
  if (item < 0 || item >= otherEntry()) return NyCmColor::fromRGB(0, 0, 0);
  return colours_[GetItemData(item)];
}

bool CNyTrueColorComboBox::OnChoiceEnded() {
  const int item = GetCurSel();
  if (item < 0) return false;
  if (GetItemData(item) != kOtherEntryData) {
    // Picking the same entry again is no change.
    const bool changed = item != lastSelection_;
    lastSelection_ = item;
    return changed;
  }
  NyCmColor colour = trueColourOf(GetCurrentColor());
  if (!nyedSetColorDialogTrueColor(colour, GetParent() != nullptr ? GetParent()->m_hWnd : nullptr)) {
    // After Cancel the box must not stay on the dialog's entry, so the earlier choice is selected
    // again.
    SetCurSel(lastSelection_);
    return false;
  }
  // A palette index can only select a colour already listed: 3 selects Green, while 9 finds no
  // entry and the earlier choice comes back.
  const int added = colour.isByACI() ? SelectColor(colour) : AddRecentColor(colour);
  if (added < 0) {
    SetCurSel(lastSelection_);
    return false;
  }
  SetCurSel(added);
  lastSelection_ = added;
  return true;
}
