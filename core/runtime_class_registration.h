#pragma once
// Registers one of the module's runtime classes, keeping its class object in a module variable.
#include "hostapi/rx/rx_class.h"

struct RuntimeClassDefinition {
  const wchar_t* name;
  const wchar_t* parentName;
  int dwgVersion;
  int maintenanceVersion;
  int proxyFlags;
  NyRxPseudoConstructor constructor;
  const wchar_t* dxfName;
  const wchar_t* appName;
};

// When `kept` is set and the host has a class of that name, the two must be the same object (the
// host aborts with "Class mismatch" otherwise); when `kept` is null or the host has no such class, a
// new class is made and kept.
NyRxClass* ensureRuntimeClass(NyRxClass*& kept, const RuntimeClassDefinition& definition);

// Deletes the kept class (looked up by name when `kept` is null) and clears the variable.
void deleteRuntimeClass(NyRxClass*& kept, const wchar_t* name);
