#include "exchange/migration_run_state.h"

#include "core/static_resource_library.h"

namespace {

// Built while the module is mapped, so that the texts live as long as the module.
MigrationRunState runState;

}  // namespace

void MigrationRunState::startRun() {
  libraryPath.clear();
  library = nullptr;
  convertedCount = 0;
}

void MigrationRunState::loadTexts() {
  if (!libraryBaseName.empty() && !fallbackGroupName.empty() && !resultFormat.empty()) return;
  ResourceLibrary& resources = staticResourceLibrary();
  libraryBaseName = resources.loadResourceString(41109);
  fallbackGroupName = resources.loadResourceString(41108);
  resultFormat = resources.loadResourceString(41110);
}

MigrationRunState& migrationRunState() {
  return runState;
}

void resetMigrationRunState() {
  runState = MigrationRunState();
}
