/*
 * Reads host state for callers that want a plain number or a yes or no, folding every failure into
 * -1 or false. A variable whose real value is -1 therefore looks the same as one that could not be
 * read.
 */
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
    // Truncation is defined only for reals whose integer part fits; NaN fails both tests.
    const bool fits = *d > -2147483649.0 && *d < 2147483648.0;
    // For example, 2.9 gives 2, -2.9 gives -2, 2147483647.5 gives 2147483647, and 2147483648.0
    // gives -1.
    return fits ? static_cast<int>(*d) : -1;
  }
  return -1;
}

bool isActiveDocumentWorkingDatabase() {
  NyApDocument* active = nyDocManagerPtr()->mdiActiveDocument();
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  return active != nullptr && working != nullptr && active->database() == working;
}
