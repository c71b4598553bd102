/*
 * Takes text from the application object's library, or from the static library while no
 * application object exists.
 */
#include "core/resource_string.h"

#include "core/dovrane.h"
#include "core/static_resource_library.h"

std::wstring resourceString(unsigned id) {
  if (Dovrane* app = dovraneApp()) {
    return app->resourceLibrary().loadResourceString(id);
  }
  return staticResourceLibrary().loadResourceString(id);
}
