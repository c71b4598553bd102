/*
 * Picks the application's library, or the static one without an application; lightingString leaves
 * the lookup to resourceString and passes no handle.
 */
#include "lighting/lighting_resources.h"

#include "core/dovrane.h"
#include "core/resource_string.h"
#include "core/static_resource_library.h"

HINSTANCE lightingResources() {
  if (Dovrane* app = dovraneApp()) return app->resourceLibrary().getResourceLibrary();
  return staticResourceLibrary().getResourceLibrary();
}

std::wstring lightingString(unsigned id) {
  return resourceString(id);
}
