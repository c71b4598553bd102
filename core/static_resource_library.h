#pragma once
// The second holder of the module's resource library: built while the module is mapped and freed at
// process detach, for the parts that work with the library outside the application object.
#include "core/resource_library.h"

ResourceLibrary& staticResourceLibrary();
