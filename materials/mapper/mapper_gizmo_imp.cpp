/*
 * Runs a mapper gizmo: it turns pointer events into states, drags into a changed shape, and the
 * shape into drawing and mapping. A drag is measured from the saved shape and written to the
 * current one, so successive pointer moves do not add up. drawFrame stores the view and grip size
 * that later input and grip drawing rely on. A Move or Rotate sub-gizmo exists only while an edit
 * mode is set, and its handles drive the whole shape. Grips go to dragGrip instead.
 */
#include "materials/mapper/mapper_gizmo_imp.h"

#include <cmath>
#include <numbers>

#include "hostapi/ed/document.h"
#include "materials/mapper/gizmo_projection.h"
#include "materials/mapper/gizmo_states.h"
#include "materials/mapper/mapper_gizmos.h"
#include "materials/mapper/mapper_state.h"
#include "materials/mapper/mapping_writer.h"

namespace {

constexpr double kGripPixels = 25.0;
constexpr unsigned short kGripOutlineColorIndex = 251;

bool isHandle(long id) {
  return id >= kFirstHandleId && id <= kLastHandleId;
}

// Builds the rotation from its three column vectors, the images of the x, y and z axes, and wraps
// it in two translations so that the pivot stays fixed. About z by 90 degrees, the x column
// becomes (0, 1, 0).
NyGeMatrix3d rotationAbout(const NyGePoint3d& pivot, const NyGeVector3d& axis, double angle) {
  const NyGeVector3d k = axis.normal();
  const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  NyGeMatrix3d r =
      NyGeMatrix3d::alignCoordSys({}, {t * k.x * k.x + c, t * k.x * k.y + s * k.z, t * k.x * k.z - s * k.y},
                                  {t * k.x * k.y - s * k.z, t * k.y * k.y + c, t * k.y * k.z + s * k.x},
                                  {t * k.x * k.z + s * k.y, t * k.y * k.z - s * k.x, t * k.z * k.z + c});
  const NyGeVector3d toPivot = pivot - NyGePoint3d::kOrigin();
  return NyGeMatrix3d::translation(toPivot) * r * NyGeMatrix3d::translation(-toPivot);
}

// The angle from a to b about the reference axis, in [0, 2 pi).
double angleTo(const NyGeVector3d& a, const NyGeVector3d& b, const NyGeVector3d& reference) {
  // The cross product gives the sine part with its sign about the reference, the dot product the
  // cosine part, so neither vector needs unit length. From x to -y about z, atan2 gives -pi/2,
  // which is returned as 3 pi/2.
  const double angle = std::atan2(a.crossProduct(b).dotProduct(reference.normal()), a.dotProduct(b));
  return angle < 0 ? angle + 2 * std::numbers::pi : angle;
}

double coordinate(const NyGePoint3d& p, int axis) {
  return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
}
double coordinate(const NyGeVector3d& v, int axis) {
  return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

}  // namespace

NyGzMaterialMapperImp::NyGzMaterialMapperImp(NyGzMaterialMapper* owner)
    : state_(&GzMatInitialState::instance()), owner_(owner) {}

NyGzMaterialMapperImp::~NyGzMaterialMapperImp() = default;

void NyGzMaterialMapperImp::redrawOwner() const {
  if (owner_ != nullptr) owner_->redraw();
}

// Returns whether the gizmo took the event. The order of the tests matters: a press is handled
// before the drag lock, since otherwise the press that ends a drag would be swallowed by it.
bool NyGzMaterialMapperImp::onHandleEvent(long id, unsigned flags, bool reset) {
  if (id == 0 || (flags & kNyGzIgnoredEvent) != 0) return false;
  if ((flags & kNyGzButtonEvent) != 0) {
    state_->onButton(*this);
    redrawOwner();
    return true;
  }
  // The dragged id stays locked while a drag runs.
  if (state_ == &GzMatGizmoHotState::instance() || state_ == &GzMatGripHotState::instance()) return true;
  if (reset) {
    state_->onLeft(*this);
    redrawOwner();
    return false;
  }
  if (isHandle(id)) {
    if (subGizmo_ != nullptr) subGizmo_->onHandleEvent(id, flags, false);
    // The id is stored before the state hears of it, so the redraw on entering the hover state
    // already has the new one.
    hotId_ = id;
    state_->onOverHandle(*this);
    redrawOwner();
    return true;
  }
  if (id > kNoHotId) {
    state_->onOverGrip(*this);
    hotId_ = id;
    redrawOwner();
    return true;
  }
  return false;
}

// Acts only while a drag runs. The view is the one stored by the last drawFrame; in perspective it
// is taken from the dragged point to the camera, as it differs from point to point.
void NyGzMaterialMapperImp::filterInputPoint(const NyGzInputPoint& input) {
  const bool gizmoHot = state_ == &GzMatGizmoHotState::instance();
  const bool gripHot = state_ == &GzMatGripHotState::instance();
  if (!input.dragging || !(gizmoHot || gripHot)) return;
  const NyGePoint3d& p = input.point;
  const NyGeVector3d view = perspective_ ? cameraPosition_ - p : viewDirection_;
  if (hotId_ == kNoHotId) return;
  GizmoBaseShape& saved = savedShape();
  const NyGeVector3d axes[3] = {saved.xAxis, saved.yAxis, saved.zAxis};
  if (isHandle(hotId_)) {
    if (subGizmo_ == nullptr || !gizmoHot) return;
    if (editMode_ == 1) {
      // The offset runs from the saved base point to the pointer, so it is the whole move since
      // the last commit and not a step.
      applyPreview(handleTranslation(hotId_, axes, p - saved.basePoint(), view));
    } else if (editMode_ == 2) {
      applyPreview(handleRotation(hotId_, axes, saved.basePoint(), p - saved.basePoint(), view));
    }
    return;
  }
  if (isGripId(hotId_) && gripHot) dragGrip(p - gripPoint(hotId_), view);
}

// Handles 1, 2 and 4 move along x, y and z; their sums 3, 5 and 6 move in the plane of the two
// axes. A single axis is reached by projecting onto a plane that holds it and then removing the
// plane's other axis. With world axes, a view along z and a delta of (3, 4, 5), the projection
// gives (3, 4, 0) and handle 1 keeps (3, 0, 0).
NyGeMatrix3d NyGzMaterialMapperImp::handleTranslation(long id, const NyGeVector3d axes[3],
                                                      const NyGeVector3d& delta,
                                                      const NyGeVector3d& view) const {
  if (delta.length() <= NyGeContext::gTol.equalVector) return {};
  const NyGeVector3d& x = axes[0];
  const NyGeVector3d& y = axes[1];
  const NyGeVector3d& z = axes[2];
  NyGeVector3d moved;
  switch (id) {
    case 1:
      moved = orthogonalOntoPlane(projectOntoPlane(delta, z, view), y);
      break;
    case 2:
      moved = orthogonalOntoPlane(projectOntoPlane(delta, z, view), x);
      break;
    case 4:
      moved = orthogonalOntoPlane(projectOntoPlane(delta, y, view), x);
      break;
    case 3:
      moved = projectOntoPlane(delta, z, view);
      break;
    case 5:
      moved = projectOntoPlane(delta, y, view);
      break;
    case 6:
      moved = projectOntoPlane(delta, x, view);
      break;
    default:
      return {};
  }
  return NyGeMatrix3d::translation(moved);
}

// The angle runs from a fixed axis of the saved shape to the pointer's direction from the pivot,
// not from where the press was made. For handle 4, a view along z and a delta of (0, 2, 7), the
// projected delta is (0, 2, 0), which lies 90 degrees from x.
NyGeMatrix3d NyGzMaterialMapperImp::handleRotation(long id, const NyGeVector3d axes[3],
                                                   const NyGePoint3d& pivot, const NyGeVector3d& delta,
                                                   const NyGeVector3d& view) const {
  NyGeVector3d axis, start;
  switch (id) {
    case 1:
      axis = axes[0], start = axes[1];
      break;
    case 2:
      axis = axes[1], start = axes[0];
      break;
    case 4:
      axis = axes[2], start = axes[0];
      break;
    default:
      return {};
  }
  NyGeVector3d s = start, d = delta;
  // When the view lies in the plane of rotation the vectors stay unprojected. With start square to
  // the axis, the part of delta along the axis drops out of both terms in angleTo.
  if (std::abs(view.normal().dotProduct(axis.normal())) > NyGeContext::gTol.equalVector) {
    s = projectOntoPlane(start, axis, view);
    d = projectOntoPlane(delta, axis, view);
  }
  // A zero vector has no direction to measure an angle from, as when the pointer is right on the
  // pivot.
  if (s.length() == 0 || d.length() == 0) return {};
  return rotationAbout(pivot, axis, angleTo(s, d, axis));
}

void NyGzMaterialMapperImp::applyPreview(const NyGeMatrix3d& transform) {
  if (subGizmo_ == nullptr) return;
  // The copy carries over what the transform does not touch, such as sizes, from the current
  // shape, while origin and axes are computed from the saved one.
  const std::unique_ptr<GizmoBaseShape> moved = currentShape().clone();
  transformSavedShape(*moved, transform);
  currentShape().assign(*moved);
  liveApply();
  redrawOwner();
}

// Writes to the target only what the edit mode may change: a rotation turns the axes and carries
// the origin around the pivot, while a move shifts the origin and leaves the axes alone.
void NyGzMaterialMapperImp::transformSavedShape(GizmoBaseShape& target, const NyGeMatrix3d& transform) {
  if (subGizmo_ == nullptr) return;
  const GizmoBaseShape& saved = savedShape();
  if (editMode_ == 2) {
    NyGeVector3d* axes[3] = {&target.xAxis, &target.yAxis, &target.zAxis};
    const NyGeVector3d from[3] = {saved.xAxis, saved.yAxis, saved.zAxis};
    for (int i = 0; i < 3; ++i) {
      // Normalizing keeps the axes at unit length. A zero vector is passed through because it has
      // no direction to normalize.
      const NyGeVector3d turned = transform * from[i];
      *axes[i] = turned.length() > 0 ? turned.normal() : turned;
    }
    target.origin = transform * saved.origin;
  } else if (editMode_ == 1) {
    target.origin = transform * saved.origin;
    moveToTouchObjects(target, transform);
  }
}

// A shape moved clear of the objects on an axis is brought back along the move until it touches
// them: one past their maximum starts at it, one below their minimum ends at it. The side is where
// the moved shape lies, whichever way the move went.
void NyGzMaterialMapperImp::moveToTouchObjects(GizmoBaseShape& target, const NyGeMatrix3d& transform) {
  NyDbExtents moved;
  if (target.extents(moved) != Korb::eOk) return;
  const NyGeVector3d t = transform.translationPart();
  const NyGePoint3d savedOrigin = savedShape().origin;
  for (int axis = 0; axis < 3; ++axis) {
    const double low = coordinate(moved.minPoint(), axis), high = coordinate(moved.maxPoint(), axis);
    const double objectsLow = coordinate(objectsExtents_.minPoint(), axis);
    const double objectsHigh = coordinate(objectsExtents_.maxPoint(), axis);
    // Both comparisons are strict, so a shape that just touches the objects is not clear of them.
    const bool above = objectsHigh < low, below = high < objectsLow;
    if (!above && !below) continue;
    const double along = coordinate(t, axis);
    // The move does not change this axis, so no fraction of it can bring the shape back, and the
    // division below would be by zero.
    if (along == 0) return;
    // Where the moved shape's low side would have to be: at the objects' maximum, or its high side
    // at their minimum; measured from where the shape's extents start when unmoved.
    const double width = high - low;
    // A pure translation shifts the extents by its own component, so subtracting it gives the
    // unmoved low side.
    const double savedLow = low - along;
    const double wantedLow = above ? objectsHigh : objectsLow - width;
    // The fraction of the move at which the shape touches. With objects from 0 to 10, a saved low
    // side of 3 and a move of 12, the shape would start at 15; s is 7/12 and it starts at 10. A
    // shape saved at 12 and moved by 3 gets s = -2/3 and is drawn back to 10. One saved at 20 and
    // moved by -3 gets 10/3 and is left alone.
    const double s = (wantedLow - savedLow) / along;
    // A shape that moves towards the objects and stays clear of them is never thrown past them.
    if (s > 1) continue;
    target.origin = savedOrigin + t * s;
  }
}

// Brings the edit mode in line with gizmoEditMode and leaves the shapes alone; nothing happens
// when the two already agree.
void NyGzMaterialMapperImp::resetToFitted() {
  setEditMode(static_cast<unsigned>(gizmoEditMode));
}

void NyGzMaterialMapperImp::resetState() {
  GzMatInitialState::makeCurrent(*this);
}

// Leaves the pointer in place, so the callers clear or replace subGizmo_ right after.
void NyGzMaterialMapperImp::detachSubGizmo() {
  if (subGizmo_ == nullptr) return;
  subGizmo_->deactivate();
  if (NyRxObject* model = owner_ != nullptr ? owner_->model() : nullptr) subGizmo_->onErased(model);
}

// True means that the mode was accepted, not that a sub-gizmo exists: without a manager, or when
// creation fails, subGizmo_ stays null and the code using it tests for that. Modes above 2 are
// refused before anything changes.
bool NyGzMaterialMapperImp::setEditMode(unsigned mode) {
  if (mode == editMode_) return true;
  if (mode > 2) return false;
  // The old sub-gizmo is detached while the pointer still leads to it.
  if (editMode_ != 0) detachSubGizmo();
  editMode_ = mode;
  subGizmo_ = nullptr;
  if (mode == 0) return true;
  NyGzManager* manager = nygzManager(nyDocManagerPtr()->curDocument(), true);
  if (manager != nullptr)
    subGizmo_ = manager->createGizmo(mode == 1 ? NyGzMove::GizmoName : NyGzRotate::GizmoName);
  if (subGizmo_ != nullptr) subGizmo_->setPosition(NyGePoint3d::kOrigin());
  return true;
}

int NyGzMaterialMapperImp::deactivate() {
  // The state is reset first, so that a running drag is committed and the sub-gizmo's hover
  // cancelled while the sub-gizmo and edit mode still exist.
  resetState();
  if (editMode_ != 0) {
    detachSubGizmo();
    editMode_ = 0;
    subGizmo_ = nullptr;
  }
  return 0;
}

NyGeMatrix3d NyGzMaterialMapperImp::shapeFrame(const GizmoBaseShape& shape) const {
  return NyGeMatrix3d::alignCoordSys(shape.origin, shape.xAxis, shape.yAxis, shape.zAxis);
}

void NyGzMaterialMapperImp::drawSubGizmo(NyGiViewportDraw* draw, const GizmoBaseShape& shape) {
  draw->geometry()->pushModelTransform(
      NyGeMatrix3d::alignCoordSys(shape.basePoint(), shape.xAxis, shape.yAxis, shape.zAxis));
  subGizmo_->viewportDraw(draw);
  draw->geometry()->popModelTransform();
}

// Stores the view data, then draws the shape in its own coordinates between two passes of the
// sub-gizmo. Each pushed transform is popped again before the next part is drawn. Without a
// viewport the view and grip size of an earlier frame stay in use.
bool NyGzMaterialMapperImp::drawFrame(
    NyGiViewportDraw* draw, const NyGePoint3d& gripSizeAt, bool withLocalView,
    const std::function<void(NyGiViewportDraw*, const NyGeMatrix3d&)>& drawShape) {
  if (draw == nullptr || draw->geometry() == nullptr || draw->subEntityTraits() == nullptr) return false;
  if (const NyGiViewport* viewport = draw->viewport()) {
    NyGeMatrix3d eyeToWorld;
    viewport->getEyeToWorldTransform(eyeToWorld);
    viewDirection_ = eyeToWorld * NyGeVector3d::kZAxis();
    viewport->getCameraLocation(cameraPosition_);
    perspective_ = viewport->isPerspective();
    NyGePoint2d pixels;
    viewport->getNumPixelsInUnitSquare(gripSizeAt, pixels, true);
    // The denser direction sets the size, so a grip spans at most 25 pixels either way. At 50
    // pixels per unit it is 0.5 units; with no pixel count it falls back to 1.
    const double most = std::max(pixels.x, pixels.y);
    gripSize_ = most > 0 ? kGripPixels / most : 1.0;
  }
  // Marker 0 belongs to no grip or handle, and onHandleEvent turns that id away.
  draw->subEntityTraits()->setSelectionMarker(0);
  const GizmoBaseShape& shape = currentShape();
  NyGePoint3d remembered;
  if (subGizmo_ != nullptr) {
    // The position is only lent for this frame and put back at the end.
    remembered = subGizmo_->position();
    subGizmo_->setPosition(shape.basePoint());
    drawSubGizmo(draw, shape);
  }
  const NyGeMatrix3d frame = shapeFrame(shape);
  draw->geometry()->pushModelTransform(frame);
  // The view is turned into the shape's coordinates, since drawShape works in that frame.
  if (withLocalView) localViewDirection_ = frame.inverse() * viewDirection_;
  drawShape(draw, frame);
  draw->geometry()->popModelTransform();
  if (subGizmo_ != nullptr) {
    drawSubGizmo(draw, shape);
    subGizmo_->setPosition(remembered);
  }
  return true;
}

Korb::ErrorStatus NyGzMaterialMapperImp::drawGrip(NyGiViewportDraw* /*draw*/, const NyGePoint3d& /*point*/,
                                                  long /*id*/) {
  return Korb::eInvalidInput;
}

// Builds an equilateral triangle whose base is centred on the point and whose tip points outward.
// With a grip size of 2, the base runs 1 to each side and the tip stands about 1.732 away. The
// size comes from the last drawFrame, so that has to run first.
Korb::ErrorStatus NyGzMaterialMapperImp::drawGripTriangle(NyGiViewportDraw* draw, const NyGePoint3d& point,
                                                          long id, const NyGeVector3d& along,
                                                          const NyGeVector3d& outward) {
  if (draw == nullptr || draw->geometry() == nullptr || draw->subEntityTraits() == nullptr || !isGripId(id))
    return Korb::eInvalidInput;
  const double s = gripSize_;
  const NyGeVector3d half = along.normal() * (s / 2);
  const NyGePoint3d tip = point + outward.normal() * (s * double(std::sqrt(3.0f) / 2.0f));
  const NyGePoint3d triangle[3] = {point - half, point + half, tip};
  return drawGripGlyph(draw, id, triangle);
}

Korb::ErrorStatus NyGzMaterialMapperImp::drawGripGlyph(NyGiViewportDraw* draw, long id,
                                                       const NyGePoint3d (&triangle)[3]) {
  if (draw == nullptr || draw->geometry() == nullptr || draw->subEntityTraits() == nullptr || !isGripId(id))
    return Korb::eInvalidInput;
  NyGiSubEntityTraits* traits = draw->subEntityTraits();
  const bool hot = id == hotId_;
  NyCmEntityColor colour = gripColors_[0];
  // The hot id alone does not tell hovering from dragging, so the state picks the colour: 2 while
  // dragged, 1 while hovered, 0 otherwise.
  if (hot && state_ == &GzMatGripHotState::instance()) colour = gripColors_[2];
  if (hot && state_ == &GzMatGripHoverState::instance()) colour = gripColors_[1];
  traits->setTrueColor(colour);
  traits->setSelectionMarker(id);
  traits->setFillType(kNyGiFillAlways);
  draw->geometry()->polygon(3, triangle);
  if (!hot) {
    // The first corner is repeated because a polyline does not close itself.
    const NyGePoint3d outline[4] = {triangle[0], triangle[1], triangle[2], triangle[0]};
    traits->setFillType(kNyGiFillNever);
    // The outline gets a marker other than the grip's id, so only the filled triangle carries that
    // id.
    traits->setSelectionMarker(-1);
    traits->setColor(kGripOutlineColorIndex);
    draw->geometry()->polyline(4, outline);
  }
  // Set again here because the outline branch, which also turns filling off, is skipped for the
  // hot grip.
  traits->setFillType(kNyGiFillNever);
  return Korb::eOk;
}

void InitMapperGizmoFromMatrix(NyGzMaterialMapper* gizmo, const NyGeMatrix3d* mapperTransform,
                               const NyGeMatrix3d& objectsFrame) {
  NyGzMaterialMapperImp* imp = gizmo != nullptr ? gizmo->implementation() : nullptr;
  if (imp == nullptr) return;
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  objectsFrame.getCoordSystem(origin, x, y, z);
  // All eight corners: a turned frame's box reaches beyond its origin and far corner.
  NyDbExtents extents;
  // The three bits of the counter say which edges are added to the origin: corner 5, binary 101,
  // is origin + x + z. The frame's axes carry the box's full edge lengths, so they are not
  // normalized.
  for (int corner = 0; corner < 8; ++corner) {
    extents.addPoint(origin + x * double(corner & 1) + y * double((corner >> 1) & 1) +
                     z * double((corner >> 2) & 1));
  }
  imp->setObjectsExtents(extents);
  imp->setShapesFromMatrix(mapperTransform, objectsFrame);
}

namespace {

NyGiMapper mapperOfType(int type, const NyGeMatrix3d& transform) {
  const auto projection = static_cast<NyGiMapper::Projection>(projectionOfMappingType(type));
  return NyGiMapper(projection, transform, NyGiMapper::kInheritTiling, NyGiMapper::kInheritTiling, 0);
}

}  // namespace

// Reads the selection anew on each call, unlike applyLiveMapping, which reuses the items read
// beforehand.
Korb::ErrorStatus ApplyMappingOfType(const std::int64_t* target, int type, const NyGeMatrix3d& transform) {
  return ApplyMapperToSelection(target, mapperOfType(type, transform));
}

// Reads the selection once, so that a preview at each pointer move need not do so. The pointer
// itself is kept for the fallback and has to stay valid as long as it is the target. A selection
// changed later is noticed only after another call.
void NyGzMaterialMapperImp::setLiveApplyTarget(const std::int64_t* target) {
  liveApplyTarget_ = target;
  liveApplyItemsRead_ = target != nullptr && readSelection(target, liveApplyItems_) == Korb::eOk;
}

Korb::ErrorStatus NyGzMaterialMapperImp::applyLiveMapping(int mappingType,
                                                          const NyGeMatrix3d& transform) const {
  // A target that could not be read is asked again, to answer why.
  if (!liveApplyItemsRead_) return ApplyMappingOfType(liveApplyTarget_, mappingType, transform);
  // The flag guards the items: after a null target or a failed read they may be left over from
  // before and are not used.
  return ApplyMapperToItems(liveApplyItems_, mapperOfType(mappingType, transform));
}
