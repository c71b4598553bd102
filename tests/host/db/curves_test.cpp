// Curve entities: lengths, points by parameter and by distance, derivatives, closure, refusals and
// filing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "host/testkit/case_printer.h"
#include "hostapi/db/arc.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/circle.h"
#include "hostapi/db/database.h"
#include "hostapi/db/ellipse.h"
#include "hostapi/db/line.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/polyline.h"
#include "hostapi/db/polyline_3d.h"
#include "hostapi/db/spline.h"
#include "hostapi/win/text.h"

namespace {

constexpr double kPi = std::numbers::pi;

std::unique_ptr<NyDbCurve> halfCirclePolyline() {
  // Two straight sides of 4 and a half circle of radius 1 between them, closed by a line.
  auto polyline = std::make_unique<NyDbPolyline>();
  polyline->addVertexAt(0, {0, 0});
  // A bulge belongs to the segment that starts at its vertex, so the half circle runs from (4, 0)
  // to (4, 2): chord 2, radius 1, length pi.
  polyline->addVertexAt(1, {4, 0}, 1.0);
  polyline->addVertexAt(2, {4, 2});
  polyline->addVertexAt(3, {0, 2});
  // Closing adds the side of 2 from (0, 2) back to (0, 0), which has no vertex of its own. The
  // total is 4 + pi + 4 + 2 = 10 + pi, the length the case table expects.
  polyline->setClosed(true);
  return polyline;
}

std::unique_ptr<NyDbCurve> ellipse() {
  auto e = std::make_unique<NyDbEllipse>();
  // The major axis vector is 2 long and the ratio 0.5, so the half axes are 2 and 1. The curve
  // starts at centre plus major axis, (1, 1, 0) + (2, 0, 0) = (3, 1, 0).
  e->set({1, 1, 0}, NyGeVector3d::kZAxis(), {2, 0, 0}, 0.5);
  return e;
}

std::unique_ptr<NyDbCurve> straightSpline() {
  auto s = std::make_unique<NyDbSpline>();
  // The control points lie on one line but are unevenly spaced, so the point moves at a varying
  // speed as the parameter grows. That makes distance and parameter differ by more than a scale,
  // while the length stays exactly 6.
  s->setNurbsData(3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {6, 0, 0}});
  return s;
}

std::unique_ptr<NyDbCurve> linearSpline() {
  auto s = std::make_unique<NyDbSpline>();
  // Degree one follows the control polygon itself, so the length is 5 + 12 = 17, with a corner at
  // (3, 4, 0).
  s->setNurbsData(1, {{0, 0, 0}, {3, 4, 0}, {3, 4, 12}});
  return s;
}

// One row of the table behind both CurveLengths tests. It holds a factory and not a curve, so a
// test builds its own object and shares none with the others.
struct LengthCase {
  const char* name;
  std::function<std::unique_ptr<NyDbCurve>()> make;
  double length;
  bool closed;
  NyGePoint3d start;
  NyGePoint3d end;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of LengthCase.
void PrintTo(const LengthCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.length, c.closed ? "closed" : "open");
}

// The lengths are known in closed form (the ellipse's by its series, to 12 digits).
const LengthCase kLengthCases[] = {
    {"line",
     [] { return std::make_unique<NyDbLine>(NyGePoint3d(1, 2, 3), NyGePoint3d(4, 6, 3)); },
     5.0,
     false,
     {1, 2, 3},
     {4, 6, 3}},
    {"arc",
     [] {
       // A quarter of a circle of radius 2: 2 * pi / 2 = pi.
       return std::make_unique<NyDbArc>(NyGePoint3d(0, 0, 0), NyGeVector3d::kZAxis(), 2.0, 0.0, kPi / 2);
     },
     kPi,
     false,
     {2, 0, 0},
     {0, 2, 0}},
    {"arcOverZero",
     [] {
       // The start angle is greater than the end angle, so the arc runs on through zero. Its sweep
       // is 0.5 pi - 1.5 pi + 2 pi = pi; a plain difference of the angles would be negative.
       return std::make_unique<NyDbArc>(NyGePoint3d(0, 0, 0), NyGeVector3d::kZAxis(), 1.0, 1.5 * kPi,
                                        0.5 * kPi);
     },
     kPi,
     false,
     {0, -1, 0},
     {0, 1, 0}},
    {"circle",
     [] { return std::make_unique<NyDbCircle>(NyGePoint3d(1, 0, 0), NyGeVector3d::kZAxis(), 3.0); },
     6 * kPi,
     true,
     {4, 0, 0},
     {4, 0, 0}},
    {"ellipse", ellipse, 9.688448220547675, true, {3, 1, 0}, {3, 1, 0}},
    {"polylineWithBulge", halfCirclePolyline, 10.0 + kPi, true, {0, 0, 0}, {0, 0, 0}},
    {"polyline3d",
     [] {
       // The sides measure 5 and 2, which gives 7.
       return std::make_unique<NyDb3dPolyline>(std::vector<NyGePoint3d>{{0, 0, 0}, {3, 4, 0}, {3, 4, 2}});
     },
     7.0,
     false,
     {0, 0, 0},
     {3, 4, 2}},
    {"splineOnALine", straightSpline, 6.0, false, {0, 0, 0}, {6, 0, 0}},
    {"splineOfDegreeOne", linearSpline, 17.0, false, {0, 0, 0}, {3, 4, 12}},
};

