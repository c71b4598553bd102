/*
 * Holds a B-spline as a degree, control points and knots, along with the fit points when it was
 * made from them. The setters and the reader build and check a complete set in locals and assign
 * the fields only after the last refusal, so a bad input does not leave the four fields at odds.
 * Evaluation makes a short-lived view over the fields for each call. Fit points are the source
 * when present: filing writes them in place of the curve computed from them.
 */
#include "hostapi/db/spline.h"

#include "host/db/bspline.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbSpline, NyDbCurve)

NyDbSpline::NyDbSpline() = default;
NyDbSpline::~NyDbSpline() = default;

Korb::ErrorStatus NyDbSpline::setNurbsData(int degree, const std::vector<NyGePoint3d>& controlPoints,
                                           const std::vector<double>& knots) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  // A curve of degree p needs at least p + 1 control points, so a cubic needs four. The degree is
  // tested first, which keeps a negative one out of the unsigned cast.
  if (degree < 1 || controlPoints.size() < static_cast<std::size_t>(degree) + 1) return Korb::eInvalidInput;
  // An empty knot list asks for uniform clamped knots; generated and given knots go through the
  // same check below.
  std::vector<double> clamped =
      knots.empty() ? Korb::Db::uniformClampedKnots(degree, controlPoints.size()) : knots;
  if (!Korb::Db::isValidBSpline(degree, controlPoints, clamped)) return Korb::eInvalidInput;
  requireWriteEnabled();
  // The old fit points describe another curve, and would be filed in place of the new control
  // points if they stayed.
  fitPoints_.clear();
  degree_ = degree;
  controlPoints_ = controlPoints;
  knots_ = std::move(clamped);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSpline::setFitData(const std::vector<NyGePoint3d>& fitPoints, int degree) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  Korb::Db::BSpline spline;
  if (!Korb::Db::interpolate(fitPoints, degree, spline)) return Korb::eInvalidInput;
  requireWriteEnabled();
  fitPoints_ = fitPoints;
  // The degree comes from the interpolated curve and not from the argument, so that it matches the
  // control points and knots stored with it.
  degree_ = spline.degree;
  controlPoints_ = std::move(spline.controlPoints);
  knots_ = std::move(spline.knots);
  return Korb::eOk;
}

int NyDbSpline::degree() const {
  return degree_;
}
const std::vector<NyGePoint3d>& NyDbSpline::controlPoints() const {
  return controlPoints_;
}
const std::vector<double>& NyDbSpline::knots() const {
  return knots_;
}

