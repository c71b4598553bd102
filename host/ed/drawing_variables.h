#pragma once
// Variables whose value is a setting of the working drawing rather than a value of their own.
#include "hostapi/ed/system_variables.h"

namespace Korb {

// Puts the value into the working drawing when the variable is one of these; false (nothing
// changes) for a value the drawing cannot take. Other variables: true.
bool applyDrawingVariable(const wchar_t* name, const NyVariableValue& value);
// The value of a variable that reads the working drawing's state (PERSPECTIVE: the current
// viewport's projection); false for other variables, whose own value stands.
bool currentDrawingValue(const wchar_t* name, NyVariableValue& value);
// After the variable's reactors heard of its change: TILEMODE tells the editor's reactors that the
// layout switched.
void drawingVariableChanged(const wchar_t* name);

}  // namespace Korb
