/*
 * Derives the current space and the active viewport from CVPORT, with 0 standing for a value that
 * could not be read as a short.
 */
#include "hostapi/ed/current_space.h"

#include "hostapi/db/database.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/viewport_display.h"

int nyedCurrentViewportNumber() {
  NyVariableValue viewport;
  if (nyedGetVarValue(L"CVPORT", viewport) != 5100 || !std::holds_alternative<short>(viewport)) return 0;
  return std::get<short>(viewport);
}

NyDbObjectId nyedCurrentSpaceId(const NyDbDatabase* database) {
  if (database == nullptr) {
    return {};
  }
  // Only viewport 1 selects paper space; the fallback 0 therefore gives model space.
  return nyedCurrentViewportNumber() == 1 ? database->paperSpaceId() : database->modelSpaceId();
}

NyDbObjectId nyedActiveViewportId() {
  const int viewport = nyedCurrentViewportNumber();
  return viewport != 0 ? nygsViewportId(viewport) : NyDbObjectId();
}
