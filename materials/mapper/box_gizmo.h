#pragma once
// The box mapper gizmo: a wireframe box with a grip on each side face and the top, each dragging its
// face while the opposite one stays; it writes a box mapper at every step.
#include <array>

#include "materials/mapper/mapper_gizmo_imp.h"

class GizmoBox : public GizmoBaseShape {
 public:
  NyGePoint3d basePoint() const override;
  Korb::ErrorStatus extents(NyDbExtents& extents) const override;
  std::unique_ptr<GizmoBaseShape> clone() const override { return std::make_unique<GizmoBox>(*this); }
  void assign(const GizmoBaseShape& other) override;

  double sizeX = 0;
  double sizeY = 0;
  double sizeZ = 0;
};

class NyGzBoxImp : public NyGzMaterialMapperImp {
 public:
  static constexpr long kFirstGrip = 1001;
  static constexpr long kLastGrip = 1005;

  explicit NyGzBoxImp(NyGzMaterialMapper* owner) : NyGzMaterialMapperImp(owner) {}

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

  const GizmoBox& current() const { return current_; }
  const GizmoBox& saved() const { return saved_; }
  const GizmoBox& fitted() const { return fitted_; }

  // The box a matrix spans; a mapper's matrix (not fitted) is first scaled by the fitted sizes.
  static GizmoBox boxOfMatrix(const NyGeMatrix3d& matrix, const GizmoBox* fitted);
  // A grip's point in the box's own frame.
  static NyGePoint3d localGripPoint(const GizmoBox& box, long id);

 private:
  void drawGrips(NyGiViewportDraw* draw);

  GizmoBox current_;
  GizmoBox saved_;
  GizmoBox fitted_;
  std::array<NyGePoint3d, 5> grips_{};
};
