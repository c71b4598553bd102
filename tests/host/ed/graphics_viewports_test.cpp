// The host's graphics viewports: each open drawing's model-space record and layout viewports, made
// and told as drawings open and layout viewports are added, told and gone as they are erased and as
// drawings close, while their objects can still be opened.
#include <gtest/gtest.h>

#include <vector>

#include "host/ed/viewport_reactors.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport.h"
#include "hostapi/ed/document.h"

namespace {

struct Notice {
  bool created;
  NyDbObjectId entity, record;
  bool opens;  // the viewport's object could be opened during the notice
};

class RecordingViewportReactor : public NyViewportReactor {
 public:
  void viewportCreated(NyViewport* viewport) override { note(true, *viewport); }
  void viewportToBeDestroyed(NyViewport* viewport) override { note(false, *viewport); }
  std::vector<Notice> notices;

 private:
  void note(bool created, const NyViewport& viewport) {
    const NyDbObjectId object =
        viewport.vportEntityId().isNull() ? viewport.vpRecId() : viewport.vportEntityId();
    NyDbObjectPointer<NyDbObject> opened(object, NyDb::kForRead, true);
    notices.push_back(
        {created, viewport.vportEntityId(), viewport.vpRecId(), opened.openStatus() == Korb::eOk});
  }
};

TEST(GraphicsViewports, TheyComeAndGoWithDrawingsAndLayoutViewports) {
  Korb::Testkit::HostSession session(false);
  RecordingViewportReactor reactor;
  ASSERT_EQ(nyedNyViewportAddReactor(&reactor), 0);
  NyApDocument* document = nyDocManagerPtr()->newDocument();
  NyDbDatabase* drawing = document->database();
  const NyDbObjectId record = drawing->currentViewportTableRecordId();
  ASSERT_EQ(reactor.notices.size(), 1u);
  EXPECT_TRUE(reactor.notices[0].created);
  EXPECT_EQ(reactor.notices[0].record, record);
  EXPECT_TRUE(reactor.notices[0].entity.isNull());
  EXPECT_EQ(getAllViewports().size(), 1u);

  NyDbObjectId layoutViewport;
  {
    NyDbObjectPointer<NyDbBlockTableRecord> paperSpace(drawing->paperSpaceId(), NyDb::kForWrite);
    auto* viewport = new NyDbViewport();
    paperSpace->appendNyDbEntity(layoutViewport, viewport);
    viewport->close();
  }
  Korb::refreshGraphicsViewports();
  Korb::refreshGraphicsViewports();  // nothing new the second time
  ASSERT_EQ(reactor.notices.size(), 2u);
  EXPECT_TRUE(reactor.notices[1].created);
  EXPECT_EQ(reactor.notices[1].entity, layoutViewport);

  NyDbObjectPointer<NyDbViewport>(layoutViewport, NyDb::kForWrite)->erase();
  Korb::refreshGraphicsViewports();
  ASSERT_EQ(reactor.notices.size(), 3u);
  EXPECT_FALSE(reactor.notices[2].created);
  EXPECT_EQ(reactor.notices[2].entity, layoutViewport);
  EXPECT_TRUE(reactor.notices[2].opens);

  nyDocManagerPtr()->closeDocument(document);
  ASSERT_EQ(reactor.notices.size(), 4u);
  EXPECT_FALSE(reactor.notices[3].created);
  EXPECT_EQ(reactor.notices[3].record, record);
  EXPECT_TRUE(reactor.notices[3].opens);  // before its drawing goes
  EXPECT_TRUE(getAllViewports().empty());
  nyedNyViewportRemoveReactor(&reactor);
}

}  // namespace
