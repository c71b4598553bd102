#pragma once
// The spherical mapper gizmo: a sphere drawn as three circles that the sub-gizmo moves and turns; it
// has no grips, and writes a sphere mapper at every step.
#include "materials/mapper/mapper_gizmo_imp.h"

class GizmoSphere : public GizmoBaseShape {
 public:
  Korb::ErrorStatus extents(NyDbExtents& extents) const override;
  std::unique_ptr<GizmoBaseShape> clone() const override { return std::make_unique<GizmoSphere>(*this); }
  void assign(const GizmoBaseShape& other) override;

  double radius = 0;
};

class NyGzSphericalImp : public NyGzMaterialMapperImp {
 public:
  explicit NyGzSphericalImp(NyGzMaterialMapper* owner) : NyGzMaterialMapperImp(owner) {}

  void draw(NyGiViewportDraw* draw) override;
  NyGeMatrix3d shapeTransform() const override;
  NyGePoint3d gripPoint(long /*id*/) const override { return NyGePoint3d::kOrigin(); }
  void commitShape() override { saved_ = current_; }
  GizmoBaseShape& currentShape() override { return current_; }
  GizmoBaseShape& savedShape() override { return saved_; }
  GizmoBaseShape& fittedShape() override { return fitted_; }
  bool isGripId(long /*id*/) const override { return false; }
  void dragGrip(const NyGeVector3d& /*delta*/, const NyGeVector3d& /*view*/) override {}
  void resetToFitted() override;
  void setShapesFromMatrix(const NyGeMatrix3d* mapperTransform, const NyGeMatrix3d& objectsFrame) override;
  Korb::ErrorStatus liveApply() override;

  const GizmoSphere& current() const { return current_; }
  const GizmoSphere& saved() const { return saved_; }
  const GizmoSphere& fitted() const { return fitted_; }

  // The sphere of a matrix: the fitted sphere fills the box the matrix spans; a mapper's sphere
  // stands at its origin with the fitted radius.
  static GizmoSphere sphereOfMatrix(const NyGeMatrix3d& matrix, bool fitted, double fittedRadius);

 private:
  GizmoSphere current_;
  GizmoSphere saved_;
  GizmoSphere fitted_;
};
