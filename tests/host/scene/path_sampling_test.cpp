// The points and directions of an animation's frames along a named path.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "hostapi/scene/construct_path_points_helper.h"
#include "hostapi/scene/curve_path.h"
#include "hostapi/scene/point_path.h"

namespace {

// Checks the points and unit directions that constructPoints gives for paths along curves and for
// single points. The parameterised tests put one curve from kCases into model space, bind a path
// to its id and compare the points with distances measured on the curve itself. The PathPointRules
// tests bind their own paths and cover reversed play, corners, targets and refused requests. In
// these calls the fourth argument turns on slowing at corners, and the fifth says whether the
// directions are wanted.
constexpr double kPi = std::numbers::pi;

// Open, it has three sides, a length of 30 and its end at (0, 10). Closed, a fourth side leads
// back to the start and the length is 40.
NyDbCurve* squarePolyline(bool closed) {
  auto* p = new NyDbPolyline();
  p->addVertexAt(0, {0, 0});
  p->addVertexAt(1, {10, 0});
  p->addVertexAt(2, {10, 10});
  p->addVertexAt(3, {0, 10});
  p->setClosed(closed);
  return p;
}

NyDbCurve* bulgedPolyline() {
  auto* p = new NyDbPolyline();
  p->addVertexAt(0, {0, 0});
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 makes a half circle from (4, 0)
  // to (4, 2), of radius 1. The whole length is 4 + pi + 4.
  p->addVertexAt(1, {4, 0}, 1.0);
  p->addVertexAt(2, {4, 2}, 0.0);
  p->addVertexAt(3, {0, 2});
  return p;
}

NyDbCurve* fitSpline() {
  auto* s = new NyDbSpline();
  s->setFitData({{0, 0, 0}, {2, 3, 0}, {5, 1, 2}, {7, 4, 1}, {9, 0, 0}});
  return s;
}

NyDbCurve* ellipseArc() {
  auto* e = new NyDbEllipse();
  e->set({0, 0, 0}, {0, 0, 1}, {3, 0, 0}, 0.4, 0.5, 3.0);
  return e;
}

struct SamplingCase {
  const char* name;
  // A function and not a finished curve, because each test needs a new object to hand over to its
  // own database.
  std::function<NyDbCurve*()> make;
  bool closed;
};

void PrintTo(const SamplingCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.closed ? "closed" : "open");
}

// Straight, curved, cornered and mixed shapes, some of them leaving the XY plane. The line is 13
// long, from 3, 4 and 12.
const SamplingCase kCases[] = {
    {"line",
     [] {
       return new NyDbLine({0, 0, 0}, {3, 4, 12});
     },
     false},
    {"arc",
     [] {
       return new NyDbArc({1, 1, 0}, {0, 0, 1}, 2.0, 0.25, 2.0);
     },
     false},
    {"circle",
     [] {
       return new NyDbCircle({0, 0, 0}, {0, 1, 0}, 4.0);
     },
     true},
    {"ellipseArc", ellipseArc, false},
    {"polylineWithBulge", bulgedPolyline, false},
    {"closedSquare", [] { return squarePolyline(true); }, true},
    {"polyline3d",
     [] {
       return new NyDb3dPolyline({{0, 0, 0}, {1, 0, 0}, {1, 5, 0}, {1, 5, 2}});
     },
     false},
    {"spline", fitSpline, false},
};

class PathPoints : public testing::TestWithParam<SamplingCase> {
 protected:
  void SetUp() override {
    NyDbObjectPointer<NyDbBlockTableRecord> model(database.modelSpaceId(), NyDb::kForWrite);
    NyDbCurve* curve = GetParam().make();
    model->appendNyDbEntity(curveId, curve);
    // The curve now belongs to the database, so it is closed and not deleted. The path is given
    // its id, and the helper has to open the curve through that.
    curve->close();
    path.setEntityId(curveId);
  }

  // Declared first and so destroyed last, after the path and the helper that work on its objects.
  NyDbDatabase database;
  NyDbObjectId curveId;
  NyDbCurvePath path;
  NyConstructPathPointsHelper helper;
};

