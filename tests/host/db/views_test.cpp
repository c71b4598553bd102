// Visual styles of the drawing and of the current viewport, reserved names, and the cameras of views.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/testkit/case_printer.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/camera.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/reserved_strings.h"
#include "hostapi/db/view_table.h"
#include "hostapi/db/visual_style.h"
#include "hostapi/db/visual_style_util.h"
#include "hostapi/ed/system_variables.h"

namespace {

using Korb::Testkit::HostSession;

TEST(VisualStyles, ADrawingMadeWithDefaultsListsItsStylesInOrder) {
  NyDbDatabase database;
  std::vector<std::wstring> names;
  // The comparison below covers order and number as well as the names.
  ASSERT_EQ(NyVSUtil::getVSList(names, &database), Korb::eOk);
  EXPECT_EQ(names, (std::vector<std::wstring>{L"2dWireframe", L"Wireframe", L"Hidden", L"Realistic",
                                              L"Conceptual", L"Shaded"}));
  // The frame style list of an animation leaves out the reserved name of kind 12.
  std::erase_if(names, [](const std::wstring& name) { return nydbIsReservedString(name.c_str(), 12); });
  // Only the first entry has gone. "Wireframe" stays though it is part of the reserved name, so
  // the whole name has to match.
  EXPECT_EQ(names,
            (std::vector<std::wstring>{L"Wireframe", L"Hidden", L"Realistic", L"Conceptual", L"Shaded"}));
}

TEST(VisualStyles, AreFoundByNameIgnoringCase) {
  NyDbDatabase database;
  NyDbObjectId id;
  ASSERT_EQ(NyVSUtil::getVSIdByName(L"realistic", id, &database), Korb::eOk);
  EXPECT_EQ(id.objectClass(), NyDbVisualStyle::desc());
  // Both failed lookups use this id, and it must still be null after them.
  NyDbObjectId none;
  EXPECT_EQ(NyVSUtil::getVSIdByName(L"Sketchy", none, &database), Korb::eKeyNotFound);
  EXPECT_EQ(NyVSUtil::getVSIdByName(nullptr, none, &database), Korb::eKeyNotFound);
  EXPECT_TRUE(none.isNull());
  // Without a database, and without a working one.
  std::vector<std::wstring> names;
  // The working database is a setting shared by the whole process, so it is saved here and put
  // back below. The check between is an EXPECT, since an ASSERT that failed would return before
  // the setting was restored.
  NyDbDatabase* working = nydbHostApplicationServices()->workingDatabase();
  nydbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(NyVSUtil::getVSList(names), Korb::eNoDatabase);
  nydbHostApplicationServices()->setWorkingDatabase(working);
}

TEST(VisualStyles, ADrawingWithoutStylesListsNone) {
  NyDbDatabase database;
  {
    // The block closes both dictionaries before the styles are looked up.
    NyDbObjectPointer<NyDbDictionary> named(database.namedObjectsDictionaryId(), NyDb::kForWrite);
    NyDbObjectId stylesId;
    named->getAt(NYDB_VISUAL_STYLE_DICTIONARY, stylesId);
    NyDbObjectPointer<NyDbDictionary> styles(stylesId, NyDb::kForWrite);
    // This erases the dictionary of styles itself, not its entries one by one.
    styles->erase();
  }
  // The entry put in beforehand shows that the call empties the list rather than adding to it.
  // Having no styles is no error for the list, but a lookup by name still reports eKeyNotFound.
  std::vector<std::wstring> names = {L"stale"};
  EXPECT_EQ(NyVSUtil::getVSList(names, &database), Korb::eOk);
  EXPECT_TRUE(names.empty());
  NyDbObjectId id;
  EXPECT_EQ(NyVSUtil::getVSIdByName(L"Realistic", id, &database), Korb::eKeyNotFound);
}

// The name may be null, which is one of the cases.
struct ReservedCase {
  const wchar_t* name;
  int kind;
  bool reserved;
};

// GoogleTest finds this function by the namespace of its argument, so it has to stay in the same
// namespace as ReservedCase.
void PrintTo(const ReservedCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.name, c.kind, c.reserved);
}

class ReservedStrings : public testing::TestWithParam<ReservedCase> {};

TEST_P(ReservedStrings, MatchTheirKindIgnoringCase) {
  EXPECT_EQ(nydbIsReservedString(GetParam().name, GetParam().kind), GetParam().reserved);
}

// The same name is tried with kinds 12, 13 and 99 and is reserved only for 12. The empty name and
// the null one are not reserved and must not fail in another way.
INSTANTIATE_TEST_SUITE_P(
    Names, ReservedStrings,
    testing::Values(ReservedCase{L"2dWireframe", 12, true}, ReservedCase{L"2DWIREFRAME", 12, true},
                    ReservedCase{L"Wireframe", 12, false}, ReservedCase{L"2dWireframe", 13, false},
                    ReservedCase{L"ByLayer", 0, true}, ReservedCase{L"", 12, false},
                    ReservedCase{nullptr, 12, false}, ReservedCase{L"2dWireframe", 99, false}),
    Korb::Testkit::CaseNameOfValues<>{});

// Each test gets a host session of its own, whose drawing is the working database, so a style set
// in one test does not carry over.
class ViewportStyle : public testing::Test {
 protected:
  NyDbDatabase* database() const { return nydbHostApplicationServices()->workingDatabase(); }
  // The status is dropped: an unknown name gives a null id, which then fails the comparison in the
  // test.
  NyDbObjectId style(const wchar_t* name) const {
    NyDbObjectId id;
    NyVSUtil::getVSIdByName(name, id);
    return id;
  }

