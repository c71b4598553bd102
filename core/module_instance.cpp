/*
 * Keeps one instance handle, which is null until setModuleInstance stores one.
 */
#include "core/module_instance.h"

namespace {
HINSTANCE theInstance = nullptr;
}  // namespace

HINSTANCE moduleInstance() { return theInstance; }

void setModuleInstance(HINSTANCE instance) { theInstance = instance; }
