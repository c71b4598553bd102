#pragma once
// The four public mapper gizmos that the host's gizmo manager makes by class id.
#include "hostapi/ed/gizmo_service.h"

class NyGzMaterialMapper : public NyGzGizmo {
 public:
  static NyRxClass*& runtimeClass();
  NyRxClass* isA() const override { return runtimeClass(); }
};

#define NY_DECLARE_MAPPER_GIZMO(CLASS)                                  \
  class CLASS : public NyGzMaterialMapper {                             \
   public:                                                              \
    static NyRxClass*& runtimeClass();                                  \
    NyRxClass* isA() const override { return runtimeClass(); }         \
    class Factory : public NyGzClassFactory {                           \
     public:                                                            \
      NyRxObject* createGizmo() override { return new CLASS(); }        \
      static Factory& instance();                                       \
    };                                                                  \
  }

NY_DECLARE_MAPPER_GIZMO(NyGzPlanar);
NY_DECLARE_MAPPER_GIZMO(NyGzBox);
NY_DECLARE_MAPPER_GIZMO(NyGzSpherical);
NY_DECLARE_MAPPER_GIZMO(NyGzCylindrical);

#undef NY_DECLARE_MAPPER_GIZMO