TEST_P(PathPoints, AreSpreadEvenlyByLengthWithOneMoreOnAClosedCurve) {
  NyDbObjectPointer<NyDbCurve> curve(curveId, NyDb::kForRead);
  ASSERT_EQ(curve->isClosed(), GetParam().closed);
  double length = 0.0;
  curve->getLength(length);
  // One frame is the edge case: an open curve gives its start alone, a closed one its start and
  // its end.
  for (int frames : {1, 2, 7, 30}) {
    std::vector<NyGePoint3d> points;
    std::vector<NyGeVector3d> vectors;
    ASSERT_EQ(helper.constructPoints(&path, points, frames, false, true, vectors), Korb::eOk);
    // With 30 frames a closed curve gives 31 points, the last of them on the start again.
    const std::size_t count = GetParam().closed ? frames + 1 : frames;
    ASSERT_EQ(points.size(), count) << frames;
    ASSERT_EQ(vectors.size(), count) << frames;
    NyGePoint3d start;
    NyGePoint3d end;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    EXPECT_TRUE(points.front().isEqualTo(start, {1e-9, 1e-9}));
    if (count > 1) {
      EXPECT_TRUE(points.back().isEqualTo(end, {1e-9, 1e-9}));
    }
    for (std::size_t k = 0; k < count; ++k) {
      // Point k stands at k shares of the length along the curve.
      const double dist = count > 1 ? length * static_cast<double>(k) / static_cast<double>(count - 1) : 0.0;
      NyGePoint3d expected;
      curve->getPointAtDist(dist, expected);
      EXPECT_TRUE(points[k].isEqualTo(expected, {1e-7, 1e-7})) << frames << " " << k;
      EXPECT_NEAR(vectors[k].length(), 1.0, 1e-12) << frames << " " << k;
    }
  }
}

TEST_P(PathPoints, DirectionsFollowTheWayOfTravel) {
  std::vector<NyGePoint3d> points;
  std::vector<NyGeVector3d> vectors;
  // With 400 frames the points lie so close, about 0.03 apart on the line, that the curve hardly
  // bends between two of them.
  ASSERT_EQ(helper.constructPoints(&path, points, 400, false, true, vectors), Korb::eOk);
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    // A product of 0.99 is an angle of about 8 degrees. Directions further apart than that are
    // taken as a corner, where the chord follows neither of them.
    if (vectors[k].dotProduct(vectors[k + 1]) < 0.99) {
      continue;  // a corner lies between the two
    }
    // Close points: the chord to the next one nearly follows the tangent.
    const NyGeVector3d step = (points[k + 1] - points[k]).normal();
    // A direction pointing backwards would give about -1 here.
    EXPECT_GT(step.dotProduct(vectors[k]), 0.99) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Curves, PathPoints, testing::ValuesIn(kCases), Korb::Testkit::CaseName{});

class PathPointRules : public testing::Test {
 protected:
  // Hands the curve over to model space and closes it, so the caller keeps just the id.
  NyDbObjectId add(NyDbCurve* curve) {
    NyDbObjectPointer<NyDbBlockTableRecord> model(database.modelSpaceId(), NyDb::kForWrite);
    NyDbObjectId id;
    model->appendNyDbEntity(id, curve);
    curve->close();
    return id;
  }

  NyDbDatabase database;
  NyConstructPathPointsHelper helper;
  std::vector<NyGePoint3d> points;
  std::vector<NyGeVector3d> vectors;
};

