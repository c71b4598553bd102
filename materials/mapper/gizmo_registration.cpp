/*
 * Makes the four mapper gizmos known to the host and takes them away again. Loading defines the
 * runtime classes, parent first, and then hands one factory per class id to the gizmo service.
 * Unloading runs the other way round: factories go first, then the derived classes, then their
 * parent. Both directions do nothing without a service.
 */
#include "materials/mapper/gizmo_registration.h"

#include "core/resource_string.h"
#include "core/runtime_class_registration.h"
#include "materials/mapper/mapper_gizmos.h"
#include "materials/mapper/mapper_string_ids.h"

namespace {

RuntimeClassDefinition gizmoClass(const wchar_t* name, const wchar_t* parent) {
  return {name, parent, 0, 0, 0, nullptr, nullptr, nullptr};
}

void registerFactory(NyGzService* service, const wchar_t* classId, NyGzClassFactory& factory,
                     unsigned failureId) {
  // The message is loaded before the attempt, so it is at hand when registration fails.
  const std::wstring failure = resourceString(failureId);
  if (service->registerClass(classId, &factory) != 0) {
    // The text is passed as an argument, not as the format, so a percent sign in it is printed as
    // it stands.
    nyrx_abort(L"%s", failure.c_str());
  }
}

}  // namespace

void RegisterMaterialMapperGizmos() {
  NyGzService* service = NyGzService::getService();
  if (service == nullptr) {
    return;
  }
  // This class comes first because the four below name it as their parent.
  ensureRuntimeClass(NyGzMaterialMapper::runtimeClass(), gizmoClass(L"NyGzMaterialMapper", L"NyGzGizmo"));
  ensureRuntimeClass(NyGzPlanar::runtimeClass(), gizmoClass(L"NyGzPlanar", L"NyGzMaterialMapper"));
  ensureRuntimeClass(NyGzBox::runtimeClass(), gizmoClass(L"NyGzBox", L"NyGzMaterialMapper"));
  ensureRuntimeClass(NyGzSpherical::runtimeClass(), gizmoClass(L"NyGzSpherical", L"NyGzMaterialMapper"));
  ensureRuntimeClass(NyGzCylindrical::runtimeClass(), gizmoClass(L"NyGzCylindrical", L"NyGzMaterialMapper"));
  registerFactory(service, kPlanarGizmoId, NyGzPlanar::Factory::instance(), kStrPlanarFactoryFailed);
  registerFactory(service, kBoxGizmoId, NyGzBox::Factory::instance(), kStrBoxFactoryFailed);
  registerFactory(service, kSphericalGizmoId, NyGzSpherical::Factory::instance(), kStrSphericalFactoryFailed);
  registerFactory(service, kCylindricalGizmoId, NyGzCylindrical::Factory::instance(),
                  kStrCylindricalFactoryFailed);
}

void UnregisterMaterialMapperGizmos() {
  NyGzService* service = NyGzService::getService();
  if (service == nullptr) {
    return;
  }
  // The factories leave the service before the classes they belong to are deleted.
  for (const wchar_t* classId : {kPlanarGizmoId, kBoxGizmoId, kSphericalGizmoId, kCylindricalGizmoId}) {
    service->unregisterClass(classId);
  }
  // Derived classes go before NyGzMaterialMapper, so no class is left whose parent is already
  // gone.
  deleteRuntimeClass(NyGzCylindrical::runtimeClass(), L"NyGzCylindrical");
  deleteRuntimeClass(NyGzSpherical::runtimeClass(), L"NyGzSpherical");
  deleteRuntimeClass(NyGzBox::runtimeClass(), L"NyGzBox");
  deleteRuntimeClass(NyGzPlanar::runtimeClass(), L"NyGzPlanar");
  deleteRuntimeClass(NyGzMaterialMapper::runtimeClass(), L"NyGzMaterialMapper");
}
