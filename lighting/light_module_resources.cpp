/*
 * Takes the library from the application object when there is one and from the static library
 * otherwise.
 */
#include "lighting/light_module_resources.h"

#include "core/dovrane.h"
#include "core/static_resource_library.h"

HINSTANCE lightModuleResources() {
  if (Dovrane* app = dovraneApp()) return app->resourceLibrary().getResourceLibrary();
  return staticResourceLibrary().getResourceLibrary();
}