TEST_F(PathPointRules, AClosedLoopReversedWithItsFirstPointDroppedReturnsToTheStart) {
  NyDbCurvePath path;
  path.setEntityId(add(new NyDbCircle({0, 0, 0}, {0, 0, 1}, 1.0)));
  const int frames = 8;
  ASSERT_EQ(helper.constructPoints(&path, points, frames, false, true, vectors), Korb::eOk);
  ASSERT_EQ(points.size(), 9u);
  EXPECT_TRUE(points.front().isEqualTo(points.back(), {1e-12, 1e-12}));
  // Playing forwards: frames 0 to 7 go once round without showing the start twice.
  // Playing reversed: reverse, then drop the first because there is one more than frames.
  std::vector<NyGePoint3d> reversed(points.rbegin(), points.rend());
  reversed.erase(reversed.begin());
  ASSERT_EQ(reversed.size(), 8u);
  EXPECT_TRUE(reversed.front().isEqualTo(points[7], {1e-12, 1e-12}));  // the former last point's neighbour
  EXPECT_TRUE(reversed.back().isEqualTo(points.front(), {1e-12, 1e-12}));
  for (std::size_t k = 0; k + 1 < reversed.size(); ++k) {
    // Eight equal steps of 45 degrees on a radius of 1 have chords of 2 * sin(22.5 degrees), about
    // 0.765. A place shown twice would give a step of 0.
    EXPECT_NEAR(reversed[k].distanceTo(reversed[k + 1]), 2 * std::sin(kPi / 8), 1e-9);
  }
}

TEST_F(PathPointRules, APointPathGivesOnePointAndNoDirection) {
  NyDbPointPath path({1, 2.5, -3});
  // Leftover directions go in, so the empty list afterwards shows that the call cleared them.
  vectors = {{1, 0, 0}, {0, 1, 0}};
  // The 30 frames and the corner switch make no difference to a single point; the caller has to
  // expect one point and not 30.
  ASSERT_EQ(helper.constructPoints(&path, points, 30, true, true, vectors), Korb::eOk);
  EXPECT_EQ(points, (std::vector<NyGePoint3d>{{1, 2.5, -3}}));
  EXPECT_TRUE(vectors.empty());
}

TEST_F(PathPointRules, ATargetCallLeavesTheCamerasDirectionsAlone) {
  NyDbCurvePath camera;
  camera.setEntityId(add(new NyDbLine({0, 0, 0}, {10, 0, 0})));
  NyDbCurvePath target;
  target.setEntityId(add(new NyDbLine({0, 5, 0}, {0, 5, 10})));
  std::vector<NyGePoint3d> targetPoints;
  ASSERT_EQ(helper.constructPoints(&camera, points, 5, false, true, vectors), Korb::eOk);
  // The same list of directions is passed again, now with directions not wanted. The target runs
  // along Z, so directions overwritten by this call would show as (0, 0, 1) and not the camera's
  // (1, 0, 0).
  ASSERT_EQ(helper.constructPoints(&target, targetPoints, 5, false, false, vectors), Korb::eOk);
  EXPECT_EQ(targetPoints.size(), 5u);
  ASSERT_EQ(vectors.size(), 5u);
  for (const NyGeVector3d& v : vectors) {
    EXPECT_TRUE(v.isEqualTo({1, 0, 0}));
  }
}

TEST_F(PathPointRules, ACurveOfNoLengthIsAPoint) {
  NyDbCurvePath path;
  // Start and end are the same, so there is neither a length to share out nor a direction to take,
  // whatever the frame count.
  path.setEntityId(add(new NyDbLine({2, 2, 2}, {2, 2, 2})));
  ASSERT_EQ(helper.constructPoints(&path, points, 10, false, true, vectors), Korb::eOk);
  EXPECT_EQ(points, (std::vector<NyGePoint3d>{{2, 2, 2}}));
  EXPECT_TRUE(vectors.empty());
}

