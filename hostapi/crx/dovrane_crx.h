#pragma once
// The companion module "nydovrane.crx": reserved names, the roamable folder, the temporary database,
// the lighting warnings and the flag of the one-time material migration.
#include <string>

#include "hostapi/korb_api.h"

class NyDbDatabase;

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

  // A side database of the companion's own, for objects that must live outside every drawing (the
  // light a dialog edits): made on the first ask and the same one until destroyed. Main thread only.
  static NyDbDatabase* getTempDb();
  // Deletes the temporary database and everything in it; ids into it are no longer valid. Harmless
  // when there is none.
  static void destroyTempDb();

  // Where the distant-lights task dialog's "always allow distant lights" box is remembered: this bit
  // of the host's hide-warning mask, and the answer it stands for (1002, allow) as dialog data
  // under the lighting warnings' dialog name and this key.
  static constexpr unsigned kHideDistantLightsWarning = 0x40000;
  static constexpr const wchar_t* kLightingWarningDialogName = L"Lighting:WarningDlg";
  static constexpr const wchar_t* kDistantLightsWarningKey = L"PhotometricDistantLights";
  static constexpr int kAllowDistantLights = 1002;
  // The dialog's check-box callback: ticked, the warning is remembered as answered "allow";
  // cleared, it is asked again.
  static void DistantLightCheckBoxCallBack(bool checked);
  // Whether the legacy material tools were migrated once (kept in the user's registry, in the profile).
  static bool isMaterialsMigrated();
  static void setMaterialMigrated(bool migrated);
};
