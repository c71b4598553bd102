/*
 * Host callbacks on a public mapper gizmo are passed to the implementation object it owns, fetched
 * on each call through the virtual implementation(). When that is null the call falls back to
 * doing nothing, or to answering false or 0. The input point filter also runs the base class's
 * filter afterwards. Resets clear the interaction state through the implementation before asking
 * for a redraw. The macro at the end gives the four concrete classes their constructor, class
 * slot, id and factory.
 */
#include "materials/mapper/mapper_gizmos.h"

#include "hostapi/rx/rx_class.h"
#include "materials/mapper/box_gizmo.h"
#include "materials/mapper/cylindrical_gizmo.h"
#include "materials/mapper/gizmo_registration.h"
#include "materials/mapper/mapper_gizmo_imp.h"
#include "materials/mapper/planar_gizmo.h"
#include "materials/mapper/spherical_gizmo.h"

// The slot is handed out by reference so that it can be filled from outside; while it is null,
// cast answers null for every object.
NyRxClass*& NyGzMaterialMapper::runtimeClass() {
  static NyRxClass* kept = nullptr;
  return kept;
}

NyGzMaterialMapper* NyGzMaterialMapper::cast(const NyRxObject* object) {
  NyRxClass* mapperClass = runtimeClass();
  if (object == nullptr || mapperClass == nullptr || !object->isKindOf(mapperClass)) return nullptr;
  return const_cast<NyGzMaterialMapper*>(static_cast<const NyGzMaterialMapper*>(object));
}

bool NyGzMaterialMapper::onHandleEvent(long subentId, unsigned flags, bool reset) {
  NyGzMaterialMapperImp* imp = implementation();
  return imp != nullptr && imp->onHandleEvent(subentId, flags, reset);
}

bool NyGzMaterialMapper::subWorldDraw() {
  NyGzMaterialMapperImp* imp = implementation();
  return imp != nullptr && imp->worldDraw();
}

void NyGzMaterialMapper::subViewportDraw(NyGiViewportDraw* draw) {
  if (NyGzMaterialMapperImp* imp = implementation()) imp->draw(draw);
}

int NyGzMaterialMapper::inputPointFilter(const NyGzInputPoint& input) {
  if (NyGzMaterialMapperImp* imp = implementation()) imp->filterInputPoint(input);
  // The base filter runs after the drag step, and its result alone is returned.
  return NyGzGizmo::inputPointFilter(input);
}

int NyGzMaterialMapper::deactivate() {
  NyGzMaterialMapperImp* imp = implementation();
  return imp != nullptr ? imp->deactivate() : 0;
}

void NyGzMaterialMapper::resetState() {
  if (NyGzMaterialMapperImp* imp = implementation()) imp->resetState();
}

void NyGzMaterialMapper::resetStateAndRedraw() {
  resetState();
  redraw();
}

void NyGzMaterialMapper::resetShape() {
  // The fitted shape goes in first, so that a drag ended by the reset commits it.
  if (NyGzMaterialMapperImp* imp = implementation()) imp->resetToFitted();
  resetState();
  redraw();
}

void NyGzMaterialMapper::refresh() {
  resetState();
  redraw();
}

// Unlike refresh, this asks for no redraw itself.
void NyGzMaterialMapper::cancelHover() {
  resetState();
}

// The implementation is built from `this` before imp_ holds it, so its constructor must not reach
// back through implementation(). The destructor is defined here because deleting through
// unique_ptr needs the complete type, which the header only forward-declares.
#define NY_DEFINE_MAPPER_GIZMO(CLASS, CLASS_ID, MAKE_IMP) \
  CLASS::CLASS() : imp_(MAKE_IMP) {}                      \
  CLASS::~CLASS() = default;                              \
  NyRxClass*& CLASS::runtimeClass() {                     \
    static NyRxClass* kept = nullptr;                     \
    return kept;                                          \
  }                                                       \
  const wchar_t* CLASS::classId() const {                 \
    return CLASS_ID;                                      \
  }                                                       \
  CLASS::Factory& CLASS::Factory::instance() {            \
    static Factory factory;                               \
    return factory;                                       \
  }

NY_DEFINE_MAPPER_GIZMO(NyGzPlanar, kPlanarGizmoId, new NyGzPlanarImp(this))
NY_DEFINE_MAPPER_GIZMO(NyGzBox, kBoxGizmoId, new NyGzBoxImp(this))
NY_DEFINE_MAPPER_GIZMO(NyGzSpherical, kSphericalGizmoId, new NyGzSphericalImp(this))
NY_DEFINE_MAPPER_GIZMO(NyGzCylindrical, kCylindricalGizmoId, new NyGzCylindricalImp(this))
