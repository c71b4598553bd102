/*
 * Stores a polyline as plane points with a bulge each and answers curve questions about it. A
 * bulge shapes the segment from its own vertex to the next. A curve parameter is a segment number
 * plus a fraction: the queries clamp it, locate splits it, Segment computes in the plane and
 * toWorld lifts the result into space by normal_ and elevation_. Setters validate before they call
 * requireWriteEnabled, so refused input does not mark the polyline as modified.
 */
#include "hostapi/db/polyline.h"

#include <cmath>

#include "host/db/circular_geometry.h"
#include "host/db/plane_axes.h"
#include "host/db/segment_lengths.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbPolyline, NyDbCurve)

// One segment in the plane's coordinates: straight, or an arc of the bulge.
struct NyDbPolyline::Segment {
  NyGePoint2d start;
  NyGePoint2d end;
  double bulge;

  double chord() const { return std::hypot(end.x - start.x, end.y - start.y); }
  // A tiny bulge or a chord of no length counts as straight, which keeps the divisions by the
  // bulge in radius and center away from zero.
  bool isArc() const { return std::abs(bulge) > 1.0e-12 && chord() > 0.0; }
  // The bulge is the tangent of a quarter of the arc's angle, so 1 gives 4 * atan(1), a half
  // circle. A negative bulge gives a negative angle, a clockwise arc.
  double includedAngle() const { return 4.0 * std::atan(bulge); }
  // A chord of 2 with bulge 1 gives 2 * 2 / 4 = 1, the radius of the half circle over it.
  double radius() const { return chord() * (1.0 + bulge * bulge) / (4.0 * std::abs(bulge)); }
  // The centre lies on the chord's left normal for a positive bulge below a half circle.
  NyGePoint2d center() const {
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    // The offset is a fraction of the chord, as dx and dy are not normalised. From (0, 0) to (2,
    // 0) with bulge 0.5 it is 0.75 / 2 = 0.375 and the centre is (1, 0.75). At bulge 1 it is zero,
    // and beyond that it changes sides.
    const double offset = (1.0 - bulge * bulge) / (4.0 * bulge);
    return {0.5 * (start.x + end.x) - dy * offset, 0.5 * (start.y + end.y) + dx * offset};
  }
  double startAngle() const {
    const NyGePoint2d c = center();
    return std::atan2(start.y - c.y, start.x - c.x);
  }
  double length() const { return isArc() ? radius() * std::abs(includedAngle()) : chord(); }
  NyGePoint2d pointAt(double f) const {
    if (!isArc()) {
      return {start.x + f * (end.x - start.x), start.y + f * (end.y - start.y)};
    }
    const NyGePoint2d c = center();
    // The signed angle sets the direction of travel. From (0, 0) to (2, 0) with bulge 1 the centre
    // is (1, 0) and the start angle pi; at f = 0.5 the angle is 3 * pi / 2 and the point (1, -1).
    const double a = startAngle() + f * includedAngle();
    return {c.x + radius() * std::cos(a), c.y + radius() * std::sin(a)};
  }
  // The derivative by the fraction.
  NyGePoint2d derivativeAt(double f) const {
    if (!isArc()) {
      return {end.x - start.x, end.y - start.y};
    }
    const double a = startAngle() + f * includedAngle();
    // Keeps the sign of the angle, so the tangent points along the travel on clockwise arcs too.
    // Its size is the length of the arc.
    const double scale = radius() * includedAngle();
    return {-scale * std::sin(a), scale * std::cos(a)};
  }
};

NyDbPolyline::NyDbPolyline() = default;
NyDbPolyline::~NyDbPolyline() = default;

