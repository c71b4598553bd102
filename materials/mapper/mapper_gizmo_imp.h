#pragma once
// What the four mapper gizmos share: the implementation behind each public gizmo (hover and press,
// the Move and Rotate drags with the host's sub-gizmo, the live apply, the edit mode, the drawing
// frame around each shape), and the operations the command starts and refits a gizmo with.
#include <cstdint>
#include <functional>

#include "hostapi/db/cm_entity_color.h"
#include "hostapi/db/extents.h"
#include "hostapi/db/geometry.h"
#include "hostapi/ed/gizmo_service.h"
#include "hostapi/gs/viewport_draw.h"
#include "materials/mapper/gizmo_shape.h"
#include "materials/mapper/selection_walk.h"

class GzMatState;
class NyGzMaterialMapper;

// Sub-entity ids: handles of the sub-gizmo, none, and the shape's grips from 1001 up.
inline constexpr long kFirstHandleId = 1;
inline constexpr long kLastHandleId = 6;
inline constexpr long kNoHotId = 1000;

class NyGzMaterialMapperImp {
 public:
  explicit NyGzMaterialMapperImp(NyGzMaterialMapper* owner);
  virtual ~NyGzMaterialMapperImp();
  NyGzMaterialMapperImp(const NyGzMaterialMapperImp&) = delete;
  NyGzMaterialMapperImp& operator=(const NyGzMaterialMapperImp&) = delete;

  virtual bool worldDraw() { return false; }
  virtual void draw(NyGiViewportDraw* draw) = 0;
  virtual bool onHandleEvent(long id, unsigned flags, bool reset);
  virtual int deactivate();
  // A drag step: only while the button is down in a hot state.
  virtual void filterInputPoint(const NyGzInputPoint& input);
  virtual NyGeMatrix3d shapeTransform() const = 0;
  // The stored world point of a grip; the world origin for any other id.
  virtual NyGePoint3d gripPoint(long id) const = 0;
  virtual void commitShape() = 0;
  virtual GizmoBaseShape& currentShape() = 0;
  virtual GizmoBaseShape& savedShape() = 0;
  virtual GizmoBaseShape& fittedShape() = 0;
  virtual bool isGripId(long id) const = 0;
  virtual void dragGrip(const NyGeVector3d& delta, const NyGeVector3d& view) = 0;
  // The current shape := the saved shape moved or turned by the transform, then the live apply.
  virtual void applyPreview(const NyGeMatrix3d& transform);
  virtual void transformSavedShape(GizmoBaseShape& target, const NyGeMatrix3d& transform);
  // Saved and current shape := fitted shape (per shape); the base re-applies the command's edit mode.
  virtual void resetToFitted();
  virtual void setShapesFromMatrix(const NyGeMatrix3d* mapperTransform, const NyGeMatrix3d& objectsFrame) = 0;
  virtual void resetState();
  // Writes the shape's mapping to the live-apply target.
  virtual Korb::ErrorStatus liveApply() = 0;
  // One grip glyph at its point in the shape's frame; eInvalidInput without a context or for an id
  // that is no grip of the shape (a shape without grips draws none).
  virtual Korb::ErrorStatus drawGrip(NyGiViewportDraw* draw, const NyGePoint3d& point, long id);

  // 0 none, 1 Move, 2 Rotate; false for another mode.
  bool setEditMode(unsigned mode);
  // The translation a Move handle makes of the delta seen along the view.
  NyGeMatrix3d handleTranslation(long id, const NyGeVector3d axes[3], const NyGeVector3d& delta,
                                 const NyGeVector3d& view) const;
  // The rotation a Rotate handle makes of the delta about the pivot, seen along the view.
  NyGeMatrix3d handleRotation(long id, const NyGeVector3d axes[3], const NyGePoint3d& pivot,
                              const NyGeVector3d& delta, const NyGeVector3d& view) const;

