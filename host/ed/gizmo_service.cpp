/*
 * Keeps gizmo factories by class id, creates gizmos and holds one manager per document. A manager
 * passes a request to the registered service, which tries the two built-in gizmos before the
 * factories; the manager then owns the result until end() or its own destruction. The built-in
 * gizmos draw handles of a constant pixel size and give each a selection marker, by which a picked
 * spot can be traced to its handle. Registering, editing and the wireframe override also leave
 * entries in the event log.
 */
#include "hostapi/ed/gizmo_service.h"

#include <cmath>
#include <map>
#include <numbers>

#include "host/ed/gizmo_managers.h"
#include "host/testkit/event_log.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/rx/rx_dictionary.h"

NYRX_DEFINE_MEMBERS(NyGiDrawable, NyRxObject)
NYRX_DEFINE_MEMBERS(NyGzGizmo, NyGiDrawable)
NYRX_DEFINE_MEMBERS(NyGzClassFactory, NyRxObject)
NYRX_DEFINE_MEMBERS(NyGzService, NyRxObject)
NYRX_DEFINE_MEMBERS(NyGzMove, NyGzGizmo)
NYRX_DEFINE_MEMBERS(NyGzRotate, NyGzGizmo)

bool NyGzGizmo::onHandleEvent(long /*subentId*/, unsigned /*flags*/, bool /*reset*/) {
  return false;
}

int NyGzGizmo::inputPointFilter(const NyGzInputPoint& /*input*/) {
  ++inputPointCount_;
  return 0;
}

// Erasing some other object leaves the model alone; erasing the model itself clears the pointer,
// so that it is not used afterwards.
void NyGzGizmo::onErased(NyRxObject* model) {
  if (model_ == model) model_ = nullptr;
}

NyGzService* NyGzService::getService() {
  return NyGzService::cast(nyrxSysRegistry()->at(NYGZ_SERVICE_OBJ));
}

// Returns 0 when added, 3 for a missing id or factory and 23 when the id is taken; emplace then
// keeps the first factory. The event is recorded before the outcome is known, so a refused
// duplicate is logged too.
int NyGzService::registerClass(const wchar_t* classId, NyGzClassFactory* factory) {
  if (classId == nullptr || *classId == 0 || factory == nullptr) {
    return 3;
  }
  Korb::Testkit::recordEvent(std::wstring(L"gizmo.register:") + classId);
  return factories_.emplace(classId, factory).second ? 0 : 23;
}

// Returns 22 for a null or unknown id. The factory object itself is not deleted, only its entry.
int NyGzService::unregisterClass(const wchar_t* classId) {
  if (classId != nullptr) {
    Korb::Testkit::recordEvent(std::wstring(L"gizmo.unregister:") + classId);
  }
  return (classId != nullptr && factories_.erase(classId) > 0) ? 0 : 22;
}

NyGzClassFactory* NyGzService::factory(const wchar_t* classId) const {
  if (classId == nullptr) {
    return nullptr;
  }
  auto it = factories_.find(classId);
  return it != factories_.end() ? it->second : nullptr;
}

// The caller owns the gizmo returned. Built-in ids are tested first, so a factory registered under
// one of them is not asked.
NyGzGizmo* NyGzService::createGizmo(const wchar_t* classId) const {
  if (classId == nullptr) return nullptr;
  // The host's own gizmos need no factory of a module.
  const std::wstring id = classId;
  if (id == NyGzMove::GizmoName) return new NyGzMove();
  if (id == NyGzRotate::GizmoName) return new NyGzRotate();
  NyGzClassFactory* made = factory(classId);
  if (made == nullptr) return nullptr;
  NyRxObject* object = made->createGizmo();
  NyGzGizmo* gizmo = NyGzGizmo::cast(object);
  // An object of another class would be lost here, as only the cast result is returned; deleting
  // null does nothing.
  if (gizmo == nullptr) delete object;
  return gizmo;
}

NyGzManager::NyGzManager() = default;
NyGzManager::~NyGzManager() = default;

// The manager takes ownership; the pointer returned is for use only and ends with the edit.
NyGzGizmo* NyGzManager::createGizmo(const wchar_t* classId) {
  NyGzService* service = NyGzService::getService();
  NyGzGizmo* gizmo = service != nullptr ? service->createGizmo(classId) : nullptr;
  if (gizmo != nullptr) gizmos_.emplace_back(gizmo);
  return gizmo;
}

void NyGzManager::begin() {
  editing_ = true;
  Korb::Testkit::recordEvent(L"gizmo.begin");
}

// Destroys the gizmos, so pointers obtained from createGizmo or gizmos() must not be used after
// this.
void NyGzManager::end() {
  editing_ = false;
  gizmos_.clear();
  Korb::Testkit::recordEvent(L"gizmo.end");
}

std::vector<NyGzGizmo*> NyGzManager::gizmos() const {
  std::vector<NyGzGizmo*> all;
  for (const auto& gizmo : gizmos_) all.push_back(gizmo.get());
  return all;
}

