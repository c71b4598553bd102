/*
 * Creates and deletes runtime classes, checking the caller's kept pointer against the host's class
 * of the same name.
 */
#include "core/runtime_class_registration.h"

NyRxClass* ensureRuntimeClass(NyRxClass*& kept, const RuntimeClassDefinition& definition) {
  NyRxClass* registered = nyrxFindClass(definition.name);
  if (kept != nullptr && registered != nullptr) {
    if (kept != registered) {
      nyrx_abort(L"Class mismatch");
    }
    return kept;
  }
  kept = newNyRxClass(definition.name, definition.parentName, definition.dwgVersion, definition.maintenanceVersion,
                      definition.proxyFlags, definition.constructor, definition.dxfName, definition.appName);
  return kept;
}

void deleteRuntimeClass(NyRxClass*& kept, const wchar_t* name) {
  NyRxClass* target = kept != nullptr ? kept : nyrxFindClass(name);
  // Deletes only when the host's entry under that name is this very object, so another class
  // registered under the same name is left alone.
  if (target != nullptr && nyrxFindClass(target->name()) == target) {
    deleteNyRxClass(target);
  }
  kept = nullptr;
}
