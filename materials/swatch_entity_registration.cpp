/*
 * Registers the swatch entity class and its property filter extension with the host's runtime
 * class system, and removes them again. Both functions share the two static class pointers, which
 * registration fills through ensureRuntimeClass. The order matters: the classes and hierarchy must
 * exist before the extension is created and attached, and the extension must be gone before the
 * classes are deleted.
 */
#include "materials/swatch_entity_registration.h"

#include "core/runtime_class_registration.h"
#include "hostapi/db/property_filter_pe.h"
#include "materials/swatch_geometry.h"

namespace {

// The application name as the class has always been registered with it: the macro's own text.
constexpr const wchar_t* kSwatchApplicationName = L"_T( \"NyMaterialManager\")";

NyRxClass* swatchEntityClass = nullptr;
NyRxClass* swatchCustomizationClass = nullptr;

// Falls back to a lookup by name, so the class is found even while the static pointer is null.
NyRxClass* entityClass() {
  return swatchEntityClass != nullptr ? swatchEntityClass : nyrxFindClass(kSwatchEntityClass);
}

}  // namespace

void registerSwatchEntityClasses() {
  CNyDbMtlSwatchGeometry::setRuntimeClass(ensureRuntimeClass(
      swatchEntityClass, RuntimeClassDefinition{kSwatchEntityClass, L"NyDbEntity", 33, 301, 0, CNyDbMtlSwatchGeometry::pseudoConstructor,
                          L"CNYDBMTLSWATCHGEOMETRY", kSwatchApplicationName}));
  NyDbMtlSwatchGeometryCustomizationPE::setRuntimeClass(ensureRuntimeClass(
      swatchCustomizationClass, RuntimeClassDefinition{kSwatchCustomizationClass, L"NyDbPropertyFilterCustomizationPE", 0, 0, 27,
                                 NyDbMtlSwatchGeometryCustomizationPE::pseudoConstructor, nullptr, nullptr}));
  nyrxBuildClassHierarchy();
  if (NyRxClass* entity = entityClass()) {
    // addX hands back the extension it displaces. Deleting that one keeps a repeated registration
    // from leaking an object.
    NyRxObject* replaced =
        entity->addX(NyDbPropertyFilterCustomizationPE::desc(), new NyDbMtlSwatchGeometryCustomizationPE());
    delete replaced;
  }
}

void unregisterSwatchEntityClasses() {
  if (NyRxClass* entity = entityClass()) {
    delete entity->delX(NyDbPropertyFilterCustomizationPE::desc());
  }
  deleteRuntimeClass(swatchEntityClass, kSwatchEntityClass);
  deleteRuntimeClass(swatchCustomizationClass, kSwatchCustomizationClass);
  // The C++ classes keep their own pointers to the runtime classes, so these are cleared too and
  // do not dangle after the deletion.
  CNyDbMtlSwatchGeometry::setRuntimeClass(nullptr);
  NyDbMtlSwatchGeometryCustomizationPE::setRuntimeClass(nullptr);
}