class CurveLengths : public testing::TestWithParam<LengthCase> {};

TEST_P(CurveLengths, MeasureAndEndAsTheirGeometrySays) {
  const auto curve = GetParam().make();
  double length = 0.0;
  ASSERT_EQ(curve->getLength(length), Korb::eOk);
  EXPECT_NEAR(length, GetParam().length, 1e-9);
  EXPECT_EQ(curve->isClosed(), GetParam().closed);
  NyGePoint3d start;
  NyGePoint3d end;
  ASSERT_EQ(curve->getStartPoint(start), Korb::eOk);
  ASSERT_EQ(curve->getEndPoint(end), Korb::eOk);
  EXPECT_TRUE(start.isEqualTo(GetParam().start, {1e-9, 1e-9}));
  EXPECT_TRUE(end.isEqualTo(GetParam().end, {1e-9, 1e-9}));
}

// Goes from a distance to a parameter and back, then compares the first derivative with a
// difference quotient around that parameter. Curve types with quite different parameter ranges go
// through the same steps.
TEST_P(CurveLengths, DistanceAndParameterAreInverseAndTheDerivativeIsTheSlope) {
  const auto curve = GetParam().make();
  double length = 0.0;
  curve->getLength(length);
  // The inner shares must stay clear of corners, where the slope jumps and a quotient across the
  // corner matches neither side. The corners now lie at about 0.714 for polyline3d, 0.294 for
  // splineOfDegreeOne, and 0.304, 0.543 and 0.848 for polylineWithBulge; check this when adding a
  // share or a case.
  for (double share : {0.0, 0.13, 0.5, 0.77, 1.0}) {
    double param = 0.0;
    ASSERT_EQ(curve->getParamAtDist(share * length, param), Korb::eOk);
    double dist = 0.0;
    ASSERT_EQ(curve->getDistAtParam(param, dist), Korb::eOk);
    EXPECT_NEAR(dist, share * length, 1e-8) << share;
    // The point a short way on along the curve lies where the derivative points.
    double start = 0.0;
    double end = 0.0;
    curve->getStartParam(start);
    curve->getEndParam(end);
    // The step is a fraction of the parameter range, so it suits a spline as well as a line whose
    // parameter runs up to its length.
    const double h = 1e-6 * (end - start);
    // Clamping keeps both samples on the curve, since a parameter beyond the ends is refused. At
    // share 0 the quotient becomes one-sided, from start to start + h, and the derivative is taken
    // at its middle.
    const double a = std::max(start, param - h);
    const double b = std::min(end, param + h);
    NyGePoint3d pa;
    NyGePoint3d pb;
    NyGeVector3d d;
    curve->getPointAtParam(a, pa);
    curve->getPointAtParam(b, pb);
    // Away from a polyline's vertex the difference quotient is the derivative of that piece.
    curve->getFirstDeriv(0.5 * (a + b), d);
    const NyGeVector3d slope = (pb - pa) * (1.0 / (b - a));
    // The tolerance grows with the derivative but does not fall below 1e-4, so a slow stretch is
    // not held to a bound finer than the quotient's rounding.
    EXPECT_NEAR((slope - d).length(), 0.0, 1e-4 * std::max(1.0, d.length())) << share;
  }
}

INSTANTIATE_TEST_SUITE_P(Curves, CurveLengths, testing::ValuesIn(kLengthCases), Korb::Testkit::CaseName{});

