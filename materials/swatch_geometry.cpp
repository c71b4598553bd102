/*
 * Draws a material swatch as a box, sphere, cylinder or plane and reports the room it takes up.
 * The set methods take over ready-made point and face arrays; worldDraw passes on the material,
 * mapper and transform, and drawShape then hands over the arrays of the current kind. The extents
 * come from the kind and the three sizes, not from the arrays, so whoever fills a swatch must keep
 * kind, sizes and arrays in step.
 */
#include "materials/swatch_geometry.h"

#include <array>

NyRxClass* CNyDbMtlSwatchGeometry::runtimeClass_ = nullptr;
NyRxClass* NyDbMtlSwatchGeometryCustomizationPE::runtimeClass_ = nullptr;

namespace {

struct Corners {
  NyGePoint3d low;
  NyGePoint3d high;
};

// The box round each kind's shape in the swatch's own space; the factors leave a little room round
// the box and sphere and trim the plane's border.
Corners cornersOf(std::uint32_t kind, double s1, double s2, double s3) {
  switch (kind) {
    case CNyDbMtlSwatchGeometry::kBox:
      // Sizes 10, 20 and 30 give a box from (-5.4, -10.8, -16.2) to (5.4, 10.8, 16.2).
      return {{-0.54 * s1, -0.54 * s2, -0.54 * s3}, {0.54 * s1, 0.54 * s2, 0.54 * s3}};
    case CNyDbMtlSwatchGeometry::kSphere:
      return {{-0.708 * s1, -0.708 * s1, -0.708 * s1}, {0.708 * s1, 0.708 * s1, 0.708 * s1}};
    case CNyDbMtlSwatchGeometry::kCylinder:
      // The first size reaches both ways in x and y and the third is the height above z = 0; the
      // second plays no part.
      return {{-s1, -s1, 0}, {s1, s1, s3}};
    case CNyDbMtlSwatchGeometry::kPlane:
      return {{0.019 * s1, 0.019 * s2, 0}, {0.982 * s1, 0.982 * s2, 0}};
    default:
      return {};
  }
}

}  // namespace

bool CNyDbMtlSwatchGeometry::worldDraw(NyGiWorldDraw* draw) const {
  if (draw == nullptr || draw->geometry() == nullptr || draw->subEntityTraits() == nullptr) return true;
  NyGiSubEntityTraits& traits = *draw->subEntityTraits();
  traits.setMaterial(materialId());
  traits.setMapper(&mapper_);
  NyGiWorldGeometry& geometry = *draw->geometry();
  // The early returns in drawShape come back here, so the push is matched by the pop whatever the
  // kind.
  geometry.pushModelTransform(transform_);
  drawShape(geometry, traits);
  geometry.popModelTransform();
  return true;
}

void CNyDbMtlSwatchGeometry::drawShape(NyGiWorldGeometry& geometry, NyGiSubEntityTraits& traits) const {
  switch (kind_) {
    case kBox:
      geometry.shell(int(boxVertexCount_), boxVertices_.get(), kBoxFaceListSize, boxFaceList_.get(),
                     &boxEdgeData_, &boxFaceData_, nullptr, true);
      return;
    case kSphere: {
      // The first and last rows count as one vertex each: 10 rows of 16 columns make 8 * 16 + 2 =
      // 130. With fewer than 2 rows the unsigned subtraction would wrap, so the count is 0.
      const int vertices = sphereRows_ >= 2 ? int((sphereRows_ - 2) * sphereColumns_ + 2) : 0;
      NyGiVertexData normals;
      normals.normals = sphereNormals_.get();
      geometry.shell(vertices, sphereVertices_.get(), int(sphereFaceListSize_), sphereFaceList_.get(),
                     nullptr, nullptr, &normals, true);
      return;
    }
    case kCylinder:
      traits.setFillType(kNyGiFillAlways);
      geometry.polygon(int(cylinderRingSize_), cylinderPoints_.get());
      geometry.mesh(2, cylinderRingSize_, cylinderPoints_.get(), nullptr, nullptr, nullptr, true);
      // The top ring starts cylinderRingSize_ points into the same array; the test avoids
      // offsetting a null pointer.
      geometry.polygon(int(cylinderRingSize_),
                       cylinderPoints_ ? cylinderPoints_.get() + cylinderRingSize_ : nullptr);
      return;
    case kPlane:
      geometry.mesh(2, 2, planePoints_.get(), nullptr, nullptr, nullptr, true);
      return;
    default:
      return;
  }
}

Korb::ErrorStatus CNyDbMtlSwatchGeometry::transformBy(const NyGeMatrix3d& transform) {
  // A swatch not open for write is reported by status and keeps its transform.
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  assertWriteEnabled();
  transform_ = transform * transform_;
  return Korb::eOk;
}

Korb::ErrorStatus CNyDbMtlSwatchGeometry::getGeomExtents(NyDbExtents& extents) const {
  const Corners box = cornersOf(kind_, size1_, size2_, size3_);
  // The bits of corner pick low or high for x, y and z, so corner 5 (binary 101) is high x, low y,
  // high z. Under a rotation, two opposite corners alone would not bound the box.
  for (int corner = 0; corner < 8; ++corner) {
    const NyGePoint3d point{(corner & 1) != 0 ? box.high.x : box.low.x,
                            (corner & 2) != 0 ? box.high.y : box.low.y,
                            (corner & 4) != 0 ? box.high.z : box.low.z};
    extents.addPoint(transform_ * point);
  }
  return Korb::eOk;
}

void CNyDbMtlSwatchGeometry::setSizes(double size1, double size2, double size3) {
  size1_ = size1;
  size2_ = size2;
  size3_ = size3;
}

// No length is kept for the face list: it must hold kBoxFaceListSize entries, because drawShape
// passes that constant.
void CNyDbMtlSwatchGeometry::setBox(std::uint32_t vertexCount, std::unique_ptr<NyGePoint3d[]> vertices,
                                    std::unique_ptr<std::int32_t[]> faceList) {
  boxVertexCount_ = vertexCount;
  boxVertices_ = std::move(vertices);
  boxFaceList_ = std::move(faceList);
}

void CNyDbMtlSwatchGeometry::setSphere(std::uint32_t rows, std::uint32_t columns,
                                       std::unique_ptr<NyGePoint3d[]> vertices,
                                       std::unique_ptr<NyGeVector3d[]> normals, std::uint32_t faceListSize,
                                       std::unique_ptr<std::int32_t[]> faceList) {
  sphereRows_ = rows;
  sphereColumns_ = columns;
  sphereVertices_ = std::move(vertices);
  sphereNormals_ = std::move(normals);
  sphereFaceListSize_ = faceListSize;
  sphereFaceList_ = std::move(faceList);
}

// The array must hold twice ringSize points, since drawShape reads both rings from it.
void CNyDbMtlSwatchGeometry::setCylinder(std::uint32_t ringSize,
                                         std::unique_ptr<NyGePoint3d[]> bottomThenTopRing) {
  cylinderRingSize_ = ringSize;
  cylinderPoints_ = std::move(bottomThenTopRing);
}

void CNyDbMtlSwatchGeometry::setPlane(std::unique_ptr<NyGePoint3d[]> corners) {
  planePoints_ = std::move(corners);
}
