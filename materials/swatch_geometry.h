#pragma once
// The swatch entity: the geometry a material swatch is rendered on, and its property-palette protocol.
#include <cstdint>
#include <memory>

#include "hostapi/db/entity.h"
#include "hostapi/db/property_filter_pe.h"
#include "hostapi/gs/world_draw.h"
#include "hostapi/rx/rx_class.h"

class CNyDbMtlSwatchGeometry : public NyDbEntity {
 public:
  enum Kind : std::uint32_t { kBox = 1, kSphere = 2, kCylinder = 3, kPlane = 4 };
  // Entries of the box's face list: six faces of four vertices, each led by its count.
  static constexpr int kBoxFaceListSize = 30;

  static NyRxObject* pseudoConstructor() { return new CNyDbMtlSwatchGeometry(); }
  static void setRuntimeClass(NyRxClass* runtimeClass) { runtimeClass_ = runtimeClass; }
  NyRxClass* isA() const override { return runtimeClass_; }

  // Draws the kind's shape under the swatch's transform with its material and mapper; always true
  // (nothing is left for a viewport draw).
  bool worldDraw(NyGiWorldDraw* draw) const;
  // The given (world) transform applies after the one the swatch has.
  Korb::ErrorStatus transformBy(const NyGeMatrix3d& transform) override;
  // The corners of the kind's box round its shape, all eight transformed.
  Korb::ErrorStatus getGeomExtents(NyDbExtents& extents) const override;

  // A swatch is drawn for a preview and never kept: no attributes, no persistence, no id, not
  // planar, and drawn as a plain entity.
  std::uint32_t attributeFlags() const { return 0; }
  bool isPersistent() const { return false; }
  std::uintptr_t persistentId() const { return 0; }
  bool isPlanar() const { return false; }
  int drawFlags() const { return 2; }

  // What the host fills before it draws a swatch.
  std::uint32_t kind() const { return kind_; }
  void setKind(std::uint32_t kind) { kind_ = kind; }
  const NyGeMatrix3d& transform() const { return transform_; }
  void setSizes(double size1, double size2, double size3);
  double size(int index) const { return index == 0 ? size1_ : (index == 1 ? size2_ : size3_); }
  void setBox(std::uint32_t vertexCount, std::unique_ptr<NyGePoint3d[]> vertices,
              std::unique_ptr<std::int32_t[]> faceList);
  void setSphere(std::uint32_t rows, std::uint32_t columns, std::unique_ptr<NyGePoint3d[]> vertices,
                 std::unique_ptr<NyGeVector3d[]> normals, std::uint32_t faceListSize,
                 std::unique_ptr<std::int32_t[]> faceList);
  void setCylinder(std::uint32_t ringSize, std::unique_ptr<NyGePoint3d[]> bottomThenTopRing);
  void setPlane(std::unique_ptr<NyGePoint3d[]> corners);
  const NyGiMapper& mapper() const { return mapper_; }
  void setMapper(const NyGiMapper& mapper) { mapper_ = mapper; }

 private:
  static NyRxClass* runtimeClass_;
  void drawShape(NyGiWorldGeometry& geometry, NyGiSubEntityTraits& traits) const;

  std::unique_ptr<NyGePoint3d[]> boxVertices_;
  std::unique_ptr<std::int32_t[]> boxFaceList_;
  std::unique_ptr<NyGePoint3d[]> unusedPoints_;
  std::unique_ptr<std::int32_t[]> unusedIndices_;
  std::uint32_t boxVertexCount_ = 0;
  NyGiFaceData boxFaceData_;
  NyGiEdgeData boxEdgeData_;
  std::uint32_t sphereRows_ = 0;
  std::uint32_t sphereColumns_ = 0;
  std::uint32_t sphereFaceListSize_ = 0;
  std::unique_ptr<NyGePoint3d[]> sphereVertices_;
  std::unique_ptr<NyGeVector3d[]> sphereNormals_;
  std::unique_ptr<std::int32_t[]> sphereFaceList_;
  std::uint32_t cylinderRingSize_ = 0;
  std::unique_ptr<NyGePoint3d[]> cylinderPoints_;
  std::unique_ptr<NyGePoint3d[]> planePoints_;
  std::uint32_t kind_ = kSphere;
  NyGeMatrix3d transform_;
  NyGiMapper mapper_;
  double size1_ = 0;
  double size2_ = 0;
  double size3_ = 0;
};

class NyDbMtlSwatchGeometryCustomizationPE : public NyDbPropertyFilterCustomizationPE {
 public:
  static NyRxObject* pseudoConstructor() { return new NyDbMtlSwatchGeometryCustomizationPE(); }
  static void setRuntimeClass(NyRxClass* runtimeClass) { runtimeClass_ = runtimeClass; }
  NyRxClass* isA() const override {
    return runtimeClass_ != nullptr ? runtimeClass_ : NyDbPropertyFilterCustomizationPE::desc();
  }
  // The palette lists a swatch's properties but lets none be changed.
  bool isPropertyShown(const NyRxObject*, const wchar_t*) const override { return true; }
  bool isPropertyEditable(const NyRxObject*, const wchar_t*) const override { return false; }

 private:
  static NyRxClass* runtimeClass_;
};
