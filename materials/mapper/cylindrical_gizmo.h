#pragma once
// The cylindrical mapper gizmo: a wireframe cylinder, its top and seam in the accent colour, with one
// grip that sets its height over a fixed bottom; it writes a cylinder mapper at every step.
#include "materials/mapper/mapper_gizmo_imp.h"

class GizmoCylinder : public GizmoBaseShape {
 public:
  NyGePoint3d basePoint() const override { return origin - zAxis * (height / 2); }
  Korb::ErrorStatus extents(NyDbExtents& extents) const override;
  std::unique_ptr<GizmoBaseShape> clone() const override { return std::make_unique<GizmoCylinder>(*this); }
  void assign(const GizmoBaseShape& other) override;

  double radius = 0;
  double height = 0;
};

class NyGzCylindricalImp : public NyGzMaterialMapperImp {
 public:
  static constexpr long kTopGrip = 1005;

  explicit NyGzCylindricalImp(NyGzMaterialMapper* owner) : NyGzMaterialMapperImp(owner) {}

  void draw(NyGiViewportDraw* draw) override;
  NyGeMatrix3d shapeTransform() const override;
  NyGePoint3d gripPoint(long id) const override { return id == kTopGrip ? top_ : NyGePoint3d::kOrigin(); }
  void commitShape() override { saved_ = current_; }
  GizmoBaseShape& currentShape() override { return current_; }
  GizmoBaseShape& savedShape() override { return saved_; }
  GizmoBaseShape& fittedShape() override { return fitted_; }
  bool isGripId(long id) const override { return id == kTopGrip; }
  void dragGrip(const NyGeVector3d& delta, const NyGeVector3d& view) override;
  void resetToFitted() override;
  void setShapesFromMatrix(const NyGeMatrix3d* mapperTransform, const NyGeMatrix3d& objectsFrame) override;
  Korb::ErrorStatus liveApply() override;
  Korb::ErrorStatus drawGrip(NyGiViewportDraw* draw, const NyGePoint3d& point, long id) override;

  const GizmoCylinder& current() const { return current_; }
  const GizmoCylinder& saved() const { return saved_; }
  const GizmoCylinder& fitted() const { return fitted_; }

  // The fitted cylinder stands on the bottom of the box the matrix spans, as wide as its larger
  // edge; a mapper's cylinder (fitted given) keeps the fitted radius and scales Z by its height.
  static GizmoCylinder cylinderOfMatrix(const NyGeMatrix3d& matrix, const GizmoCylinder* fitted);

 private:
  GizmoCylinder current_;
  GizmoCylinder saved_;
  GizmoCylinder fitted_;
  NyGePoint3d top_;
};