TEST_F(PathPointRules, CornerDecelerationCrowdsPointsAtCornersOnly) {
  NyDbCurvePath square;
  square.setEntityId(add(squarePolyline(false)));
  // Spread evenly, 121 points over a length of 30 would stand 0.25 apart.
  ASSERT_EQ(helper.constructPoints(&square, points, 121, true, true, vectors), Korb::eOk);
  ASSERT_EQ(points.size(), 121u);
  EXPECT_TRUE(points.front().isEqualTo({0, 0, 0}, {1e-9, 1e-9}));
  EXPECT_TRUE(points.back().isEqualTo({0, 10, 0}, {1e-9, 1e-9}));
  // Spacing at the corner (10, 0) against spacing in the middle of the first side.
  const auto spacingNear = [&](const NyGePoint3d& place) {
    std::size_t nearest = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (points[k].distanceTo(place) < points[nearest].distanceTo(place)) nearest = k;
    }
    return points[nearest].distanceTo(points[nearest + 1]);
  };
  const double atCorner = spacingNear({10, 0, 0});
  const double onTheSide = spacingNear({5, 0, 0});
  EXPECT_LT(atCorner, 0.6 * onTheSide);
  // The lower bound matters too: points crowd at a corner but do not pile up on it.
  EXPECT_GT(atCorner, 0.3 * onTheSide);
  for (std::size_t k = 0; k < points.size(); ++k) {
    EXPECT_NEAR(vectors[k].length(), 1.0, 1e-12);
  }

  // A smooth closed curve has no corner: the points stay evenly spread.
  NyDbCurvePath circle;
  circle.setEntityId(add(new NyDbCircle({0, 0, 0}, {0, 0, 1}, 3.0)));
  std::vector<NyGePoint3d> even;
  std::vector<NyGeVector3d> ignored;
  // The even spread is taken first with the corner switch off, as the measure for the same call
  // with it on.
  ASSERT_EQ(helper.constructPoints(&circle, even, 24, false, true, ignored), Korb::eOk);
  ASSERT_EQ(helper.constructPoints(&circle, points, 24, true, true, vectors), Korb::eOk);
  ASSERT_EQ(points.size(), even.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    EXPECT_TRUE(points[k].isEqualTo(even[k], {1e-6, 1e-6})) << k;
  }
}

TEST_F(PathPointRules, AClosedPolylineSlowsAtTheCornerWhereItsEndsMeet) {
  NyDbCurvePath square;
  square.setEntityId(add(squarePolyline(true)));
  ASSERT_EQ(helper.constructPoints(&square, points, 160, true, true, vectors), Korb::eOk);
  ASSERT_EQ(points.size(), 161u);
  // Points 0 and 160 both stand at (0, 0), where the closing side meets the first. The first and
  // the last step are measured, so slowing is needed on both sides of the join.
  const double atStart = points[0].distanceTo(points[1]);
  const double afterStart = points[160].distanceTo(points[159]);
  // Point 20 is an eighth of the way round, 5 of 40, which is the middle of the first side and
  // furthest from its corners.
  const double middle = points[20].distanceTo(points[21]);
  EXPECT_LT(atStart, 0.6 * middle);
  EXPECT_LT(afterStart, 0.6 * middle);
}

TEST_F(PathPointRules, BadRequestsAnswerAnErrorAndLeaveNoPoints) {
  NyDbCurvePath path;
  const NyDbObjectId lineId = add(new NyDbLine({0, 0, 0}, {1, 0, 0}));
  path.setEntityId(lineId);
  // Old contents go in so that the checks can tell a cleared list from one left alone.
  points = {{9, 9, 9}};
  vectors = {{1, 0, 0}};
  EXPECT_EQ(helper.constructPoints(nullptr, points, 5, false, true, vectors), Korb::eNullPtr);
  EXPECT_TRUE(points.empty());
  EXPECT_TRUE(vectors.empty());
  // A frame count of zero or below is refused before any division by it could matter.
  EXPECT_EQ(helper.constructPoints(&path, points, 0, false, true, vectors), Korb::eInvalidInput);
  EXPECT_EQ(helper.constructPoints(&path, points, -3, false, true, vectors), Korb::eInvalidInput);
  {
    // The block closes the line again, so the next call meets an erased curve and not one still
    // open for write.
    NyDbObjectPointer<NyDbLine> line(lineId, NyDb::kForWrite);
    line->erase();
  }
  // The calls above asked for directions and so emptied this list; it needs an entry again for the
  // check that it is left alone.
  vectors = {{1, 0, 0}};
  EXPECT_EQ(helper.constructPoints(&path, points, 5, false, false, vectors), Korb::eWasErased);
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(vectors.size(), 1u);  // not the camera's call: its directions stay
  NyDbCurvePath unbound;
  // A path that was given no entity answers with the status for a null id, apart from the one for
  // an erased curve.
  EXPECT_EQ(helper.constructPoints(&unbound, points, 5, false, true, vectors), Korb::eNullObjectId);
}

}  // namespace
