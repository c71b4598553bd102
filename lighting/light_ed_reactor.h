#pragma once
// The lights' editor reactor: keeps the light list and sun properties palettes in step with commands
// and system variables, converts light intensities when LIGHTINGUNITS changes, follows the pick-first
// set in the list and renames lights bound in from external references.
#include "hostapi/ed/editor.h"

class NyDbDatabase;

class CLightEdReactor : public NyEditorReactor {
 public:
  CLightEdReactor() = default;

  void commandEnded(const wchar_t* globalName) override;
  void sysVarWillChange(const wchar_t* name) override;
  void sysVarChanged(const wchar_t* name, bool success) override;
  void pickfirstModified() override;
  void layoutSwitched(const wchar_t* layoutName) override;
  void xrefSubcommandBindItem(NyDbDatabase* database, int activity, const NyDbObjectId& blockId) override;
  // The host quits: after it no dialog needs the scratch databases again.
  void beginQuit() override;

  // Each light of the bound block gets the block's name and "$N$" before its own, N the first number
  // that no light of the drawing has.
  void renameBoundLights(NyDbDatabase* database, int activity, const NyDbObjectId& blockId);
  void restorePalettesAfterCleanScreen(bool show);
  // The companion's temporary database and the sky preview's private database are deleted (the preview
  // service itself stays, answering no preview sun).
  void releaseScratchDatabases();

 private:
  void lightingUnitsChanged();

  bool lightListShownBeforeCleanScreen_ = false;
  bool sunPropertiesShownBeforeCleanScreen_ = false;
};

// 1 with the physical intensities of the drawing's non-distant illuminance lights converted from
// `oldUnits` to `newUnits` (1 foot-candles, 2 lux; 0 has no units and converts as its neighbour
// never does), 0 without a database or its light ids.
int ConvertLightIntensities(int oldUnits, int newUnits, NyDbDatabase* database);
bool HasDistantLights(NyDbDatabase* database);
// Asks whether photometric distant lights may stay; LIGHTINGUNITS goes back to 0 unless 1002.
void ShowPhotometricDistantLightsDialog();
