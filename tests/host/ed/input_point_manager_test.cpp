// A document's point monitors: each added once, told in order, and free to leave while told.
#include "hostapi/ed/input_point_manager.h"

#include <gtest/gtest.h>

#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/selection_set.h"

namespace {

// Keeps each point it is told and, if asked to, removes itself from the manager while being told.
// That makes the list of monitors change in the middle of a round, and the other monitors must
// still hear that round and the next.
class Recorder : public NyEdInputPointMonitor {
 public:
  explicit Recorder(NyEdInputPointManager* manager, bool leaves = false)
      : manager_(manager), leaves_(leaves) {}
  int monitorInputPoint(const NyEdInputPoint& input) override {
    points.push_back(input.computedPoint);
    if (leaves_) manager_->removePointMonitor(this);
    return 0;
  }
  std::vector<NyGePoint3d> points;

 private:
  NyEdInputPointManager* manager_;
  bool leaves_;
};

TEST(InputPointManager, TellsEachMonitorOnceInOrderAndLetsOneLeave) {
  const Korb::Testkit::HostSession session;
  NyEdInputPointManager* points = session.document()->inputPointManager();
  Recorder leaving(points, true);
  Recorder staying(points);
  EXPECT_EQ(points->addPointMonitor(&leaving), 0);
  EXPECT_EQ(points->addPointMonitor(&staying), 0);
  // Adding a monitor again is refused with 33 and does not list it twice, so two rounds give
  // staying two points and not four.
  EXPECT_EQ(points->addPointMonitor(&staying), 33);
  EXPECT_EQ(points->addPointMonitor(nullptr), 506);
  points->tellMonitors({1, 2, 3});
  points->tellMonitors({4, 5, 6});
  EXPECT_EQ(leaving.points.size(), 1u);
  ASSERT_EQ(staying.points.size(), 2u);
  EXPECT_EQ(staying.points[1].x, 4);
  // It left during the first round, so there is nothing to remove, and the answer is the same 33
  // as for a second add.
  EXPECT_EQ(points->removePointMonitor(&leaving), 33);
  EXPECT_EQ(points->removePointMonitor(&staying), 0);
}

TEST(InputPointManager, APointAnswerOfTheObjectPromptPassesTheMonitors) {
  const Korb::Testkit::HostSession session;
  NyEdInputPointManager* points = session.document()->inputPointManager();
  Recorder recorder(points);
  points->addPointMonitor(&recorder);
  Korb::Testkit::type({L"7,8,9", L""});
  ads_name set{};
  Korb::Testkit::printedBy([&] { nyedSSGet(L"_:S", nullptr, nullptr, nullptr, set); });
  // Two answers were typed but one point arrived: the Enter that ends the prompt does not pass the
  // monitors.
  ASSERT_EQ(recorder.points.size(), 1u);
  EXPECT_EQ(recorder.points[0].z, 9);
  points->removePointMonitor(&recorder);
}

}  // namespace
