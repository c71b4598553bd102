/*
 * Turns a named path into the points an animation passes through and, for a camera, the directions
 * at them. constructPoints hands the work to pathPoints, which tells point paths from curve paths;
 * a curve is measured, divided into stations by parameter and evaluated at each. Results are
 * gathered in local vectors, and the caller's are replaced at the end or emptied on failure.
 */
#include "hostapi/scene/construct_path_points_helper.h"

#include "host/scene/path_stations.h"
#include "hostapi/db/curve.h"
#include "hostapi/db/open_object.h"
#include "hostapi/scene/curve_path.h"
#include "hostapi/scene/point_path.h"

namespace {

// The unit tangent at each station; where the curve has none (a cusp, a piece of no length) the
// direction from the station before to the one after stands in.
std::vector<NyGeVector3d> tangentsAt(const NyDbCurve& curve, const std::vector<double>& params,
                                     const std::vector<NyGePoint3d>& points) {
  std::vector<NyGeVector3d> tangents;
  for (std::size_t k = 0; k < params.size(); ++k) {
    NyGeVector3d d;
    curve.getFirstDeriv(params[k], d);
    if (d.length() == 0.0) {
      // At either end the station itself replaces the missing neighbour: with k = 0 the direction
      // runs from points[0] to points[1].
      const NyGePoint3d& before = points[k > 0 ? k - 1 : k];
      const NyGePoint3d& after = points[k + 1 < points.size() ? k + 1 : k];
      d = after - before;
    }
    // When the two neighbours coincide as well, the direction of the station before is carried on.
    if (d.length() == 0.0 && !tangents.empty()) {
      d = tangents.back();
    }
    tangents.push_back(d.normal());
  }
  return tangents;
}

Korb::ErrorStatus curvePoints(const NyDbCurvePath& path, int frames, bool cornerDeceleration,
                              std::vector<NyGePoint3d>& points, std::vector<NyGeVector3d>& tangents) {
  NyDbObjectPointer<NyDbCurve> curve(path.entityId(), NyDb::kForRead);
  if (!curve) return curve.openStatus();
  double length = 0.0;
  if (const Korb::ErrorStatus es = curve->getLength(length); es != Korb::eOk) return es;
  // Written as a negation so that a length that is not a number also lands here. tangents stays
  // empty in this case.
  if (!(length > NyGeContext::gTol.equalPoint)) {
    // A curve of no length stays in one place, like a point.
    NyGePoint3d start;
    if (const Korb::ErrorStatus es = curve->getStartPoint(start); es != Korb::eOk) return es;
    points = {start};
    return Korb::eOk;
  }
  // A closed curve gets one station more than there are frames: 24 frames ask for 25 stations, on
  // an open curve for 24.
  const std::size_t count = static_cast<std::size_t>(frames) + (curve->isClosed() ? 1 : 0);
  std::vector<double> params;
  if (const Korb::ErrorStatus es =
          Korb::Scene::stationParams(*curve.object(), count, cornerDeceleration, params);
      es != Korb::eOk) {
    return es;
  }
  for (double param : params) {
    NyGePoint3d point;
    if (const Korb::ErrorStatus es = curve->getPointAtParam(param, point); es != Korb::eOk) return es;
    points.push_back(point);
  }
  tangents = tangentsAt(*curve.object(), params, points);
  return Korb::eOk;
}

Korb::ErrorStatus pathPoints(const NyDbNamedPath* path, int frames, bool cornerDeceleration,
                             std::vector<NyGePoint3d>& points, std::vector<NyGeVector3d>& tangents) {
  if (path == nullptr) return Korb::eNullPtr;
  // Tested before the kind of path, so 0 frames are refused for a point path too, though it gives
  // one point whatever the number.
  if (frames < 1) return Korb::eInvalidInput;
  if (const auto* point = NyDbPointPath::cast(path)) {
    points = {point->point()};
    return Korb::eOk;
  }
  if (const auto* curvePath = NyDbCurvePath::cast(path)) {
    return curvePoints(*curvePath, frames, cornerDeceleration, points, tangents);
  }
  return Korb::eWrongObjectType;
}

}  // namespace

Korb::ErrorStatus NyConstructPathPointsHelper::constructPoints(const NyDbNamedPath* path,
                                                               std::vector<NyGePoint3d>& points, int frames,
                                                               bool cornerDeceleration, bool camera,
                                                               std::vector<NyGeVector3d>& vectors) const {
  std::vector<NyGePoint3d> madePoints;
  std::vector<NyGeVector3d> madeVectors;
  const Korb::ErrorStatus es = pathPoints(path, frames, cornerDeceleration, madePoints, madeVectors);
  points = std::move(madePoints);
  // Without camera the caller's vectors stay untouched, on success and failure alike. With it they
  // can come back empty beside a single point.
  if (camera) {
    vectors = std::move(madeVectors);
  }
  if (es != Korb::eOk) {
    points.clear();
    if (camera) {
      vectors.clear();
    }
  }
  return es;
}