TEST(Curves, ABulgeOfOneIsACounterClockwiseHalfCircle) {
  NyDbPolyline polyline;
  polyline.addVertexAt(0, {0, 0}, 1.0);
  polyline.addVertexAt(1, {2, 0});
  NyGePoint3d middle;
  ASSERT_EQ(polyline.getPointAtParam(0.5, middle), Korb::eOk);
  // Counter-clockwise from (0, 0) to (2, 0) about (1, 0) passes below the chord.
  EXPECT_TRUE(middle.isEqualTo({1, -1, 0}, {1e-12, 1e-12}));
  NyGePoint3d quarter;
  // On radius 1 a distance of pi / 4 is a turn of 45 degrees. Starting at angle pi about (1, 0),
  // it ends at 5 pi / 4, which is (1 - sqrt(0.5), -sqrt(0.5)).
  polyline.getPointAtDist(kPi / 4, quarter);
  EXPECT_TRUE(quarter.isEqualTo({1 - std::sqrt(0.5), -std::sqrt(0.5), 0}, {1e-12, 1e-12}));
}

TEST(Curves, APolylinePlaneAndElevationPlaceItsPointsInTheWorld) {
  NyDbPolyline polyline;
  polyline.addVertexAt(0, {1, 2});
  polyline.addVertexAt(1, {3, 2});
  polyline.setElevation(5.0);
  // The elevation is measured along the normal, so 5 becomes z = -5. The plane's y axis stays the
  // world's y, and vertex (1, 2) lands at (-1, 2, -5).
  polyline.setNormal({0, 0, -1});
  NyGePoint3d first;
  polyline.getPointAt(0, first);
  // Seen from below the plane's x axis is the world's -x.
  EXPECT_TRUE(first.isEqualTo({-1, 2, -5}, {1e-12, 1e-12}));
}

TEST(Curves, ASplineThroughFitPointsPassesThroughThemAndKeepsThem) {
  const std::vector<NyGePoint3d> fit = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {6, 1, 0}, {8, 0, -2}};
  NyDbSpline spline;
  ASSERT_EQ(spline.setFitData(fit), Korb::eOk);
  EXPECT_TRUE(spline.hasFitData());
  EXPECT_EQ(spline.degree(), 3);
  ASSERT_EQ(spline.controlPoints().size(), fit.size());
  // Chord-length parameters: each fit point stands at its share of the chord lengths.
  double total = 0.0;
  // The chords are about 2.236, 2.449, 3.742 and 3, together 11.427, so the second fit point is
  // expected at parameter 2.236 / 11.427, about 0.196.
  for (std::size_t i = 1; i < fit.size(); ++i) total += fit[i].distanceTo(fit[i - 1]);
  double chords = 0.0;
  for (std::size_t i = 0; i < fit.size(); ++i) {
    if (i > 0) chords += fit[i].distanceTo(fit[i - 1]);
    NyGePoint3d p;
    ASSERT_EQ(spline.getPointAtParam(chords / total, p), Korb::eOk);
    EXPECT_TRUE(p.isEqualTo(fit[i], {1e-9, 1e-9})) << i;
  }
  // Its length against a fine chain of its own points.
  double length = 0.0;
  spline.getLength(length);
  double chain = 0.0;
  NyGePoint3d previous = fit.front();
  // Parameter 0 is already held in previous, so the chain starts at k = 1. Its 20000 short chords
  // come close enough to the curve for the 1e-6 bound below.
  for (int k = 1; k <= 20000; ++k) {
    NyGePoint3d p;
    spline.getPointAtParam(k / 20000.0, p);
    chain += p.distanceTo(previous);
    previous = p;
  }
  EXPECT_NEAR(length, chain, 1e-6);
  // A straight chord is the shortest way between two fit points, so a curve that bends between
  // them must be longer than the chords together.
  EXPECT_GT(length, total);
}

TEST(Curves, TwoFitPointsMakeAStraightSplineOfDegreeOne) {
  NyDbSpline spline;
  // A cubic needs at least four control points, so two fit points give degree one and the length
  // is just their distance.
  ASSERT_EQ(spline.setFitData({{0, 0, 0}, {0, 0, 4}}), Korb::eOk);
  EXPECT_EQ(spline.degree(), 1);
  double length = 0.0;
  spline.getLength(length);
  EXPECT_NEAR(length, 4.0, 1e-12);
}

