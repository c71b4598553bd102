/*
 * Names the library while static objects are constructed; staticResourceLibrary then hands out
 * that one shared object.
 */
#include "core/static_resource_library.h"

#include "core/module_lifecycle.h"

namespace {

struct StaticHolder {
  StaticHolder() { library.setResourceLibraryName(kResourceLibraryName); }
  ResourceLibrary library;
};

StaticHolder theHolder;

}  // namespace

ResourceLibrary& staticResourceLibrary() { return theHolder.library; }
