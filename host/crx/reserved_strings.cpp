#include "hostapi/crx/dovrane_crx.h"

namespace {

struct ReservedName {
  int id;
  const wchar_t* text;
};

// The preset names are also the render commands' preset keywords, so a user finds the preset
// under the word the prompt offers.
constexpr ReservedName kReservedNames[] = {
    {DovraneCRX::kPresetLow, L"Low"},
    {DovraneCRX::kPresetMedium, L"Medium"},
    {DovraneCRX::kPresetHigh, L"High"},
    {DovraneCRX::kPresetCoffeeBreak, L"Coffee-Break Quality"},
    {DovraneCRX::kPresetLunch, L"Lunch Quality"},
    {DovraneCRX::kPresetOvernight, L"Overnight Quality"},
};

}  // namespace

const wchar_t* DovraneCRX::getReservedString(int id, bool /*localized*/) {
  for (const ReservedName& name : kReservedNames) {
    if (name.id == id) {
      return name.text;
    }
  }
  return L"";
}
