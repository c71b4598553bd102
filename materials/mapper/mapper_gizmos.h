#pragma once
// The four public mapper gizmos that the host's gizmo manager makes by class id. Each is a thin
// object that owns one implementation and forwards its drawing, hover, input points and resets to it.
#include <memory>

#include "hostapi/ed/gizmo_service.h"

class NyGzMaterialMapperImp;

class NyGzMaterialMapper : public NyGzGizmo {
 public:
  static NyRxClass*& runtimeClass();
  NyRxClass* isA() const override { return runtimeClass(); }
  // Whether the object is one of the mapper gizmos (their class registered at load).
  static NyGzMaterialMapper* cast(const NyRxObject* object);

  // Null for a kind whose shape this build does not have.
  virtual NyGzMaterialMapperImp* implementation() const = 0;

  bool onHandleEvent(long subentId, unsigned flags, bool reset) override;
  bool subWorldDraw() override;
  void subViewportDraw(NyGiViewportDraw* draw) override;
  int inputPointFilter(const NyGzInputPoint& input) override;
  int deactivate() override;
  void resetState() override;
  void resetStateAndRedraw() override;
  void resetShape() override;
  void refresh() override;
  void cancelHover() override;
};

#define NY_DECLARE_MAPPER_GIZMO(CLASS)                                            \
  class CLASS : public NyGzMaterialMapper {                                       \
   public:                                                                        \
    CLASS();                                                                      \
    ~CLASS() override;                                                            \
    static NyRxClass*& runtimeClass();                                            \
    NyRxClass* isA() const override { return runtimeClass(); }                    \
    const wchar_t* classId() const override;                                      \
    NyGzMaterialMapperImp* implementation() const override { return imp_.get(); } \
    class Factory : public NyGzClassFactory {                                     \
     public:                                                                      \
      NyRxObject* createGizmo() override { return new CLASS(); }                  \
      static Factory& instance();                                                 \
    };                                                                            \
                                                                                  \
   private:                                                                       \
    std::unique_ptr<NyGzMaterialMapperImp> imp_;                                  \
  }

NY_DECLARE_MAPPER_GIZMO(NyGzPlanar);
NY_DECLARE_MAPPER_GIZMO(NyGzBox);
NY_DECLARE_MAPPER_GIZMO(NyGzSpherical);
NY_DECLARE_MAPPER_GIZMO(NyGzCylindrical);

#undef NY_DECLARE_MAPPER_GIZMO