TEST(Curves, ParametersAndDistancesOffTheCurveAreRefused) {
  NyDbLine line({0, 0, 0}, {2, 0, 0});
  NyGePoint3d p(9, 9, 9);
  // A line's parameter runs from 0 to its length, here 2. A refused call leaves the output
  // argument as it was, which the preset values (9, 9, 9) and -1 make visible.
  EXPECT_EQ(line.getPointAtParam(2.5, p), Korb::eInvalidInput);
  EXPECT_EQ(p, NyGePoint3d(9, 9, 9));
  double param = -1.0;
  EXPECT_EQ(line.getParamAtDist(-0.1, param), Korb::eInvalidInput);
  EXPECT_EQ(param, -1.0);
  // Rounding at the ends is taken as the end.
  EXPECT_EQ(line.getPointAtParam(2.0 + 1e-12, p), Korb::eOk);
  EXPECT_EQ(p, NyGePoint3d(2, 0, 0));
  NyDbPolyline empty;
  EXPECT_EQ(empty.getStartPoint(p), Korb::eInvalidInput);
  NyDbSpline spline;
  ASSERT_EQ(spline.setFitData({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), Korb::eOk);
  double length = 0.0;
  spline.getLength(length);
  EXPECT_EQ(spline.getParamAtDist(length * 1.01, param), Korb::eInvalidInput);
}

TEST(Curves, ABadShapeIsRefusedAndChangesNothing) {
  NyDbCircle circle({0, 0, 0}, NyGeVector3d::kZAxis(), 2.0);
  EXPECT_EQ(circle.setRadius(0.0), Korb::eInvalidInput);
  EXPECT_EQ(circle.setRadius(-1.0), Korb::eInvalidInput);
  EXPECT_EQ(circle.setNormal({0, 0, 0}), Korb::eInvalidInput);
  EXPECT_EQ(circle.radius(), 2.0);

  NyDbEllipse ellipse;
  // The major axis must be perpendicular to the normal, and (1, 0, 1) leans out of the plane. The
  // next two calls break one rule each: a ratio above 1 and a major axis of no length.
  EXPECT_EQ(ellipse.set({0, 0, 0}, NyGeVector3d::kZAxis(), {1, 0, 1}, 0.5), Korb::eInvalidInput);
  EXPECT_EQ(ellipse.set({0, 0, 0}, NyGeVector3d::kZAxis(), {1, 0, 0}, 1.5), Korb::eInvalidInput);
  EXPECT_EQ(ellipse.set({0, 0, 0}, NyGeVector3d::kZAxis(), {0, 0, 0}, 0.5), Korb::eInvalidInput);

  NyDbSpline spline;
  const std::vector<NyGePoint3d> four = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
  EXPECT_EQ(spline.setNurbsData(3, {{0, 0, 0}, {1, 0, 0}}), Korb::eInvalidInput);
  // Four control points of degree 3 need 4 + 3 + 1 = 8 knots, and seven are given.
  EXPECT_EQ(spline.setNurbsData(3, four, {0, 0, 0, 0, 1, 1, 1}), Korb::eInvalidInput);       // too few knots
  EXPECT_EQ(spline.setNurbsData(3, four, {0, 0, 0, 0.5, 1, 1, 1, 1}), Korb::eInvalidInput);  // not clamped
  // The count is right, 3 + 1 + 1 = 5, but the knots fall from 1 to 0.5 and the last two differ.
  EXPECT_EQ(spline.setNurbsData(1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 0, 1, 0.5, 1}),
            Korb::eInvalidInput);
  EXPECT_EQ(spline.setFitData({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}), Korb::eInvalidInput);  // points coincide
  EXPECT_EQ(spline.setFitData({{0, 0, 0}}), Korb::eInvalidInput);
  // NaN compares false with everything, so a check for coinciding points alone need not catch it.
  EXPECT_EQ(spline.setFitData({{0, 0, 0}, {NAN, 0, 0}}), Korb::eInvalidInput);
  EXPECT_EQ(spline.controlPoints().size(), 2u);  // still the spline it was made as
  EXPECT_EQ(spline.setNurbsData(3, four), Korb::eOk);
  // Without knots given, a clamped vector is made: degree + 1 = 4 equal knots at both ends, and
  // none between for four points.
  EXPECT_EQ(spline.knots(), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));

  NyDbPolyline polyline;
  // An index may be at most the number of vertices, so an empty polyline takes only index 0.
  EXPECT_EQ(polyline.addVertexAt(1, {0, 0}), Korb::eInvalidInput);
  EXPECT_EQ(polyline.numVerts(), 0u);
}

TEST(Curves, ACurveInADatabaseIsChangedOnlyWhenOpenForWrite) {
  NyDbDatabase database;
  NyDbObjectId id;
  {
    NyDbObjectPointer<NyDbBlockTableRecord> model(database.modelSpaceId(), NyDb::kForWrite);
    auto* line = new NyDbLine({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(model->appendNyDbEntity(id, line), Korb::eOk);
    // After the append the database owns the line, so it is closed and not deleted. It must be
    // closed before it is opened again for read below.
    line->close();
  }
  NyDbObjectPointer<NyDbLine> line(id, NyDb::kForRead);
  EXPECT_EQ(line->setEndPoint({5, 0, 0}), Korb::eNotOpenForWrite);
  EXPECT_EQ(line->endPoint(), NyGePoint3d(1, 0, 0));
}

}  // namespace
