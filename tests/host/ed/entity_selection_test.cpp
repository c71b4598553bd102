// The entity prompt: answered with a handle or with a point on a curve.
#include "hostapi/ed/entity_selection.h"

#include <gtest/gtest.h>

#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/camera.h"
#include "hostapi/db/database.h"
#include "hostapi/db/line.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/win/text.h"

namespace {

// Puts the entity prompt to a live session. The add helper places an entity in model space, and
// select queues one typed answer before it asks, then turns the returned name into an object id.
// That id is written only on RTNORM, so a refused answer leaves the caller's id as it was.
class EntitySelection : public ::testing::Test {
 protected:
  NyDbObjectId add(NyDbEntity* entity) {
    NyDbObjectPointer<NyDbBlockTableRecord> space(host_.document()->database()->modelSpaceId(),
                                                  NyDb::kForWrite);
    NyDbObjectId id;
    EXPECT_EQ(space->appendNyDbEntity(id, entity), Korb::eOk);
    entity->close();
    return id;
  }
  int select(const std::wstring& answer, NyDbObjectId& id) {
    Korb::Testkit::type(answer);
    ads_name name{};
    ads_point point{};
    const int status = nyedEntSel(L"Select: ", name, point);
    if (status == RTNORM) {
      nydbGetObjectId(id, name);
    }
    return status;
  }

  Korb::Testkit::HostSession host_;
};

TEST_F(EntitySelection, AHandleOrAPointNearACurvePicks) {
  const NyDbObjectId line = add(new NyDbLine({0, 0, 0}, {10, 0, 0}));
  const NyDbObjectId camera = add(new NyDbCamera());
  NyDbObjectId picked;
  EXPECT_EQ(
      select(Korb::formatText(L"%llX", static_cast<unsigned long long>(camera.handle().value())), picked),
      RTNORM);
  EXPECT_EQ(picked, camera);
  // The point lies 0.005 off the line, which still counts as a pick; at 0.02 off, in the next
  // test, it misses. The tolerance is therefore between the two.
  EXPECT_EQ(select(L"3.33333,0.005", picked), RTNORM);
  EXPECT_EQ(picked, line);
}

TEST_F(EntitySelection, MissesEnterAndCancel) {
  add(new NyDbLine({0, 0, 0}, {10, 0, 0}));
  NyDbObjectId picked;
  EXPECT_EQ(select(L"5,0.02", picked), RTERROR);
  EXPECT_EQ(select(L"FFFF", picked), RTERROR);
  EXPECT_NE(Korb::Testkit::transcript().find(L"Nothing found."), std::wstring::npos);
  EXPECT_EQ(select(L"", picked), RTNONE);
  ads_name name{};
  ads_point point{};
  // Each select used up its own answer, so the queue is empty here. That reads as a cancel, while
  // a typed empty line is RTNONE.
  EXPECT_EQ(nyedEntSel(L"Select: ", name, point), RTCAN);  // nothing left to read
}

}  // namespace
