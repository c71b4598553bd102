#pragma once
// The module's resource library as the lighting windows and properties load it.
#include <string>

#include "hostapi/win/types.h"

// Loaded on first use; null when it cannot be.
HINSTANCE lightingResources();
// The text of a string id of the resource library.
std::wstring lightingString(unsigned id);