  HostSession host;
};

TEST_F(ViewportStyle, TheCurrentViewportStartsIn2dWireframeAndTakesAnother) {
  ASSERT_NE(database(), nullptr);
  NyDbObjectId current;
  ASSERT_EQ(nydbGetViewportVisualStyle(current), Korb::eOk);
  EXPECT_EQ(current, style(L"2dWireframe"));
  // Wireframe is not the starting style, so reading it back shows that the value was really
  // stored.
  ASSERT_EQ(nydbSetViewportVisualStyle(style(L"Wireframe")), Korb::eOk);
  ASSERT_EQ(nydbGetViewportVisualStyle(current), Korb::eOk);
  EXPECT_EQ(current, style(L"Wireframe"));
  // Not a visual style.
  EXPECT_EQ(nydbSetViewportVisualStyle(database()->layerZero()), Korb::eWrongObjectType);
  // The refused call must leave the style set before it, so the id is read again rather than taken
  // from the earlier call.
  ASSERT_EQ(nydbGetViewportVisualStyle(current), Korb::eOk);
  EXPECT_EQ(current, style(L"Wireframe"));
  // The viewport open for write elsewhere.
  {
    NyDbObjectPointer<NyDbViewportTableRecord> open(database()->currentViewportTableRecordId(),
                                                    NyDb::kForWrite);
    // Reading the style has to open the viewport's record, which cannot be done while a writer
    // holds it. The block then gives the record free again.
    EXPECT_EQ(nydbGetViewportVisualStyle(current), Korb::eWasOpenForWrite);
  }
  // This comes after the steps that use database() and style(), as both need a working database.
  nydbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(nydbGetViewportVisualStyle(current), Korb::eNoDatabase);
}

class ViewCameras : public testing::Test {
 protected:
  // Adds an empty view with the given name to the working drawing and returns its id. The table is
  // closed again on return, so the caller can go on to change the variable.
  NyDbObjectId addView(const wchar_t* name) {
    NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
    NyDbObjectPointer<NyDbViewTable> views(database->viewTableId(), NyDb::kForWrite);
    auto* view = new NyDbViewTableRecord();
    view->setName(name);
    NyDbObjectId id;
    views->add(id, view);
    // A record the table has taken is closed, not deleted; the one refused in the last test is
    // deleted by its maker.
    view->close();
    return id;
  }
  // Only the id is returned, and the view is closed again on the way out, so that it is not held
  // open when the cameras are made.
  static NyDbObjectId cameraOf(const NyDbObjectId& viewId) {
    NyDbObjectPointer<NyDbViewTableRecord> view(viewId, NyDb::kForRead);
    return view->camera();
  }

  HostSession host;
};

TEST_F(ViewCameras, CameraDisplayGivesEveryViewACameraOnce) {
  const NyDbObjectId first = addView(L"First");
  EXPECT_TRUE(cameraOf(first).isNull());
  ASSERT_EQ(nyedSetVarValue(L"CAMERADISPLAY", short{1}), 5100);
  const NyDbObjectId camera = cameraOf(first);
  ASSERT_FALSE(camera.isNull());
  {
    // The camera is hidden here as a mark: were it replaced or reset by the later switch, it would
    // be visible again at the end. The block closes it before the variable changes.
    NyDbObjectPointer<NyDbCamera> opened(camera, NyDb::kForWrite);
    EXPECT_EQ(opened->view(), first);
    EXPECT_EQ(opened->visibility(), NyDb::kVisible);
    EXPECT_EQ(opened->setVisibility(NyDb::kInvisible), Korb::eOk);
  }
  // Adding a view while the display is on gives it no camera, and neither does switching off. It
  // gets one when the variable is set to 1 again.
  const NyDbObjectId second = addView(L"Second");
  nyedSetVarValue(L"CAMERADISPLAY", short{0});
  EXPECT_TRUE(cameraOf(second).isNull());
  nyedSetVarValue(L"CAMERADISPLAY", short{1});
  // The first view keeps the camera it had, by the same id, so a second pass fills in only what is
  // missing.
  EXPECT_EQ(cameraOf(first), camera);
  EXPECT_FALSE(cameraOf(second).isNull());
  NyDbObjectPointer<NyDbCamera> kept(camera, NyDb::kForRead);
  EXPECT_EQ(kept->visibility(), NyDb::kInvisible);
}

TEST_F(ViewCameras, ADrawingMadeWithDefaultsHasAnEmptyViewTable) {
  NyDbDatabase database;
  NyDbObjectPointer<NyDbViewTable> views(database.viewTableId(), NyDb::kForRead);
  ASSERT_EQ(views.openStatus(), Korb::eOk);
  EXPECT_EQ(views->numRecords(), 0);
  // There are no views to give a camera to, so the result is 0.
  EXPECT_EQ(nydbMakeViewCameras(&database), 0);
  // A view takes only view records.
  ASSERT_EQ(views->upgradeOpen(), Korb::eOk);
  auto* viewport = new NyDbViewportTableRecord();
  viewport->setName(L"Wrong");
  EXPECT_EQ(views->add(viewport), Korb::eWrongObjectType);
  // The table refused the record, so it still belongs to this test.
  delete viewport;
}

}  // namespace
