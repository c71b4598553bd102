// The host services the render road asks for: the usage report, the command's dialog setting and
// version, Escape, crossing selections and the pick-first set, points between coordinate systems,
// the current space, and the quality a render settings object asks of the renderer.
#include <gtest/gtest.h>

#include "host/ed/selection_sets.h"
#include "host/ed/user_interaction.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "host/tools/courtyard_drawing.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/ed/command_dialogs.h"
#include "hostapi/ed/coordinates.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/ed/usage_report.h"
#include "hostapi/ed/user_break.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/scene/glarion_render_settings.h"
#include "hostapi/scene/render_global.h"

namespace {

using Korb::Testkit::HostSession;

// Calls the host services around a render one at a time and checks what each keeps or answers. The
// usage report must hold copies, so the settings are changed after being reported and the record
// must still say 320. Selection sets are named handles that the caller has to free, which the
// crossing helper does after counting, while the pick-first set is kept by the host and cleared
// separately.
TEST(UsageReport, KeepsCopiesOfTheSettingsAndEveryResultLine) {
  HostSession host;
  NyDbRenderGlobal global;
  global.setDimensions(320, 200);
  NyDbGlarionRenderSettings settings;
  settings.setName(L"Draft");
  nyuvmUtil::logRenderSettings(&global, &settings);
  global.setDimensions(10, 10);
  nyuvmUtil::logRenderResult(L"Geometry:1,Light:0,Material:1,Time:0.100000,Finished");
  const Korb::UsageReportRecord& record = Korb::Testkit::usageReport();
  EXPECT_EQ(record.settingsReports, 1);
  ASSERT_NE(NyDbRenderGlobal::cast(record.lastRenderGlobal.get()), nullptr);
  EXPECT_EQ(NyDbRenderGlobal::cast(record.lastRenderGlobal.get())->width(), 320);
  EXPECT_EQ(NyDbGlarionRenderSettings::cast(record.lastRenderSettings.get())->name(), L"Draft");
  EXPECT_EQ(record.resultLines.size(), 1u);
}

TEST(CommandDialogs, InitDialogAnswersTheSettingItReplaces) {
  HostSession host;
  // Each call returns the setting from before it: 1 at the start, then the 0 just set.
  EXPECT_EQ(nyedInitDialog(0), 1);
  EXPECT_EQ(nyedInitDialog(1), 0);
  EXPECT_EQ(nyedGetCommandVersion(), 1);
  Korb::setCommandVersion(2);
  EXPECT_EQ(nyedGetCommandVersion(), 2);
}

TEST(UserBreak, AnEscapeIsAnsweredOnceAndWaitsInTheQueue) {
  HostSession host;
  EXPECT_EQ(nyedUsrBrk(), 0);
  Korb::pressUserBreak();
  MSG message;
  // The peek does not remove the message, so the Escape is still there for nyedUsrBrk. The first
  // query uses it up, and the second answers 0.
  EXPECT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(nyedUsrBrk(), 1);
  EXPECT_EQ(nyedUsrBrk(), 0);
}

class CrossingSelection : public ::testing::Test {
 protected:
  NyDbObjectId addBox(NyGePoint3d lower, NyGePoint3d upper) {
    auto* solid = new NyDb3dSolid();
    const Korb::Examples::MeshShape shape = Korb::Examples::boxShape(lower, upper);
    solid->setMesh(shape.vertices, shape.faces);
    NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(host.document()->database()->modelSpaceId(),
                                                       NyDb::kForWrite);
    NyDbObjectId id;
    modelSpace->appendNyDbEntity(id, solid);
    solid->close();
    return id;
  }
  // Selects by the window between two corners and returns how many entities it crossed. A window
  // that crosses nothing still gives RTNORM and a set, of length 0, which has to be freed as well.
  int crossing(ads_point a, ads_point b) {
    ads_name set{};
    EXPECT_EQ(nyedSSGet(L"_C", a, b, nullptr, set), RTNORM);
    // Starting at -1 keeps a length that was never written from looking like an empty set.
    int length = -1;
    EXPECT_EQ(nyedSSLength(set, &length), RTNORM);
    EXPECT_EQ(nyedSSFree(set), RTNORM);
    return length;
  }
  HostSession host;
};

TEST_F(CrossingSelection, SelectsWhatTheWindowCrossesAsTheViewportShowsIt) {
  addBox({-1, -1, 0}, {1, 1, 1});
  addBox({4, 4, 0}, {5, 5, 1});
  // The window from 0.5 to 2 starts inside the first box, which reaches to 1, so it only partly
  // covers it; that is enough to select it. The second box starts at 4 and is left out.
  ads_point touchesFirst[2] = {{0.5, 0.5, 0}, {2, 2, 0}};
  EXPECT_EQ(crossing(touchesFirst[0], touchesFirst[1]), 1);
  ads_point both[2] = {{-2, -2, 0}, {6, 6, 0}};
  EXPECT_EQ(crossing(both[0], both[1]), 2);
  // This one spans x 2 to 3 and y -3 to -2, clear of both boxes.
  ads_point none[2] = {{2, -3, 0}, {3, -2, 0}};
  EXPECT_EQ(crossing(none[0], none[1]), 0);
  EXPECT_EQ(Korb::heldSelectionSets(), 0u);
}

TEST_F(CrossingSelection, OtherModesAndUnknownSetsAreRefused) {
  ads_point a = {0, 0, 0};
  ads_name set{};
  EXPECT_EQ(nyedSSGet(L"_W", a, a, nullptr, set), RTERROR);
  // A crossing selection needs both corners; without the second it is refused.
  EXPECT_EQ(nyedSSGet(L"_C", a, nullptr, nullptr, set), RTERROR);
  const ads_name unknown = {999, 0};
  int length = 0;
  EXPECT_EQ(nyedSSLength(unknown, &length), RTERROR);
  EXPECT_EQ(nyedSSFree(unknown), RTERROR);
}

TEST_F(CrossingSelection, ThePickFirstSetIsSetFromASetAndCleared) {
  const NyDbObjectId box = addBox({-1, -1, 0}, {1, 1, 1});
  ads_point a = {-2, -2, 0}, b = {2, 2, 0};
  ads_name set{};
  // The mode is also accepted without its leading underscore.
  ASSERT_EQ(nyedSSGet(L"C", a, b, nullptr, set), RTNORM);
  EXPECT_EQ(nyedSSSetFirst(set, nullptr), RTNORM);
  EXPECT_EQ(Korb::pickFirstSelection(), std::vector<NyDbObjectId>{box});
  EXPECT_EQ(nyedSSSetFirst(nullptr, nullptr), RTNORM);
  EXPECT_TRUE(Korb::pickFirstSelection().empty());
  // Clearing the pick-first set does not take over this one, which is still the test's own to
  // free.
  nyedSSFree(set);
}

TEST(Coordinates, TheUserSystemIsTheWorld) {
  const ads_point point = {1, 2, 3};
  ads_point result = {};
  EXPECT_EQ(nyedTrans(point, NYED_UCS, NYED_WCS, 0, result), RTNORM);
  EXPECT_EQ(result[0], 1);
  EXPECT_EQ(result[2], 3);
  // Only the user and world systems are exchanged, with the point unchanged; the system numbered 2
  // is refused.
  EXPECT_EQ(nyedTrans(point, 2, NYED_WCS, 0, result), RTERROR);
}

TEST(CurrentSpace, IsModelSpaceUnlessPaperSpaceIsCurrent) {
  HostSession host;
  NyDbDatabase* drawing = host.document()->database();
  EXPECT_EQ(nyedCurrentSpaceId(drawing), drawing->modelSpaceId());
  ASSERT_EQ(nyedSetVarValue(L"TILEMODE", short{0}), RTNORM);
  EXPECT_EQ(nyedCurrentSpaceId(drawing), drawing->paperSpaceId());
  // Without a drawing the answer is a null id.
  EXPECT_TRUE(nyedCurrentSpaceId(nullptr).isNull());
}

TEST(GlarionRenderSettings, AskTheRendererForTheirLevelOrTime) {
  NyDbGlarionRenderSettings settings;
  settings.setRenderLevel(10);
  NyGsRenderQuality quality = settings.renderQuality();
  EXPECT_EQ(quality.target, NyGsRenderQuality::kByLevel);
  EXPECT_EQ(quality.level, 10);
  settings.setRenderTarget(NyDbGlarionRenderSettings::kRenderByTime);
  settings.setRenderTime(60);
  // The quality is a value made from the settings at the time of the call, so it is asked for
  // again after they change.
  quality = settings.renderQuality();
  EXPECT_EQ(quality.target, NyGsRenderQuality::kByTime);
  EXPECT_EQ(quality.minutes, 60);
  // Going through the base pointer shows that code holding only an NyDbObject can find the render
  // settings interface by a cast, without knowing the concrete class.
  const NyDbObject* object = &settings;
  EXPECT_NE(dynamic_cast<const NyGsRenderSettingsSource*>(object), nullptr);
}

}  // namespace
