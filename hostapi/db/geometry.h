#pragma once
// The geometry value types the database stores: points, vectors and transforms in model space.
#include <array>
#include <cmath>

#include "hostapi/korb_api.h"

// How close two points or two directions must be to count as equal.
struct NyGeTol {
  double equalPoint = 1.0e-10;   // distance between points
  double equalVector = 1.0e-12;  // difference of vectors
};

// The host's global tolerance, used wherever a comparison is given none.
struct KORB_API NyGeContext {
  static NyGeTol gTol;
};

struct NyGeVector3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr NyGeVector3d() = default;
  constexpr NyGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  static constexpr NyGeVector3d kXAxis() { return {1.0, 0.0, 0.0}; }
  static constexpr NyGeVector3d kYAxis() { return {0.0, 1.0, 0.0}; }
  static constexpr NyGeVector3d kZAxis() { return {0.0, 0.0, 1.0}; }

  double length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr double dotProduct(const NyGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  constexpr NyGeVector3d crossProduct(const NyGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  // The unit vector of the same direction; a zero vector stays zero.
  NyGeVector3d normal() const {
    const double l = length();
    return l > 0.0 ? NyGeVector3d(x / l, y / l, z / l) : NyGeVector3d();
  }
  // A unit vector perpendicular to this one (the arbitrary-axis rule: from world Y for a vector
  // close to world Z, else from world Z); a zero vector gives world X.
  NyGeVector3d perpVector() const {
    const NyGeVector3d unit = normal();
    if (unit.length() == 0.0) return kXAxis();
    const bool nearZ = std::abs(unit.x) < 1.0 / 64.0 && std::abs(unit.y) < 1.0 / 64.0;
    return (nearZ ? kYAxis() : kZAxis()).crossProduct(unit).normal();
  }
  constexpr NyGeVector3d operator+(const NyGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr NyGeVector3d operator-(const NyGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr NyGeVector3d operator-() const { return {-x, -y, -z}; }
  constexpr NyGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  bool isEqualTo(const NyGeVector3d& v, const NyGeTol& tol = NyGeContext::gTol) const {
    return (*this - v).length() <= tol.equalVector;
  }
  friend constexpr bool operator==(const NyGeVector3d&, const NyGeVector3d&) = default;
};

struct NyGePoint3d {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr NyGePoint3d() = default;
  constexpr NyGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  static constexpr NyGePoint3d kOrigin() { return {}; }

  constexpr NyGeVector3d operator-(const NyGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  constexpr NyGePoint3d operator+(const NyGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr NyGePoint3d operator-(const NyGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  double distanceTo(const NyGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const NyGePoint3d& p, const NyGeTol& tol = NyGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint;
  }
  constexpr std::array<double, 3> asArray() const { return {x, y, z}; }
  friend constexpr bool operator==(const NyGePoint3d&, const NyGePoint3d&) = default;
};

struct NyGeVector2d {
  double x = 0.0;
  double y = 0.0;

  constexpr NyGeVector2d() = default;
  constexpr NyGeVector2d(double xx, double yy) : x(xx), y(yy) {}
  friend constexpr bool operator==(const NyGeVector2d&, const NyGeVector2d&) = default;
};

struct NyGePoint2d {
  double x = 0.0;
  double y = 0.0;

  constexpr NyGePoint2d() = default;
  constexpr NyGePoint2d(double xx, double yy) : x(xx), y(yy) {}
  friend constexpr bool operator==(const NyGePoint2d&, const NyGePoint2d&) = default;
};

// A 4 x 4 transform acting on column vectors: entry(row, column), translation in the last column.
class NyGeMatrix3d {
 public:
  constexpr NyGeMatrix3d() : m_{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}} {}
  static constexpr NyGeMatrix3d kIdentity() { return {}; }

  static constexpr NyGeMatrix3d translation(const NyGeVector3d& v) {
    NyGeMatrix3d m;
    m.m_[0][3] = v.x;
    m.m_[1][3] = v.y;
    m.m_[2][3] = v.z;
    return m;
  }
  static constexpr NyGeMatrix3d scaling(double scale, const NyGePoint3d& center = {}) {
    NyGeMatrix3d m;
    for (int i = 0; i < 3; ++i) {
      m.m_[i][i] = scale;
    }
    m.m_[0][3] = center.x * (1.0 - scale);
    m.m_[1][3] = center.y * (1.0 - scale);
    m.m_[2][3] = center.z * (1.0 - scale);
    return m;
  }
  // The transform from the coordinate system (origin and axes) to the world.
  static constexpr NyGeMatrix3d alignCoordSys(const NyGePoint3d& origin, const NyGeVector3d& xAxis,
                                              const NyGeVector3d& yAxis, const NyGeVector3d& zAxis) {
    NyGeMatrix3d m;
    const NyGeVector3d axes[3] = {xAxis, yAxis, zAxis};
    for (int c = 0; c < 3; ++c) {
      m.m_[0][c] = axes[c].x;
      m.m_[1][c] = axes[c].y;
      m.m_[2][c] = axes[c].z;
    }
    m.m_[0][3] = origin.x;
    m.m_[1][3] = origin.y;
    m.m_[2][3] = origin.z;
    return m;
  }

  constexpr double operator()(int row, int column) const { return m_[row][column]; }
  constexpr double& operator()(int row, int column) { return m_[row][column]; }

  constexpr NyGeMatrix3d operator*(const NyGeMatrix3d& b) const {
    NyGeMatrix3d r;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
          sum += m_[i][k] * b.m_[k][j];
        }
        r.m_[i][j] = sum;
      }
    }
    return r;
  }
  constexpr NyGePoint3d operator*(const NyGePoint3d& p) const {
    return {m_[0][0] * p.x + m_[0][1] * p.y + m_[0][2] * p.z + m_[0][3],
            m_[1][0] * p.x + m_[1][1] * p.y + m_[1][2] * p.z + m_[1][3],
            m_[2][0] * p.x + m_[2][1] * p.y + m_[2][2] * p.z + m_[2][3]};
  }
  constexpr NyGeVector3d operator*(const NyGeVector3d& v) const {
    return {m_[0][0] * v.x + m_[0][1] * v.y + m_[0][2] * v.z,
            m_[1][0] * v.x + m_[1][1] * v.y + m_[1][2] * v.z,
            m_[2][0] * v.x + m_[2][1] * v.y + m_[2][2] * v.z};
  }
  constexpr NyGeVector3d translationPart() const { return {m_[0][3], m_[1][3], m_[2][3]}; }
  // The origin and the three axes (the first three columns) of the transform read as a coordinate
  // system.
  void getCoordSystem(NyGePoint3d& origin, NyGeVector3d& xAxis, NyGeVector3d& yAxis,
                      NyGeVector3d& zAxis) const {
    origin = {m_[0][3], m_[1][3], m_[2][3]};
    xAxis = {m_[0][0], m_[1][0], m_[2][0]};
    yAxis = {m_[0][1], m_[1][1], m_[2][1]};
    zAxis = {m_[0][2], m_[1][2], m_[2][2]};
  }
  double det() const;
  // The inverse; a singular transform (one that flattens space) has none and gives the identity,
  // which isSingular() tells beforehand.
  NyGeMatrix3d inverse() const;
  bool isSingular(double tolerance = 1e-300) const { return std::abs(det()) <= tolerance; }
  // Every entry within the tolerance's vector distance of the other's.
  bool isEqualTo(const NyGeMatrix3d& other, const NyGeTol& tol = NyGeContext::gTol) const;
  friend constexpr bool operator==(const NyGeMatrix3d&, const NyGeMatrix3d&) = default;

 private:
  std::array<std::array<double, 4>, 4> m_;
};