Korb::ErrorStatus NyDbSpline::getStartParam(double& param) const {
  param = Korb::Db::BSplineView{degree_, controlPoints_, knots_}.startParam();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSpline::getEndParam(double& param) const {
  param = Korb::Db::BSplineView{degree_, controlPoints_, knots_}.endParam();
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSpline::getPointAtParam(double param, NyGePoint3d& point) const {
  // A refused parameter returns before point is written; getFirstDeriv treats its derivative the
  // same way.
  if (!clampParam(param)) return Korb::eInvalidInput;
  point = Korb::Db::BSplineView{degree_, controlPoints_, knots_}.pointAt(param);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSpline::getFirstDeriv(double param, NyGeVector3d& derivative) const {
  if (!clampParam(param)) return Korb::eInvalidInput;
  derivative = Korb::Db::BSplineView{degree_, controlPoints_, knots_}.derivativeAt(param);
  return Korb::eOk;
}

std::vector<double> NyDbSpline::pieceParams() const {
  // Clamped ends repeat their knots, and a span between two equal knots has no extent, so each
  // value is to bound a piece only once.
  return Korb::Db::BSplineView{degree_, controlPoints_, knots_}.distinctKnots();
}

namespace {

NyDbJson pointsJson(const std::vector<NyGePoint3d>& points) {
  NyDbJson list = NyDbJson::array();
  for (const NyGePoint3d& p : points) {
    list.push_back(NyDbJson::array({p.x, p.y, p.z}));
  }
  return list;
}

// A missing key leaves the points as they were.
Korb::ErrorStatus readPoints(NyDbDwgFiler& filer, const char* key, std::vector<NyGePoint3d>& points) {
  if (!filer.hasKey(key)) return Korb::eOk;
  NyDbJson json = NyDbJson::array();
  if (const Korb::ErrorStatus es = filer.readJson(key, json); es != Korb::eOk) return es;
  if (!json.is_array()) return filer.fail(key, L"a list of points was expected");
  // From here on a bad entry leaves the list partly filled, which is why the callers pass a local
  // and not the field itself.
  points.clear();
  for (const NyDbJson& p : json) {
    if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
      return filer.fail(key, L"a point [x, y, z] was expected");
    }
    points.emplace_back(p[0].get<double>(), p[1].get<double>(), p[2].get<double>());
  }
  return Korb::eOk;
}

}  // namespace

Korb::ErrorStatus NyDbSpline::dwgOutFields(NyDbDwgFiler* filer) const {
  // The base class files its fields first, and dwgInFields reads in the same order. Undo snapshots
  // also pass through this pair, so a field missing from either would not come back on undo.
  if (const Korb::ErrorStatus es = NyDbCurve::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSpline::desc());
  filer->writeInt("degree", degree_);
  // A spline through fit points is kept by them; its control points follow from them.
  if (hasFitData()) {
    filer->writeJson("fitPoints", pointsJson(fitPoints_));
  } else {
    filer->writeJson("controlPoints", pointsJson(controlPoints_));
    filer->writeJson("knots", knots_);
  }
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSpline::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbCurve::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSpline::desc());
  std::int32_t degree = degree_;
  if (const Korb::ErrorStatus es = filer->readInt("degree", degree); es != Korb::eOk) return es;
  // Fit points take precedence: control points and knots are not read when they are there. The
  // curve is interpolated anew, so a change to interpolate would also change the shape of splines
  // already filed.
  if (filer->hasKey("fitPoints")) {
    std::vector<NyGePoint3d> fit;
    if (const Korb::ErrorStatus es = readPoints(*filer, "fitPoints", fit); es != Korb::eOk) return es;
    Korb::Db::BSpline spline;
    if (!Korb::Db::interpolate(fit, degree, spline)) {
      return filer->fail("fitPoints", L"a spline needs two or more fit points, no two in a row the same");
    }
    fitPoints_ = std::move(fit);
    degree_ = spline.degree;
    controlPoints_ = std::move(spline.controlPoints);
    knots_ = std::move(spline.knots);
    return Korb::eOk;
  }
  // This starts from the present control points, because readPoints leaves its list alone when the
  // key is missing; the check below then tests them against the knots that were read.
  std::vector<NyGePoint3d> control = controlPoints_;
  if (const Korb::ErrorStatus es = readPoints(*filer, "controlPoints", control); es != Korb::eOk) return es;
  NyDbJson knotsJson = knots_;
  if (const Korb::ErrorStatus es = filer->readJson("knots", knotsJson); es != Korb::eOk) return es;
  std::vector<double> knots;
  // The knots are checked one by one because get would throw on an entry that is not a number,
  // where a filer error is wanted.
  if (knotsJson.is_array()) {
    for (const NyDbJson& k : knotsJson) {
      if (!k.is_number()) return filer->fail("knots", L"a list of numbers was expected");
      knots.push_back(k.get<double>());
    }
  } else {
    return filer->fail("knots", L"a list of numbers was expected");
  }
  // Each list may be well formed and still not fit the others, so the three are judged together
  // before any field changes.
  if (!Korb::Db::isValidBSpline(degree, control, knots)) {
    return filer->fail("knots", L"the degree, control points and knots do not make a clamped spline");
  }
  // Without this, a spline that had fit points before the read would go on filing those.
  fitPoints_.clear();
  degree_ = degree;
  controlPoints_ = std::move(control);
  knots_ = std::move(knots);
  return Korb::eOk;
}
