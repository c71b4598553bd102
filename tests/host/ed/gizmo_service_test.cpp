// The host's gizmo framework: gizmos made by class id (its own Move and Rotate without a factory),
// each document's manager that owns them until its edit ends, the handles the Move and Rotate gizmos
// draw, and the wireframe override.
#include "hostapi/ed/gizmo_service.h"

#include <gtest/gtest.h>

#include <set>

#include "host/gs/recording_viewport_draw.h"
#include "host/testkit/event_log.h"
#include "host/testkit/host_session.h"
#include "hostapi/ed/document.h"

namespace {

// Counts live gizmos to show who deletes them. The factory hands out raw pointers and keeps none,
// and each gizmo raises the factory's counter when made and lowers it when deleted, so the counter
// returns to zero only if the manager has deleted what it was given. The gizmos hold a reference
// to that counter, so the factory must outlive them. The remaining tests draw the built-in gizmos
// and nest wireframe overrides.
class CountedGizmo : public NyGzGizmo {
 public:
  explicit CountedGizmo(int& alive) : alive_(alive) { ++alive_; }
  ~CountedGizmo() override { --alive_; }

 private:
  int& alive_;
};

class CountedFactory : public NyGzClassFactory {
 public:
  NyRxObject* createGizmo() override { return new CountedGizmo(alive); }
  int alive = 0;
};

// Draws the gizmo into a recording and collects the markers of its primitives. The set folds
// together several primitives that share a marker, and marker 0 is dropped because it is not one
// of the handles.
std::set<long> markersDrawn(NyGzGizmo& gizmo) {
  Korb::Gs::RecordingViewportDraw draw(Korb::Gs::RecordingViewport(50));
  gizmo.viewportDraw(&draw);
  std::set<long> markers;
  for (const auto& primitive : draw.drawn()) markers.insert(primitive.traits.marker);
  markers.erase(0);
  return markers;
}

TEST(GizmoService, TheManagerMakesGizmosByClassIdAndDeletesThemWhenTheEditEnds) {
  Korb::Testkit::HostSession session;
  CountedFactory factory;
  NyGzService* service = NyGzService::getService();
  ASSERT_EQ(service->registerClass(L"Test.Counted", &factory), 0);
  NyGzManager* manager = nygzManager(curDoc(), true);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(nygzManager(curDoc(), false), manager);
  EXPECT_EQ(nygzManager(nullptr, true), nullptr);
  EXPECT_NE(manager->createGizmo(L"Test.Counted"), nullptr);
  EXPECT_EQ(manager->createGizmo(L"Test.None"), nullptr);
  EXPECT_NE(NyGzMove::cast(manager->createGizmo(NyGzMove::GizmoName)), nullptr);
  EXPECT_NE(NyGzRotate::cast(manager->createGizmo(NyGzRotate::GizmoName)), nullptr);
  // Four gizmos were asked for, but only Test.Counted came from this factory: the unknown id gave
  // null, and Move and Rotate are made without it.
  EXPECT_EQ(factory.alive, 1);
  manager->begin();
  EXPECT_TRUE(manager->isEditing());
  manager->end();
  EXPECT_FALSE(manager->isEditing());
  EXPECT_EQ(factory.alive, 0);
  EXPECT_TRUE(manager->gizmos().empty());
  // The factory is a local of this test, so its registration has to go before it does.
  service->unregisterClass(L"Test.Counted");
}

TEST(GizmoService, ClosingTheDocumentDeletesItsGizmos) {
  Korb::Testkit::HostSession session;
  CountedFactory factory;
  NyGzService::getService()->registerClass(L"Test.Counted", &factory);
  nygzManager(curDoc(), true)->createGizmo(L"Test.Counted");
  // No edit was begun or ended here, so closing the document is the only thing that can have
  // deleted the gizmo.
  nyDocManagerPtr()->closeDocument(curDoc());
  EXPECT_EQ(factory.alive, 0);
  NyGzService::getService()->unregisterClass(L"Test.Counted");
}

TEST(GizmoService, MoveAndRotateDrawTheirSixHandlesAsMarkers) {
  Korb::Testkit::HostSession session;
  NyGzMove move;
  NyGzRotate rotate;
  const std::set<long> handles = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(markersDrawn(move), handles);
  EXPECT_EQ(markersDrawn(rotate), handles);
  EXPECT_EQ(std::wstring(move.classId()), NyGzMove::GizmoName);
  EXPECT_EQ(std::wstring(rotate.classId()), NyGzRotate::GizmoName);
}

TEST(GizmoService, TheBaseKeepsPositionModelAndCountsRedrawsAndInputPoints) {
  Korb::Testkit::HostSession session;
  NyGzMove gizmo;
  NyGzMove model;
  gizmo.setPosition({1, 2, 3});
  gizmo.setModel(&model);
  gizmo.redraw();
  gizmo.inputPointFilter({true, {0, 0, 0}});
  EXPECT_EQ(gizmo.position(), NyGePoint3d(1, 2, 3));
  EXPECT_EQ(gizmo.redrawCount(), 1);
  EXPECT_EQ(gizmo.inputPointCount(), 1);
  gizmo.onErased(&model);
  EXPECT_EQ(gizmo.model(), nullptr);
}

TEST(GizmoService, TheWireframeOverrideLastsAsLongAsItsOutermostHolder) {
  Korb::Testkit::HostSession session;
  {
    DisplayWireframeOverride outer;
    {
      DisplayWireframeOverride inner;
      EXPECT_EQ(DisplayWireframeOverride::activeCount(), 2);
    }
    EXPECT_EQ(DisplayWireframeOverride::activeCount(), 1);
  }
  EXPECT_EQ(DisplayWireframeOverride::activeCount(), 0);
  std::vector<std::wstring> wireframe;
  // The log also holds other events, so the wireframe ones are picked out by their prefix.
  for (const std::wstring& event : Korb::Testkit::events()) {
    if (event.starts_with(L"gs.wireframe")) wireframe.push_back(event);
  }
  // Two overrides were held, yet there is one on and one off: the view is told when the count
  // leaves zero and when it returns there, not at 2 or back at 1.
  EXPECT_EQ(wireframe, (std::vector<std::wstring>{L"gs.wireframe:on", L"gs.wireframe:off"}));
}

}  // namespace
