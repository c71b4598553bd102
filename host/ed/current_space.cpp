#include "hostapi/ed/current_space.h"

#include "hostapi/db/database.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/viewport_display.h"

NyDbObjectId nyedCurrentSpaceId(const NyDbDatabase* database) {
  if (database == nullptr) {
    return {};
  }
  NyVariableValue viewport;
  const bool paperSpace = nyedGetVarValue(L"CVPORT", viewport) == 5100 &&
                          std::holds_alternative<short>(viewport) && std::get<short>(viewport) == 1;
  return paperSpace ? database->paperSpaceId() : database->modelSpaceId();
}

NyDbObjectId nyedActiveViewportId() {
  NyVariableValue viewport;
  if (nyedGetVarValue(L"CVPORT", viewport) != 5100 || !std::holds_alternative<short>(viewport)) return {};
  return nygsViewportId(std::get<short>(viewport));
}
