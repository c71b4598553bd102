/*
 * Sets LIGHTLISTSTATE to 1 for any nonzero argument and to 0 otherwise, if the variable exists.
 */
#include "hostapi/ed/light_list_state.h"

#include "hostapi/ed/system_variables.h"

void LightListSetState(int shown) {
  if (NyRxVariable* variable = NyRxVariablesDictionary::get()->getVariable(L"LIGHTLISTSTATE")) {
    variable->restoreValue(static_cast<short>(shown != 0 ? 1 : 0));
  }
}
