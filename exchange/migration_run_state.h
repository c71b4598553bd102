#pragma once
// What the migration of legacy material tools keeps for the module's life: its three texts, loaded
// from the resource library on first need, and the library, its path and the count of the run.
#include <string>

namespace torvelin::platform::assets {
class AssetLibrary;
}

struct MigrationRunState {
  std::wstring libraryBaseName;    // string 41109
  std::wstring fallbackGroupName;  // string 41108, for palettes without a name
  std::wstring resultFormat;       // string 41110, one integer: the count
  std::wstring libraryPath;
  torvelin::platform::assets::AssetLibrary* library = nullptr;
  int convertedCount = 0;

  // A new run: no library yet, nothing converted.
  void startRun();
  // Loads the three texts when any of them is empty.
  void loadTexts();
};

MigrationRunState& migrationRunState();
// Forgets the texts and the last run, as a fresh module has them (tests change the resources).
void resetMigrationRunState();