namespace {

bool isFinite(const NyGePoint2d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

// An index equal to the number of vertices appends. The vertex before the new one keeps its bulge,
// which now shapes the shorter way to the new point.
Korb::ErrorStatus NyDbPolyline::addVertexAt(unsigned index, const NyGePoint2d& point, double bulge) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (index > vertices_.size() || !isFinite(point) || !std::isfinite(bulge)) return Korb::eInvalidInput;
  // Write access is already certain; the call is made to mark the object as modified.
  requireWriteEnabled();
  vertices_.insert(vertices_.begin() + index, Vertex{point, bulge});
  return Korb::eOk;
}

// The vertex before the removed one now leads to the one after it, still with its own bulge.
Korb::ErrorStatus NyDbPolyline::removeVertexAt(unsigned index) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (index >= vertices_.size()) return Korb::eInvalidInput;
  requireWriteEnabled();
  vertices_.erase(vertices_.begin() + index);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbPolyline::getPointAt(unsigned index, NyGePoint2d& point) const {
  if (index >= vertices_.size()) return Korb::eInvalidInput;
  point = vertices_[index].point;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbPolyline::getPointAt(unsigned index, NyGePoint3d& point) const {
  if (index >= vertices_.size()) return Korb::eInvalidInput;
  point = toWorld(vertices_[index].point);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbPolyline::getBulgeAt(unsigned index, double& bulge) const {
  if (index >= vertices_.size()) return Korb::eInvalidInput;
  bulge = vertices_[index].bulge;
  return Korb::eOk;
}

// The last vertex of an open polyline may have a bulge as well; it has no effect until closing
// adds a segment from there.
Korb::ErrorStatus NyDbPolyline::setBulgeAt(unsigned index, double bulge) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (index >= vertices_.size() || !std::isfinite(bulge)) return Korb::eInvalidInput;
  requireWriteEnabled();
  vertices_[index].bulge = bulge;
  return Korb::eOk;
}

// The closed flag counts only if the segments have some length, so vertices that all lie on one
// spot do not make a closed curve by the flag. Otherwise the test of NyDbCurve decides.
bool NyDbPolyline::isClosed() const {
  return (closed_ && Korb::Db::totalLength(segmentLengths()) > NyGeContext::gTol.equalPoint) ||
         NyDbCurve::isClosed();
}

Korb::ErrorStatus NyDbPolyline::setClosed(bool closed) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  closed_ = closed;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbPolyline::setElevation(double elevation) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!std::isfinite(elevation)) return Korb::eInvalidInput;
  requireWriteEnabled();
  elevation_ = elevation;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbPolyline::setNormal(const NyGeVector3d& normal) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!Korb::Db::isValidNormal(normal)) return Korb::eInvalidInput;
  requireWriteEnabled();
  // Stored as a unit vector, whatever length was passed in.
  normal_ = normal.normal();
  return Korb::eOk;
}

// Four vertices have three segments when open and four when closed. Two closed vertices have two,
// there and back; a single vertex has none, closed or not.
std::size_t NyDbPolyline::numSegments() const {
  if (vertices_.size() < 2) {
    return 0;
  }
  return closed_ ? vertices_.size() : vertices_.size() - 1;
}

NyDbPolyline::Segment NyDbPolyline::segment(std::size_t index) const {
  const Vertex& from = vertices_[index];
  // The remainder leads the closing segment back to the first vertex: with four vertices, segment
  // 3 runs from vertex 3 to vertex 0. The index must be below numSegments.
  const Vertex& to = vertices_[(index + 1) % vertices_.size()];
  return {from.point, to.point, from.bulge};
}

std::vector<double> NyDbPolyline::segmentLengths() const {
  std::vector<double> lengths;
  for (std::size_t i = 0; i < numSegments(); ++i) {
    lengths.push_back(segment(i).length());
  }
  return lengths;
}

// Needs a clamped parameter and at least one segment, since count - 1 would wrap around at zero.
// With three segments, 1.25 gives segment 1 and fraction 0.25; the end parameter 3 is held to
// segment 2 with fraction 1, because no segment 3 exists.
void NyDbPolyline::locate(double param, std::size_t& index, double& fraction) const {
  const std::size_t count = numSegments();
  index = std::min(static_cast<std::size_t>(std::floor(param)), count - 1);
  fraction = param - static_cast<double>(index);
}

NyGePoint3d NyDbPolyline::toWorld(const NyGePoint2d& point) const {
  const Korb::Db::PlaneAxes axes = Korb::Db::planeAxes(normal_);
  return NyGePoint3d::kOrigin() + axes.x * point.x + axes.y * point.y + axes.z * elevation_;
}

// For directions: neither origin nor elevation enters, as they shift points but do not turn
// vectors.
NyGeVector3d NyDbPolyline::toWorld(double dx, double dy) const {
  const Korb::Db::PlaneAxes axes = Korb::Db::planeAxes(normal_);
  return axes.x * dx + axes.y * dy;
}

