// Taking entities and picked sub-entities out of a selection set, and freeing a set twice.
#include <gtest/gtest.h>

#include "host/ed/selection_sets.h"
#include "host/testkit/host_session.h"
#include "host/tools/drawing_steps.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"

namespace {

// The tests build sets with Korb::holdSelectionSet, whose number nameOf turns into an ads_name,
// and then edit or free them through the nyedSS calls. Each removal is made twice, so that the
// second result proves the first one took the member out. The session member lives as long as the
// test and supplies the drawing that addBox appends to.
class SelectionSetEdit : public testing::Test {
 protected:
  NyDbObjectId addBox() {
    auto* solid = new NyDb3dSolid();
    solid->createBox(1, 1, 1);
    return Korb::Examples::appendToModelSpace(*session.document()->database(), solid);
  }
  static void nameOf(const std::int64_t held, ads_name set) {
    set[0] = held;
    set[1] = 0;
  }
  Korb::Testkit::HostSession session;
};

TEST_F(SelectionSetEdit, AFaceAndThenTheEntityComeOutOfTheSet) {
  const NyDbObjectId box = addBox();
  const NyDbObjectId other = addBox();
  const NyDbSubentId face(NyDb::kFaceSubentType, 2), edge(NyDb::kEdgeSubentType, 1);
  ads_name set;
  nameOf(Korb::holdSelectionSet({{box, {face, edge}}, {other, {}}}), set);
  EXPECT_EQ(nyedSSSubentDel(set, NyDbFullSubentPath(box, edge)), RTNORM);
  EXPECT_EQ(nyedSSSubentDel(set, NyDbFullSubentPath(box, edge)), RTERROR);
  // The box is the set's first member, index 0. It was held with a face and an edge, and the edge
  // is out, so 1 is left.
  int subents = 0;
  nyedSSSubentLength(set, 0, &subents);
  EXPECT_EQ(subents, 1);
  ads_name entity;
  nydbGetAdsName(entity, box);
  EXPECT_EQ(nyedSSDel(entity, set), RTNORM);
  EXPECT_EQ(nyedSSDel(entity, set), RTERROR);
  int length = 0;
  nyedSSLength(set, &length);
  EXPECT_EQ(length, 1);
}

TEST_F(SelectionSetEdit, FreeingAFreedSetFailsAndLeavesTheOthersHeld) {
  ads_name first, second;
  nameOf(Korb::holdSelectionSet({{addBox(), {}}}), first);
  nameOf(Korb::holdSelectionSet({{addBox(), {}}}), second);
  EXPECT_EQ(nyedSSFree(first), RTNORM);
  EXPECT_EQ(nyedSSFree(first), RTERROR);
  // The failed second free must not lower the count: two sets held, one freed, 1 left.
  EXPECT_EQ(Korb::heldSelectionSets(), 1u);
  int length = 0;
  EXPECT_EQ(nyedSSLength(second, &length), RTNORM);
  EXPECT_EQ(length, 1);
}

}  // namespace
