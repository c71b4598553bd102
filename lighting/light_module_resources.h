#pragma once
// The module's resource library for the lighting windows.
#include "hostapi/win/types.h"

HINSTANCE lightModuleResources();