  NyGzMaterialMapper* owner() const { return owner_; }
  NyGzGizmo* subGizmo() const { return subGizmo_; }
  unsigned editMode() const { return editMode_; }
  GzMatState* state() const { return state_; }
  void setState(GzMatState* state) { state_ = state; }
  long hotId() const { return hotId_; }
  void setHotId(long id) { hotId_ = id; }
  double gripSize() const { return gripSize_; }
  const NyDbExtents& objectsExtents() const { return objectsExtents_; }
  void setObjectsExtents(const NyDbExtents& extents) { objectsExtents_ = extents; }
  const std::int64_t* liveApplyTarget() const { return liveApplyTarget_; }
  // The set's items are read here once: the set stays as it is while its gizmo edits it, and each
  // drag step writes to them all.
  void setLiveApplyTarget(const std::int64_t* target);
  // A mapper of the mapping type's projection with the transform, written to the live target.
  Korb::ErrorStatus applyLiveMapping(int mappingType, const NyGeMatrix3d& transform) const;
  const NyGeVector3d& viewDirection() const { return viewDirection_; }
  const NyGeVector3d& localViewDirection() const { return localViewDirection_; }
  void redrawOwner() const;

  static constexpr NyCmEntityColor kGripNormalColor{0, 0, 255};
  static constexpr NyCmEntityColor kGripHoverColor{0, 255, 0};
  static constexpr NyCmEntityColor kGripHotColor{255, 0, 0};
  static constexpr NyCmEntityColor kEdgeColor{255, 255, 0};
  static constexpr NyCmEntityColor kAccentColor{0, 255, 0};

 protected:
  // The drawing frame around a shape's own geometry: view data, grip size, the sub-gizmo before and
  // after, and the shape's frame pushed while drawShape draws in it. False when nothing can be drawn.
  bool drawFrame(NyGiViewportDraw* draw, const NyGePoint3d& gripSizeAt, bool withLocalView,
                 const std::function<void(NyGiViewportDraw*, const NyGeMatrix3d&)>& drawShape);
  // The frame the shape draws in; the base: its origin and axes.
  virtual NyGeMatrix3d shapeFrame(const GizmoBaseShape& shape) const;
  // The grip triangle: its base of the grip size centred on the point along `along`, its tip towards
  // `outward`, in the colour of the grip's state; grips not hot get an outline too.
  Korb::ErrorStatus drawGripTriangle(NyGiViewportDraw* draw, const NyGePoint3d& point, long id,
                                     const NyGeVector3d& along, const NyGeVector3d& outward);
  // A grip glyph of three points, filled in the colour of the grip's state, outlined unless hot.
  Korb::ErrorStatus drawGripGlyph(NyGiViewportDraw* draw, long id, const NyGePoint3d (&glyph)[3]);

  NyCmEntityColor gripColors_[3] = {kGripNormalColor, kGripHoverColor, kGripHotColor};
  NyCmEntityColor edgeColor_ = kEdgeColor;
  NyCmEntityColor accentColor_ = kAccentColor;

 private:
  void detachSubGizmo();
  void drawSubGizmo(NyGiViewportDraw* draw, const GizmoBaseShape& shape);
  void moveToTouchObjects(GizmoBaseShape& target, const NyGeMatrix3d& transform);

  NyGzGizmo* subGizmo_ = nullptr;
  unsigned editMode_ = 0;
  GzMatState* state_ = nullptr;
  long hotId_ = kNoHotId;
  double gripSize_ = 0;
  const std::int64_t* liveApplyTarget_ = nullptr;
  std::vector<SelectionItem> liveApplyItems_;
  bool liveApplyItemsRead_ = false;
  NyDbExtents objectsExtents_;
  NyGeVector3d viewDirection_;
  NyGeVector3d localViewDirection_;
  NyGePoint3d cameraPosition_;
  bool perspective_ = false;
  NyGzMaterialMapper* owner_;
};

// The objects' extents from the eight corners of their frame, then the gizmo's shapes from the
// selection's common mapper transform (or none) and the frame.
void InitMapperGizmoFromMatrix(NyGzMaterialMapper* gizmo, const NyGeMatrix3d* mapperTransform,
                               const NyGeMatrix3d& objectsFrame);
// Writes a mapper of the mapping type's projection with the transform (tilings and auto-transform 0)
// to the objects and faces of the set.
Korb::ErrorStatus ApplyMappingOfType(const std::int64_t* target, int mappingType,
                                     const NyGeMatrix3d& transform);
