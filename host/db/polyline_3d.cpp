/*
 * Stores a 3D polyline as a vertex list and a closed flag, and evaluates it as a run of straight
 * segments. The curve parameter is the index of a segment plus the fraction along it, so it runs
 * from 0 to the segment count. Point and derivative queries clamp the parameter, deal with a curve
 * that has no segment, then split the parameter with locate(). Distance queries work on a list of
 * segment lengths built anew for each call. Filing handles the base class first, then the vertices
 * and the flag.
 */
#include "hostapi/db/polyline_3d.h"

#include <algorithm>
#include <cmath>

#include "host/db/segment_lengths.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDb3dPolyline, NyDbCurve)

namespace {

bool isFinite(const NyGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

NyDb3dPolyline::NyDb3dPolyline() = default;
// A constructor has no status to return, so points with a NaN or infinite coordinate are dropped:
// three points of which one holds a NaN leave two vertices. appendVertex() refuses such a point
// instead.
NyDb3dPolyline::NyDb3dPolyline(std::vector<NyGePoint3d> vertices, bool closed) : closed_(closed) {
  std::erase_if(vertices, [](const NyGePoint3d& p) { return !isFinite(p); });
  vertices_ = std::move(vertices);
}
NyDb3dPolyline::~NyDb3dPolyline() = default;

Korb::ErrorStatus NyDb3dPolyline::appendVertex(const NyGePoint3d& point) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!isFinite(point)) return Korb::eInvalidInput;
  // Reached only after both checks, so a refused point changes nothing.
  requireWriteEnabled();
  vertices_.push_back(point);
  return Korb::eOk;
}

Korb::ErrorStatus NyDb3dPolyline::getPointAt(unsigned index, NyGePoint3d& point) const {
  if (index >= vertices_.size()) return Korb::eInvalidInput;
  point = vertices_[index];
  return Korb::eOk;
}

bool NyDb3dPolyline::isClosed() const {
  // The flag counts only if the curve has length. Two coincident vertices with the flag set give a
  // total of 0, and the base class then decides.
  return (closed_ && Korb::Db::totalLength(segmentLengths()) > NyGeContext::gTol.equalPoint) ||
         NyDbCurve::isClosed();
}

Korb::ErrorStatus NyDb3dPolyline::setClosed(bool closed) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  closed_ = closed;
  return Korb::eOk;
}

std::size_t NyDb3dPolyline::numSegments() const {
  if (vertices_.size() < 2) {
    return 0;
  }
  // A closed curve has one more segment, from the last vertex back to the first: four vertices
  // make 3 segments open and 4 closed.
  return closed_ ? vertices_.size() : vertices_.size() - 1;
}

const NyGePoint3d& NyDb3dPolyline::vertexAfter(std::size_t index) const {
  // Wraps to the first vertex for the closing segment: with four vertices, index 3 gives vertex 0.
  // The list must not be empty, or the modulus is zero.
  return vertices_[(index + 1) % vertices_.size()];
}

std::vector<double> NyDb3dPolyline::segmentLengths() const {
  std::vector<double> lengths;
  for (std::size_t i = 0; i < numSegments(); ++i) {
    lengths.push_back(vertices_[i].distanceTo(vertexAfter(i)));
  }
  return lengths;
}

void NyDb3dPolyline::locate(double param, std::size_t& index, double& fraction) const {
  // Needs at least one segment, since numSegments() - 1 would wrap around at zero, and a parameter
  // that is not negative. The minimum keeps the end parameter on the last segment: with 3
  // segments, 3.0 gives index 2 and fraction 1.0.
  index = std::min(static_cast<std::size_t>(std::floor(param)), numSegments() - 1);
  fraction = param - static_cast<double>(index);
}

Korb::ErrorStatus NyDb3dPolyline::getStartParam(double& param) const {
  if (vertices_.empty()) return Korb::eInvalidInput;
  param = 0.0;
  return Korb::eOk;
}

Korb::ErrorStatus NyDb3dPolyline::getEndParam(double& param) const {
  if (vertices_.empty()) return Korb::eInvalidInput;
  // A single vertex has no segments, so its start and end parameters are both 0.
  param = static_cast<double>(numSegments());
  return Korb::eOk;
}

Korb::ErrorStatus NyDb3dPolyline::getPointAtParam(double param, NyGePoint3d& point) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  if (numSegments() == 0) {
    point = vertices_.front();
    return Korb::eOk;
  }
  std::size_t index = 0;
  double fraction = 0.0;
  locate(param, index, fraction);
  point = vertices_[index] + (vertexAfter(index) - vertices_[index]) * fraction;
  return Korb::eOk;
}

Korb::ErrorStatus NyDb3dPolyline::getFirstDeriv(double param, NyGeVector3d& derivative) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  if (numSegments() == 0) {
    // A lone vertex has no direction; the zero vector is returned as a success.
    derivative = NyGeVector3d();
    return Korb::eOk;
  }
  std::size_t index = 0;
  double fraction = 0.0;
  locate(param, index, fraction);
  // The parameter grows by 1 over a segment, so the derivative is the full segment vector, not a
  // unit one. At an inner vertex it belongs to the segment that starts there.
  derivative = vertexAfter(index) - vertices_[index];
  return Korb::eOk;
}

Korb::ErrorStatus NyDb3dPolyline::getDistAtParam(double param, double& dist) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  dist = Korb::Db::distAtSegmentParam(segmentLengths(), param);
  return Korb::eOk;
}

Korb::ErrorStatus NyDb3dPolyline::getParamAtDist(double dist, double& param) const {
  if (vertices_.empty()) return Korb::eInvalidInput;
  return Korb::Db::checkedSegmentParamAtDist(segmentLengths(), dist, param) ? Korb::eOk : Korb::eInvalidInput;
}

Korb::ErrorStatus NyDb3dPolyline::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbCurve::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDb3dPolyline::desc());
  NyDbJson vertices = NyDbJson::array();
  for (const NyGePoint3d& p : vertices_) {
    vertices.push_back(NyDbJson::array({p.x, p.y, p.z}));
  }
  filer->writeJson("vertices", std::move(vertices));
  filer->writeBool("closed", closed_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDb3dPolyline::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbCurve::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDb3dPolyline::desc());
  NyDbJson json = NyDbJson::array();
  // Starts from the present value and is handed to the member only once everything has been read.
  bool closed = closed_;
  // The braced list runs both reads, in this order, before the loop looks at either status; the
  // first failure is the one returned.
  for (auto es : {filer->readJson("vertices", json), filer->readBool("closed", closed)}) {
    if (es != Korb::eOk) return es;
  }
  if (!json.is_array()) return filer->fail("vertices", L"a list of points was expected");
  std::vector<NyGePoint3d> vertices;
  for (const NyDbJson& p : json) {
    if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
      return filer->fail("vertices", L"a point [x, y, z] was expected");
    }
    vertices.emplace_back(p[0].get<double>(), p[1].get<double>(), p[2].get<double>());
  }
  // Assigned last, so a malformed point leaves the old vertices and flag in place.
  vertices_ = std::move(vertices);
  closed_ = closed;
  return Korb::eOk;
}
