#pragma once
// How a material's textures are laid onto an object: a projection, the transform that places it, how
// it repeats along U and V, and how the transform follows the object.
//
// The transform places the mapping's own space in the world: its origin is a corner of the unit
// cube that the projection fills and its three columns are the cube's edges. Planar mapping lays
// the unit square of the x-y plane; box mapping the unit cube (each face takes the side its normal
// points to most); cylinder mapping the cylinder inscribed in the cube around its z edge direction
// (U round it, V along it, caps planar); sphere mapping the inscribed sphere (U longitude, V
// latitude). A texture then spans one unit of that space unless its map's own mapper scales it.
#include "hostapi/db/geometry.h"

class NyGiMapper {
 public:
  enum Projection { kPlanar = 1, kBox = 2, kCylinder = 3, kSphere = 4 };
  // 0 takes the tiling of the map's own mapper (and tiles when that too says 0).
  enum Tiling { kInheritTiling = 0, kTile = 1, kCrop = 2, kClamp = 3, kMirror = 4 };
  // Bits. kObject: the transform is given in the world and is to follow the object; an entity keeps
  // such a mapper in the frame of its extents and answers it with kObjectFrame (67), whose transform
  // is relative to that frame (world = extents frame times transform).
  enum AutoTransform {
    kInheritAutoTransform = 0x0,
    kNone = 0x1,
    kObject = 0x2,
    kModel = 0x4,
    kObjectFrame = 0x40 | kObject | kNone,
  };

  // The mapper of an object that has none of its own: planar, identity, tiled, no auto-transform.
  // It is what the mapping code reads as "no mapping"; a mapper the module writes (tilings 0,
  // auto-transform 0) never equals it.
  constexpr NyGiMapper() = default;
  constexpr NyGiMapper(Projection projection, const NyGeMatrix3d& transform, Tiling uTiling, Tiling vTiling,
                       int autoTransform)
      : projection_(projection),
        uTiling_(uTiling),
        vTiling_(vTiling),
        autoTransform_(autoTransform),
        transform_(transform) {}

  constexpr Projection projection() const { return projection_; }
  constexpr void setProjection(Projection projection) { projection_ = projection; }
  constexpr Tiling uTiling() const { return uTiling_; }
  constexpr void setUTiling(Tiling tiling) { uTiling_ = tiling; }
  constexpr Tiling vTiling() const { return vTiling_; }
  constexpr void setVTiling(Tiling tiling) { vTiling_ = tiling; }
  constexpr int autoTransform() const { return autoTransform_; }
  constexpr void setAutoTransform(int autoTransform) { autoTransform_ = autoTransform; }
  constexpr const NyGeMatrix3d& transform() const { return transform_; }
  constexpr void setTransform(const NyGeMatrix3d& transform) { transform_ = transform; }

  friend constexpr bool operator==(const NyGiMapper&, const NyGiMapper&) = default;

 private:
  Projection projection_ = kPlanar;
  Tiling uTiling_ = kTile;
  Tiling vTiling_ = kTile;
  int autoTransform_ = kNone;
  NyGeMatrix3d transform_;
};
