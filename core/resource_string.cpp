#include "core/resource_string.h"

// Provisional until the application object and its resource library land.
std::wstring resourceString(unsigned /*id*/) { return {}; }
