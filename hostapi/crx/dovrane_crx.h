#pragma once
// The companion module "nydovrane.crx": names the renderer reserves for its own use.
#include <string>

#include "hostapi/korb_api.h"

class KORB_API DovraneCRX {
 public:
  // Ids of the reserved names: the six render presets the host predefines.
  enum ReservedString : int {
    kPresetLow = 10041,
    kPresetMedium = 10042,
    kPresetHigh = 10043,
    kPresetCoffeeBreak = 10071,
    kPresetLunch = 10072,
    kPresetOvernight = 10073,
  };

  // The reserved name of the id, in the user's language when `localized` is set (this host speaks
  // English only, so both forms are the same); an empty text for an id that names nothing.
  static const wchar_t* getReservedString(int id, bool localized);
  // The user's roamable folder of the renderer (a host path, without a trailing separator): the
  // profile folder's "Roaming" here.
  static std::wstring GetRoamableRootFolder();
  // Warns that the sun is being switched on: 1 to go on, 2 to keep it off (also when the warning
  // cannot be shown).
  static int PopupSunWarningDlg();
};
