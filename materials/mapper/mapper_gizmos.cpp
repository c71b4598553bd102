#include "materials/mapper/mapper_gizmos.h"

NyRxClass*& NyGzMaterialMapper::runtimeClass() {
  static NyRxClass* kept = nullptr;
  return kept;
}

#define NY_DEFINE_MAPPER_GIZMO(CLASS)             \
  NyRxClass*& CLASS::runtimeClass() {             \
    static NyRxClass* kept = nullptr;             \
    return kept;                                  \
  }                                               \
  CLASS::Factory& CLASS::Factory::instance() {    \
    static Factory factory;                       \
    return factory;                               \
  }

NY_DEFINE_MAPPER_GIZMO(NyGzPlanar)
NY_DEFINE_MAPPER_GIZMO(NyGzBox)
NY_DEFINE_MAPPER_GIZMO(NyGzSpherical)
NY_DEFINE_MAPPER_GIZMO(NyGzCylindrical)
