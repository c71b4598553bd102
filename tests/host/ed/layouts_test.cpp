// Layouts: TILEMODE switches between model space and a layout whose viewports CVPORT names, the
// editor's reactors hear the switch, layout viewports keep their view, sun and backgrounds in the
// drawing, and an entity on a locked layer is not opened for write.
#include <gtest/gtest.h>

#include "host/testkit/command_line_front.h"
#include "host/testkit/host_session.h"
#include "host/testkit/temp_folder.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/ed/editor.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/sun.h"
#include "hostapi/win/text.h"

namespace {

// Builds layout viewports in paper space, optionally on a given layer, for tests of how the
// current space and the saved drawing treat them. TILEMODE picks the space, CVPORT then picks a
// viewport within it, and the listener hears each change of layout by name. The viewport is closed
// before its id is returned, so that a test can open it again in the mode it needs.
NyDbObjectId addLayoutViewport(NyDbDatabase& drawing, const NyDbObjectId& layer = {}) {
  NyDbObjectPointer<NyDbBlockTableRecord> paperSpace(drawing.paperSpaceId(), NyDb::kForWrite);
  auto* viewport = new NyDbViewport();
  viewport->setViewDirection({1, -1, 1});
  if (!layer.isNull()) viewport->setLayer(layer);
  NyDbObjectId id;
  EXPECT_EQ(paperSpace->appendNyDbEntity(id, viewport), Korb::eOk);
  viewport->close();
  return id;
}

// std::get throws if the variable holds another type than short, so a variable of the wrong type
// fails the test instead of being converted.
short shortVariable(const wchar_t* name) {
  NyVariableValue value;
  nyedGetVarValue(name, value);
  return std::get<short>(value);
}

class LayoutListener : public NyEditorReactor {
 public:
  void layoutSwitched(const wchar_t* name) override { layouts.push_back(name); }
  std::vector<std::wstring> layouts;
};

}  // namespace

TEST(Layouts, TileModeSwitchesTheViewportCvportNamesAndTellsTheEditor) {
  Korb::Testkit::HostSession session;
  NyDbDatabase& drawing = *session.document()->database();
  LayoutListener listener;
  nyedEditor()->addReactor(&listener);

  ASSERT_EQ(nyedSetVarValue(L"TILEMODE", short{0}), RTNORM);  // a layout without viewports
  // With no viewports in the layout, CVPORT is 1, the paper itself, and there is no active
  // viewport to name.
  EXPECT_EQ(shortVariable(L"CVPORT"), 1);
  EXPECT_TRUE(nyedActiveViewportId().isNull());
  EXPECT_EQ(nyedCurrentSpaceId(&drawing), drawing.paperSpaceId());

  const NyDbObjectId first = addLayoutViewport(drawing), second = addLayoutViewport(drawing);
  struct Case {
    short cvport;
    bool accepted;
    NyDbObjectId active;
  } cases[] = {{2, true, first}, {3, true, second}, {4, false, second}, {1, true, {}}, {0, false, {}}};
  for (const Case& c : cases) {
    EXPECT_EQ(nyedSetVarValue(L"CVPORT", c.cvport) == RTNORM, c.accepted) << c.cvport;
    EXPECT_EQ(nyedActiveViewportId(), c.active) << c.cvport;
  }
  NyDbObjectPointer<NyDbViewport> viewport(second, NyDb::kForRead);
  // A viewport's number is the CVPORT value that makes it current.
  EXPECT_EQ(viewport->number(), 3);
  viewport.close();

  ASSERT_EQ(nyedSetVarValue(L"TILEMODE", short{1}), RTNORM);
  EXPECT_EQ(shortVariable(L"CVPORT"), 2);
  EXPECT_EQ(nyedActiveViewportId(), drawing.currentViewportTableRecordId());
  EXPECT_EQ(nyedSetVarValue(L"CVPORT", short{3}), RTERROR);  // model space has one viewport
  ASSERT_EQ(nyedSetVarValue(L"TILEMODE", short{0}), RTNORM);
  // CVPORT was 1 when the layout was left, but coming back does not restore that: it starts at 2
  // again.
  EXPECT_EQ(shortVariable(L"CVPORT"), 2);  // the layout's first viewport
  EXPECT_EQ(nyedSetVarValue(L"TILEMODE", short{2}), RTERROR);
  // Three accepted switches give three names; the refused TILEMODE of 2 tells the reactors
  // nothing.
  EXPECT_EQ(listener.layouts, (std::vector<std::wstring>{L"Layout1", L"Model", L"Layout1"}));
  nyedEditor()->removeReactor(&listener);
}