Korb::ErrorStatus NyDbPolyline::getStartParam(double& param) const {
  if (vertices_.empty()) return Korb::eInvalidInput;
  param = 0.0;
  return Korb::eOk;
}

// One vertex gives 0, the same as the start parameter; an empty polyline has no parameters at all.
Korb::ErrorStatus NyDbPolyline::getEndParam(double& param) const {
  if (vertices_.empty()) return Korb::eInvalidInput;
  param = static_cast<double>(numSegments());
  return Korb::eOk;
}

Korb::ErrorStatus NyDbPolyline::getPointAtParam(double param, NyGePoint3d& point) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  // A single vertex has no segment for locate to find, yet the curve still has a point there.
  if (numSegments() == 0) {
    point = toWorld(vertices_.front().point);
    return Korb::eOk;
  }
  std::size_t index = 0;
  double fraction = 0.0;
  locate(param, index, fraction);
  point = toWorld(segment(index).pointAt(fraction));
  return Korb::eOk;
}

// The derivative is by the parameter, so its size on a segment is that segment's length. At an
// inner vertex it belongs to the segment that starts there, at the end parameter to the last
// segment.
Korb::ErrorStatus NyDbPolyline::getFirstDeriv(double param, NyGeVector3d& derivative) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  if (numSegments() == 0) {
    derivative = NyGeVector3d();
    return Korb::eOk;
  }
  std::size_t index = 0;
  double fraction = 0.0;
  locate(param, index, fraction);
  const NyGePoint2d d = segment(index).derivativeAt(fraction);
  derivative = toWorld(d.x, d.y);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbPolyline::getDistAtParam(double param, double& dist) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  // Measured along the curve from its start, with arcs counted by their arc length rather than
  // their chord.
  dist = Korb::Db::distAtSegmentParam(segmentLengths(), param);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbPolyline::getParamAtDist(double dist, double& param) const {
  if (vertices_.empty()) return Korb::eInvalidInput;
  return Korb::Db::checkedSegmentParamAtDist(segmentLengths(), dist, param) ? Korb::eOk : Korb::eInvalidInput;
}

// The base class writes first and dwgInFields reads in the same order. A vertex becomes a list of
// three numbers: x, y and bulge.
Korb::ErrorStatus NyDbPolyline::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbCurve::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbPolyline::desc());
  NyDbJson vertices = NyDbJson::array();
  for (const Vertex& v : vertices_) {
    vertices.push_back(NyDbJson::array({v.point.x, v.point.y, v.bulge}));
  }
  filer->writeJson("vertices", std::move(vertices));
  filer->writeBool("closed", closed_);
  filer->writeDouble("elevation", elevation_);
  filer->writeVector3d("normal", normal_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbPolyline::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbCurve::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbPolyline::desc());
  NyDbJson json = NyDbJson::array();
  // The values are read into locals, so an error further down leaves the polyline's own members as
  // they were, though the base part has been read by then.
  bool closed = closed_;
  double elevation = elevation_;
  NyGeVector3d normal = normal_;
  // The four reads run in this order before the first status is looked at; the first failure among
  // them is then returned.
  for (auto es : {filer->readJson("vertices", json), filer->readBool("closed", closed),
                  filer->readDouble("elevation", elevation), filer->readVector3d("normal", normal)}) {
    if (es != Korb::eOk) return es;
  }
  if (!json.is_array()) return filer->fail("vertices", L"a list of vertices was expected");
  std::vector<Vertex> vertices;
  for (const NyDbJson& v : json) {
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
      return filer->fail("vertices", L"a vertex [x, y, bulge] was expected");
    }
    vertices.push_back({{v[0].get<double>(), v[1].get<double>()}, v[2].get<double>()});
  }
  // Checked before the normal is scaled to unit length below, which a zero vector does not allow.
  if (!Korb::Db::isValidNormal(normal))
    return filer->fail("normal", L"a polyline needs a normal that is not zero");
  vertices_ = std::move(vertices);
  closed_ = closed;
  elevation_ = elevation;
  normal_ = normal.normal();
  return Korb::eOk;
}
