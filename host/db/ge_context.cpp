/*
 * Implements the shared tolerance object and the determinant, inverse and comparison of affine 4 x
 * 4 matrices.
 */
#include "hostapi/db/geometry.h"

NyGeTol NyGeContext::gTol;

double NyGeMatrix3d::det() const {
  // The transforms here are affine: the determinant of the upper 3 x 3 block.
  const auto& m = m_;
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
         m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Divides the adjugate of the 3 x 3 block by the determinant. A singular matrix yields a
// default-constructed one with no error, so callers who must know ask isSingular first.
NyGeMatrix3d NyGeMatrix3d::inverse() const {
  const double d = det();
  if (isSingular()) return {};
  const auto& m = m_;
  NyGeMatrix3d r;
  r.m_[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / d;
  r.m_[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / d;
  r.m_[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / d;
  r.m_[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / d;
  r.m_[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / d;
  r.m_[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / d;
  r.m_[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / d;
  r.m_[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / d;
  r.m_[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / d;
  for (int i = 0; i < 3; ++i) {
    // The inverse block applied to the negated translation: scale 2 with an x shift of 6 gives
    // scale 0.5 and shift -3.
    r.m_[i][3] = -(r.m_[i][0] * m[0][3] + r.m_[i][1] * m[1][3] + r.m_[i][2] * m[2][3]);
  }
  return r;
}

bool NyGeMatrix3d::isEqualTo(const NyGeMatrix3d& other, const NyGeTol& tol) const {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (std::abs(m_[i][j] - other.m_[i][j]) > tol.equalVector) return false;
    }
  }
  return true;
}
