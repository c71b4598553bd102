#pragma once
// World-aligned extents of geometry: the smallest and largest point. Empty ones have none.
#include <algorithm>

#include "hostapi/db/geometry.h"

class NyDbExtents {
 public:
  NyDbExtents() = default;
  NyDbExtents(const NyGePoint3d& minimum, const NyGePoint3d& maximum)
      : min_(minimum), max_(maximum), valid_(true) {}

  bool isValid() const { return valid_; }
  const NyGePoint3d& minPoint() const { return min_; }
  const NyGePoint3d& maxPoint() const { return max_; }
  void addPoint(const NyGePoint3d& p) {
    if (!valid_) {
      min_ = max_ = p;
      valid_ = true;
      return;
    }
    min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z)};
    max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z)};
  }

 private:
  NyGePoint3d min_;
  NyGePoint3d max_;
  bool valid_ = false;
};

// A box given by a base point and three edge directions (their lengths are the box's sizes).
class NyGeBoundBlock3d {
 public:
  NyGeBoundBlock3d() = default;
  NyGeBoundBlock3d(const NyGePoint3d& base, const NyGeVector3d& dir1, const NyGeVector3d& dir2,
                   const NyGeVector3d& dir3)
      : base_(base), dirs_{dir1, dir2, dir3} {}
  void get(NyGePoint3d& base, NyGeVector3d& dir1, NyGeVector3d& dir2, NyGeVector3d& dir3) const {
    base = base_;
    dir1 = dirs_[0];
    dir2 = dirs_[1];
    dir3 = dirs_[2];
  }

 private:
  NyGePoint3d base_;
  NyGeVector3d dirs_[3];
};
