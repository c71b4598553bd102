#pragma once
// The planar mapper gizmo: a rectangle in the mapping plane with an arrowhead grip on each corner,
// each dragging its corner while the opposite one stays; it writes a planar mapper at every step.
#include <array>

#include "materials/mapper/mapper_gizmo_imp.h"

class GizmoRect : public GizmoBaseShape {
 public:
  // The corner of grip 1001.
  NyGePoint3d basePoint() const override;
  Korb::ErrorStatus extents(NyDbExtents& extents) const override;
  std::unique_ptr<GizmoBaseShape> clone() const override { return std::make_unique<GizmoRect>(*this); }
  void assign(const GizmoBaseShape& other) override;
  NyGePoint3d corner(long id) const;

  double width = 0;
  double height = 0;
};

class NyGzPlanarImp : public NyGzMaterialMapperImp {
 public:
  static constexpr long kFirstGrip = 1001;
  static constexpr long kLastGrip = 1004;

  explicit NyGzPlanarImp(NyGzMaterialMapper* owner) : NyGzMaterialMapperImp(owner) {}

  void draw(NyGiViewportDraw* draw) override;
  NyGeMatrix3d shapeTransform() const override;
  NyGePoint3d gripPoint(long id) const override;
  void commitShape() override { saved_ = current_; }
  GizmoBaseShape& currentShape() override { return current_; }
  GizmoBaseShape& savedShape() override { return saved_; }
  GizmoBaseShape& fittedShape() override { return fitted_; }
  bool isGripId(long id) const override { return id >= kFirstGrip && id <= kLastGrip; }
  void dragGrip(const NyGeVector3d& delta, const NyGeVector3d& view) override;
  void resetToFitted() override;
  void setShapesFromMatrix(const NyGeMatrix3d* mapperTransform, const NyGeMatrix3d& objectsFrame) override;
  Korb::ErrorStatus liveApply() override;
  Korb::ErrorStatus drawGrip(NyGiViewportDraw* draw, const NyGePoint3d& point, long id) override;

  const GizmoRect& current() const { return current_; }
  const GizmoRect& saved() const { return saved_; }
  const GizmoRect& fitted() const { return fitted_; }

  // The rectangle a matrix spans in the plane of its X and Y; a mapper's matrix (fitted given) is
  // first scaled by the fitted width and height.
  static GizmoRect rectOfMatrix(const NyGeMatrix3d& matrix, const GizmoRect* fitted);
  // The arrowhead of a corner grip: two points along the corner's edges and the tip pointing out.
  static void gripGlyph(const NyGePoint3d& point, long id, double size, NyGePoint3d (&glyph)[3]);

 protected:
  // Seen edge-on the rectangle is drawn standing across the line of sight.
  NyGeMatrix3d shapeFrame(const GizmoBaseShape& shape) const override;

 private:
  GizmoRect current_;
  GizmoRect saved_;
  GizmoRect fitted_;
  std::array<NyGePoint3d, 4> grips_{};
};
