#include "core/host_helpers.h"

#include "hostapi/db/database.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"

int getIntSysVar(const wchar_t* name) {
  NyVariableValue value;
  if (nyedGetVarValue(name, value) != RTNORM) {
    return -1;
  }
  if (const short* s = std::get_if<short>(&value)) {
    return *s;
  }
  if (const int* i = std::get_if<int>(&value)) {
    return *i;
  }
  if (const double* d = std::get_if<double>(&value)) {
    return static_cast<int>(*d);
  }
  return -1;
}

bool isActiveDocumentWorkingDatabase() {
  NyApDocument* active = nyDocManagerPtr()->mdiActiveDocument();
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  return active != nullptr && working != nullptr && active->database() == working;
}