TEST(Layouts, AnEntityOnALockedLayerIsNotOpenedForWrite) {
  Korb::Testkit::HostSession session;
  NyDbDatabase& drawing = *session.document()->database();
  // The viewport is put on its layer while that layer is still unlocked; the lock comes
  // afterwards, in its own block, so that the layer record is closed again before the viewport is
  // opened.
  const NyDbObjectId viewportId = addLayoutViewport(drawing, drawing.layerZero());
  {
    NyDbObjectPointer<NyDbLayerTableRecord> layer(drawing.layerZero(), NyDb::kForWrite);
    layer->setIsLocked(true);
  }
  NyDbObjectPointer<NyDbViewport> viewport(viewportId, NyDb::kForWrite);
  EXPECT_EQ(viewport.openStatus(), 87);
  // The lock stops writing only. Opening for read works, and the upgrade to write is then refused
  // with the same 87, leaving the object open for read.
  viewport.open(viewportId, NyDb::kForRead);
  ASSERT_EQ(viewport.openStatus(), Korb::eOk);
  EXPECT_EQ(viewport->upgradeOpen(), 87);
  EXPECT_FALSE(viewport->isWriteEnabled());
  viewport.close();
  NyDbObjectPointer<NyDbViewportTableRecord> record(drawing.currentViewportTableRecordId(), NyDb::kForWrite);
  EXPECT_EQ(record.openStatus(), Korb::eOk);  // records are on no layer
}

TEST(Layouts, ALayoutViewportKeepsItsViewSunAndBackgroundsInTheDrawing) {
  Korb::Testkit::HostSession session;  // the scene classes are read once their enabler is loaded
  ASSERT_TRUE(session.loadModule(L"NySceneOE.dbx"));
  Korb::Testkit::TempFolder files;
  const std::wstring path = files.hostPath("layout.json");
  // These outlive the first drawing, because their handles are compared with what is read back
  // after it is gone.
  NyDbObjectId sunId, backgroundId;
  {
    NyDbDatabase drawing;
    const NyDbObjectId id = addLayoutViewport(drawing);
    auto* solid = new NyDbSolidBackground();
    // The background has to join the drawing first, since that gives it the id the viewport refers
    // to.
    drawing.addNyDbObject(backgroundId, solid);
    solid->close();
    NyDbObjectPointer<NyDbViewport> viewport(id, NyDb::kForWrite);
    viewport->setViewTarget({1, 2, 3});
    viewport->setLensLength(35);
    viewport->setPerspective(true);
    viewport->setBackground(backgroundId);
    // The viewport remembers a background under 11 and the model-space record below remembers one
    // under 2, so the checks after reading would show a slot lost or moved to another number.
    viewport->setPreviousBackground(backgroundId, 11);
    auto* sun = new NyDbSun();
    ASSERT_EQ(viewport->setSun(sunId, sun), Korb::eOk);
    sun->close();
    viewport.close();
    NyDbObjectPointer<NyDbViewportTableRecord> record(drawing.currentViewportTableRecordId(),
                                                      NyDb::kForWrite);
    record->setPreviousBackground(backgroundId, 2);
    record.close();
    // The viewport, sun and record have all been closed by now, so none is still open for write
    // when the drawing is saved. The block then ends the drawing, and what follows can only come
    // from the file.
    ASSERT_EQ(drawing.saveAs(path.c_str()), Korb::eOk);
  }
  NyDbDatabase read(false);
  std::wstring message;
  ASSERT_EQ(read.readDwgFile(path.c_str(), &message), Korb::eOk) << Korb::toUtf8(message);
  const std::vector<NyDbObjectId> viewports = nydbLayoutViewports(&read);
  ASSERT_EQ(viewports.size(), 1u);
  NyDbObjectPointer<NyDbViewport> viewport(viewports[0], NyDb::kForRead);
  EXPECT_EQ(viewport->viewTarget(), (NyGePoint3d{1, 2, 3}));
  EXPECT_EQ(viewport->lensLength(), 35);
  EXPECT_TRUE(viewport->isPerspectiveOn());
  // Object ids belong to one open database, so those of the saved and the read drawing cannot be
  // compared. Handles are kept in the file and can.
  EXPECT_EQ(viewport->background().handle(), backgroundId.handle());
  EXPECT_EQ(viewport->previousBackground(11).handle(), backgroundId.handle());
  EXPECT_TRUE(viewport->previousBackground(2).isNull());
  EXPECT_EQ(viewport->sunId().handle(), sunId.handle());
  NyDbObjectPointer<NyDbViewportTableRecord> record(read.currentViewportTableRecordId(), NyDb::kForRead);
  EXPECT_EQ(record->previousBackground(2).handle(), backgroundId.handle());
}