namespace {

std::map<NyApDocument*, std::unique_ptr<NyGzManager>>& managers() {
  static std::map<NyApDocument*, std::unique_ptr<NyGzManager>> instance;
  return instance;
}

// Handles keep a constant size on screen: this many pixels.
constexpr double kHandlePixels = 60.0;

// Converts the pixel size to world units at the given point. With 30 pixels per unit across and 20
// down, the larger counts: 60 / 30 = 2 units. Without a viewport or a positive scale the length is
// 1.
double handleLength(NyGiViewportDraw* draw, const NyGePoint3d& at) {
  const NyGiViewport* viewport = draw->viewport();
  if (viewport == nullptr) return 1.0;
  NyGePoint2d pixels;
  viewport->getNumPixelsInUnitSquare(at, pixels);
  const double most = std::max(pixels.x, pixels.y);
  return most > 0 ? kHandlePixels / most : 1.0;
}

bool canDraw(NyGiViewportDraw* draw) {
  return draw != nullptr && draw->geometry() != nullptr && draw->subEntityTraits() != nullptr;
}

void drawSquare(NyGiViewportDraw* draw, long marker, const NyGeVector3d& u, const NyGeVector3d& v,
                double size) {
  const NyGePoint3d o;
  // The square starts away from the origin and the axes: for a size of 2 it spans 0.4 to 0.8 along
  // both directions. The corners run round the outline in order.
  const double a = size * 0.2, b = size * 0.4;
  const NyGePoint3d corners[4] = {o + u * a + v * a, o + u * b + v * a, o + u * b + v * b, o + u * a + v * b};
  draw->subEntityTraits()->setSelectionMarker(marker);
  draw->geometry()->polygon(4, corners);
}

}  // namespace

// Null for a null document, or when there is no manager yet and none may be created.
NyGzManager* nygzManager(NyApDocument* document, bool createIfNone) {
  if (document == nullptr) return nullptr;
  auto& all = managers();
  auto found = all.find(document);
  if (found != all.end()) return found->second.get();
  if (!createIfNone) return nullptr;
  return all.emplace(document, std::make_unique<NyGzManager>()).first->second.get();
}

namespace Korb {

// Destroys the manager together with the gizmos it still holds; an unknown document changes
// nothing.
void releaseGizmoManager(NyApDocument* document) {
  managers().erase(document);
}

void resetGizmoManagers() {
  managers().clear();
}

}  // namespace Korb

// Drawn in the frame the caller pushed: its origin is the gizmo's base point.
void NyGzMove::subViewportDraw(NyGiViewportDraw* draw) {
  if (!canDraw(draw)) return;
  const double size = handleLength(draw, position());
  const NyGePoint3d o;
  const NyGeVector3d axes[3] = {NyGeVector3d::kXAxis(), NyGeVector3d::kYAxis(), NyGeVector3d::kZAxis()};
  // The squares below carry the sum of their two axes' markers: X and Y give 1 + 2 = 3, X and Z
  // give 5, Y and Z give 6.
  const long axisMarkers[3] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) {
    const NyGePoint3d arrow[2] = {o, o + axes[i] * size};
    draw->subEntityTraits()->setSelectionMarker(axisMarkers[i]);
    draw->geometry()->polyline(2, arrow);
  }
  drawSquare(draw, 3, axes[0], axes[1], size);
  drawSquare(draw, 5, axes[0], axes[2], size);
  drawSquare(draw, 6, axes[1], axes[2], size);
  // Back to no marker, so that whatever is drawn next is not taken for the last handle.
  draw->subEntityTraits()->setSelectionMarker(0);
}

void NyGzRotate::subViewportDraw(NyGiViewportDraw* draw) {
  if (!canDraw(draw)) return;
  const double size = handleLength(draw, position());
  const NyGePoint3d o;
  const NyGeVector3d normals[3] = {NyGeVector3d::kXAxis(), NyGeVector3d::kYAxis(), NyGeVector3d::kZAxis()};
  const long ringMarkers[3] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) {
    draw->subEntityTraits()->setSelectionMarker(ringMarkers[i]);
    draw->geometry()->circle(o, size, normals[i]);
  }
  // The eye's Z axis in world space points at the viewer, so the two circles drawn with it appear
  // face-on; without a viewport, world Z stands in.
  NyGeVector3d towardsViewer = NyGeVector3d::kZAxis();
  if (const NyGiViewport* viewport = draw->viewport()) {
    NyGeMatrix3d eyeToWorld;
    viewport->getEyeToWorldTransform(eyeToWorld);
    towardsViewer = eyeToWorld * NyGeVector3d::kZAxis();
  }
  draw->subEntityTraits()->setSelectionMarker(3);
  draw->geometry()->circle(o, size * 1.2, towardsViewer);
  draw->subEntityTraits()->setSelectionMarker(5);
  draw->geometry()->circle(o, size * 0.9, towardsViewer);
  // A very short line marks the centre: at a size of 60 pixels it is 3 pixels long.
  const NyGePoint3d centre[2] = {o, o + NyGeVector3d::kXAxis() * (size * 0.05)};
  draw->subEntityTraits()->setSelectionMarker(6);
  draw->geometry()->polyline(2, centre);
  draw->subEntityTraits()->setSelectionMarker(0);
}

namespace {
// Counts the live overrides, so nested ones log a single "on" at the first and a single "off" when
// the last is gone.
int wireframeOverrides = 0;
}

DisplayWireframeOverride::DisplayWireframeOverride() {
  if (wireframeOverrides++ == 0) Korb::Testkit::recordEvent(L"gs.wireframe:on");
}

DisplayWireframeOverride::~DisplayWireframeOverride() {
  if (--wireframeOverrides == 0) Korb::Testkit::recordEvent(L"gs.wireframe:off");
}

int DisplayWireframeOverride::activeCount() {
  return wireframeOverrides;
}
