#pragma once
// The host's view tools, reached through its service: the module that offers them is loaded when the
// service is missing, and their functions are found by name.
#include "hostapi/vmtools/view_tools.h"

// True when the service is there, loading "NyVMTools.oxm" first when it is not.
bool ensureViewTools();
// The view tools' function of that name, null when the service or the function is missing.
void* viewToolsSymbol(const wchar_t* name);

template <typename Function>
Function viewToolsFunction(const wchar_t* name) {
  return reinterpret_cast<Function>(viewToolsSymbol(name));
}
