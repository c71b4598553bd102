// Image-based-lighting environments: the list read from its resource, IBLENVIRONMENT and the active
// viewport's environment following each other both ways, and the reactor on every viewport object.
#include "lighting/background/ibl_environments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "host/ed/viewport_reactors.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/result_codes.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/scene/background.h"
#include "hostapi/win/text.h"
#include "lighting/background/render_viewport_reactor.h"
#include "lighting/background/scene_db_functions.h"
#include "lighting/named_dictionary_key.h"

namespace {

using Glarion::IBLEnvironment;
using Glarion::kIBLNoNumber;

// Matching ignores case, since the second entry is spelled environment and PATH. Order gives the
// numbers used by later tests: 1 is a.hdr with an exposure only, 2 is b.hdr with a white point
// only, 3 is d.hdr, the later of its two paths. The exposure "abc" is present but unreadable and
// counts as 0.0, whereas an element that is absent gives kIBLNoNumber.
constexpr const char* kFixture =
    "<Environments><Environment><Path>a.hdr</Path><Exposure>1.5</Exposure></Environment>"
    "<environment><PATH>b.hdr</PATH><WhitePoint>6500</WhitePoint></environment>"
    "<Environment><Path>c.hdr</Path><Path>d.hdr</Path><Exposure>abc</Exposure></Environment></Environments>";

TEST(IBLEnvironmentList, EntriesComeInOrderWithTheLastTextAndMissingNumbersMarked) {
  const Glarion::IBLEnvironmentList list = Glarion::readIBLEnvironments(kFixture, L"C:\\Env\\");
  ASSERT_EQ(list.size(), 3u);
  const struct {
    const wchar_t* path;
    double exposure, whitePoint;
  } expected[] = {{L"C:\\Env\\a.hdr", 1.5, kIBLNoNumber},
                  {L"C:\\Env\\b.hdr", kIBLNoNumber, 6500},
                  {L"C:\\Env\\d.hdr", 0.0, kIBLNoNumber}};
  // Exact comparison is enough here: 1.5, 6500 and 0.0 have exact double values, and kIBLNoNumber
  // has to compare equal to itself, so it cannot be a NaN.
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].path, expected[i].path);
    EXPECT_EQ(list[i].exposure, expected[i].exposure);
    EXPECT_EQ(list[i].whitePoint, expected[i].whitePoint);
  }
}

// The inner entry is dropped together with its path, so it neither adds a list entry nor replaces
// outer.hdr, while a Group around an entry makes no difference.
TEST(IBLEnvironmentList, EntriesAtAnyDepthCountButOneInsideAnotherDoesNot) {
  const Glarion::IBLEnvironmentList list = Glarion::readIBLEnvironments(
      "<List><Environment><Path>outer.hdr</Path><Environment><Path>inner.hdr</Path></Environment>"
      "</Environment><Group><Environment><Path>deep.hdr</Path></Environment></Group>"
      "<Environment><Exposure>2</Exposure></Environment></List>",
      L"E\\");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].path, L"E\\outer.hdr");
  EXPECT_EQ(list[1].path, L"E\\deep.hdr");
  // The folder goes in front of a path that was given; without one the result stays empty instead
  // of becoming the bare folder.
  EXPECT_EQ(list[2].path, L"");  // no Path
  EXPECT_EQ(list[2].exposure, 2.0);
}

// Reading is all or nothing. The second and third documents hold a complete entry before the
// error, an unclosed root and a mismatched end tag, and that entry is still not returned.
TEST(IBLEnvironmentList, ADocumentThatIsNotWellFormedListsNothing) {
  for (const char* document :
       {"", "<Environments><Environment><Path>a.hdr</Path></Environment>",
        "<Environments><Environment><Path>a.hdr</Path></Environment></List>", "not xml"}) {
    EXPECT_TRUE(Glarion::readIBLEnvironments(document, L"E\\").empty()) << document;
  }
}

TEST(IBLEnvironmentList, TheResourceListsTheHostsEnvironmentsBesideItsProgram) {
  Korb::Testkit::HostSession session;
  Glarion::IBLEnvironmentList list;
  Glarion::loadIBLEnvironments(list);
  ASSERT_EQ(list.size(), 4u);
  // The tests run beside korb, where the build draws the environments.
  const std::wstring folder = Korb::fromUtf8(KORB_BIN_DIR) + L"\\Environments\\";
  EXPECT_EQ(list[1].path, folder + L"evening-sun.hdr");
  EXPECT_EQ(list[3].exposure, kIBLNoNumber);
  EXPECT_EQ(list[3].whitePoint, kIBLNoNumber);

  // With the resource library made to fail, loading has to leave the list empty. A second list is
  // used because the first one already holds four entries and would hide the result.
  Korb::Testkit::failOperation(L"loadResource:NySceneRes.dll");
  Glarion::IBLEnvironmentList none;
  Glarion::loadIBLEnvironments(none);
  EXPECT_TRUE(none.empty());
}

// Counts notifications of a system variable, which shows whether setting it once causes a second,
// echoed write.
class CountingReactor : public NyRxVariableReactor {
 public:
  void changed(const NyRxVariable*, const NyRxVariableChangedEventArgs&) override { ++changes; }
  int changes = 0;
};

// Gives each test a session with the module loaded and one registered reactor that works in both
// directions: setVariable changes the active viewport's background, and give changes a viewport so
// that the variable follows. The reactor's own environment list is replaced by the fixture, so a
// number's size is a position from 1 to 3 in it and its sign says on or off.
class IBLBackgrounds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.loadModule(L"NySceneOE.dbx"));
    reactor = std::make_unique<Glarion::NyRenderViewportReactor>();
    ASSERT_EQ(nyedNyViewportAddReactor(reactor.get()), Korb::eOk);  // as the render service does
    ibl().environments() = Glarion::readIBLEnvironments(kFixture, L"C:\\Env\\");
  }
  void TearDown() override {
    // The host holds a plain pointer to the reactor, so it is taken off before it is destroyed.
    // The check is needed because one test resets the reactor itself, and because this also runs
    // when SetUp stopped before making one.
    if (reactor) nyedNyViewportRemoveReactor(reactor.get());
    reactor.reset();
  }

  Glarion::NyIBLBackgroundReactor& ibl() { return reactor->iblReactor(); }
  NyDbDatabase* drawing() const { return session.document()->database(); }
  NyDbObjectId record() const { return drawing()->currentViewportTableRecordId(); }

  static short variable() {
    NyVariableValue value;
    nyedGetVarValue(L"IBLENVIRONMENT", value);
    // std::get throws if the variable holds another type than short, so a changed type fails the
    // test instead of being converted.
    return std::get<short>(value);
  }
  // A failed assertion leaves only this helper; the calling test goes on with the old value.
  static void setVariable(short value) { ASSERT_EQ(nyedSetVarValue(L"IBLENVIRONMENT", value), RTNORM); }

  // Accepts the two kinds of object that carry a background here, a view table record and a layout
  // viewport. The record cast is tried first and anything else is taken as a layout viewport, so
  // the id must belong to one of the two.
  NyDbObjectId backgroundOf(const NyDbObjectId& viewport) const {
    NyDbObjectPointer<NyDbObject> object(viewport, NyDb::kForRead);
    if (const auto* record = NyDbAbstractViewTableRecord::cast(object.object())) return record->background();
    return NyDbViewport::cast(object.object())->background();
  }
  NyGiPhotographicExposureParameters toneOfRecord() const {
    NyDbObjectPointer<NyDbViewportTableRecord> opened(record(), NyDb::kForRead);
    return opened->toneOperatorParameters();
  }

  // A background of the drawing's "KORB_BACKGROUND" set on the viewport, as the host's commands do.
  NyDbObjectId give(const NyDbObjectId& viewport, NyDbBackground* background) {
    NyDbObjectId id;
    // An EXPECT, because a fatal assertion cannot be used in a function that returns a value. Once
    // the append succeeds the background belongs to the drawing, so callers pass a newly allocated
    // one and do not delete it.
    EXPECT_EQ(AppendToNamedDictionary(background, kBackgroundDictionary, drawing(), id), 0);
    // At most one of the two casts below succeeds. The viewport closes when this pointer goes out
    // of scope, so callers read the variable with the change finished.
    NyDbObjectPointer<NyDbObject> object(viewport, NyDb::kForWrite);
    if (auto* record = NyDbAbstractViewTableRecord::cast(object.object())) record->setBackground(id);
    if (auto* layoutViewport = NyDbViewport::cast(object.object())) layoutViewport->setBackground(id);
    return id;
  }
  // The result has no owner yet; it is meant to be passed straight to give, which hands it to the
  // drawing.
  static NyDbIBLBackground* environment(bool enabled, const std::wstring& image) {
    auto* background = new NyDbIBLBackground();
    background->setEnable(enabled);
    background->setIBLImageName(image);
    return background;
  }

  // Declared before the reactor, so that the reactor is destroyed first, while the session still
  // exists.
  Korb::Testkit::HostSession session;
  std::unique_ptr<Glarion::NyRenderViewportReactor> reactor;
};

TEST_F(IBLBackgrounds, ANumberGivesTheActiveViewportItsEnvironmentOnOrOffWithItsTone) {
  CountingReactor heard;
  NyRxVariablesDictionary::get()->getVariable(L"IBLENVIRONMENT")->addReactor(&heard);
  setVariable(2);
  EXPECT_EQ(heard.changes, 1);  // nothing written back
  NyDbObjectId first = backgroundOf(record());
  {
    // The block closes these objects again before the next setVariable, which has to work on the
    // same viewport and dictionary.
    NyDbObjectPointer<NyDbIBLBackground> background(first, NyDb::kForRead);
    ASSERT_EQ(background.openStatus(), Korb::eOk);
    EXPECT_TRUE(background->enable());
    EXPECT_EQ(background->IBLImageName(), L"C:\\Env\\b.hdr");
    NyDbObjectPointer<NyDbDictionary> named(drawing()->namedObjectsDictionaryId(), NyDb::kForRead);
    NyDbObjectId backgrounds;
    ASSERT_EQ(named->getAt(kBackgroundDictionary, backgrounds), Korb::eOk);
    NyDbObjectPointer<NyDbDictionary> dictionary(backgrounds, NyDb::kForRead);
    std::wstring key;
    // Finding a name for the id proves that the background is an entry of the drawing's dictionary
    // and not merely referred to by the viewport.
    EXPECT_EQ(dictionary->nameAt(first, key), Korb::eOk);
  }
  // Entry 2 has a white point of 6500 and no exposure, so only the white point is taken from it
  // and the brightness is the neutral one.
  EXPECT_EQ(toneOfRecord().whitePoint(), 6500);
  EXPECT_EQ(toneOfRecord().brightness(), NyGiPhotographicExposureParameters::kNeutralBrightness);

  // Switching off makes a new background with the same image and enable false; the earlier object
  // is not edited in place, which is why the ids differ.
  setVariable(-2);
  const NyDbObjectId second = backgroundOf(record());
  EXPECT_NE(second, first);
  {
    NyDbObjectPointer<NyDbIBLBackground> background(second, NyDb::kForRead);
    EXPECT_FALSE(background->enable());
    EXPECT_EQ(background->IBLImageName(), L"C:\\Env\\b.hdr");
    // Two backgrounds in a row take two keys.
    NyDbObjectPointer<NyDbDictionary> named(drawing()->namedObjectsDictionaryId(), NyDb::kForRead);
    NyDbObjectId backgrounds;
    named->getAt(kBackgroundDictionary, backgrounds);
    NyDbObjectPointer<NyDbDictionary> dictionary(backgrounds, NyDb::kForRead);
    std::wstring firstKey, secondKey;
    dictionary->nameAt(first, firstKey);
    dictionary->nameAt(second, secondKey);
    EXPECT_NE(firstKey, secondKey);
  }

  setVariable(1);
  EXPECT_DOUBLE_EQ(toneOfRecord().brightness(),
                   NyGiPhotographicExposureParameters::convertExposureToBrightness(1.5));
  // The line above would still pass if the conversion itself changed; the fixed number pins an
  // exposure of 1.5 to a brightness of 80.
  EXPECT_DOUBLE_EQ(toneOfRecord().brightness(), 80.0);

  setVariable(0);
  EXPECT_TRUE(backgroundOf(record()).isNull());
  // Four sets, 2, -2, 1 and 0, give four notifications, so none of them was echoed back by the
  // viewport's reactor.
  EXPECT_EQ(heard.changes, 4);
  // The counter is a local object, so the variable must let go of it before the test returns.
  NyRxVariablesDictionary::get()->getVariable(L"IBLENVIRONMENT")->removeReactor(&heard);
}

TEST_F(IBLBackgrounds, AnEntryWithNeitherNumberLeavesTheToneAlone) {
  // The added entry becomes number 4. Setting 1 first moves the brightness to 80, so that a tone
  // left alone can be told from one that was reset.
  ibl().environments().push_back({L"C:\\Env\\plain.hdr", kIBLNoNumber, kIBLNoNumber});
  setVariable(1);
  const NyGiPhotographicExposureParameters afterFirst = toneOfRecord();
  EXPECT_EQ(afterFirst.brightness(), 80.0);
  setVariable(4);
  EXPECT_EQ(toneOfRecord(), afterFirst);
  NyDbObjectPointer<NyDbIBLBackground> background(backgroundOf(record()), NyDb::kForRead);
  EXPECT_EQ(background->IBLImageName(), L"C:\\Env\\plain.hdr");
}

TEST_F(IBLBackgrounds, ANumberThatNamesNoEnvironmentChangesNothing) {
  setVariable(1);
  const NyDbObjectId kept = backgroundOf(record());
  // Both 4 and -4 lie one past the three entries, so the size of the number is checked whatever
  // its sign.
  for (const short beyond : {short(4), short(-4), short(100)}) {
    setVariable(beyond);
    EXPECT_EQ(backgroundOf(record()), kept) << beyond;
  }
  // With no entries at all even 1 names nothing, and the background from before stays.
  ibl().environments().clear();
  setVariable(1);
  EXPECT_EQ(backgroundOf(record()), kept);
}

TEST_F(IBLBackgrounds, ZeroClearsOnlyAnEnvironmentAndKeepsOtherBackgrounds) {
  setVariable(2);
  // The solid background displaces environment 2, which turns the variable to -2. Setting 0 then
  // finds no environment on the viewport and must not clear the solid one.
  const NyDbObjectId solid = give(record(), new NyDbSolidBackground());
  EXPECT_EQ(variable(), -2);
  setVariable(0);
  EXPECT_EQ(backgroundOf(record()), solid);
}

TEST_F(IBLBackgrounds, ABackgroundTheDrawingDoesNotTakeIsNotSet) {
  setVariable(1);
  const NyDbObjectId kept = backgroundOf(record());
  // The key is worked out after the first background was added, so it is the one the next
  // background would take; asked for earlier, it would name another entry and nothing would fail.
  Korb::Testkit::failOperation(L"dictionarySetAt:" + namedDictionaryKey(*drawing()), 1);
  setVariable(2);
  EXPECT_EQ(backgroundOf(record()), kept);
}

TEST_F(IBLBackgrounds, TheViewportsEnvironmentGivesTheNumberOfItsListEntry) {
  // The sign comes from enable and the size from the position in the list. An image that is not
  // listed, or an empty one, falls back to 1, so elsewhere.hdr gives 1 when on and -1 when off.
  const struct {
    bool enabled;
    const wchar_t* image;
    short number;
  } cases[] = {
      {true, L"c:\\ENV\\B.HDR", 2},  // another case still matches
      {false, L"C:\\Env\\d.hdr", -3},         {true, L"C:\\Env\\elsewhere.hdr", 1},
      {false, L"C:\\Env\\elsewhere.hdr", -1}, {true, L"", 1},
  };
  for (const auto& c : cases) {
    give(record(), environment(c.enabled, c.image));
    EXPECT_EQ(variable(), c.number) << Korb::toUtf8(c.image);
  }
}

TEST_F(IBLBackgrounds, LosingTheEnvironmentKeepsItsNumberSwitchedOff) {
  const struct {
    short before;
    short after;
  } cases[] = {{3, -3}, {-3, -3}, {0, 0}};
  for (const auto& c : cases) {
    // Starts each case from 0, so the number left by the case before does not decide the result.
    // The 0 case shows that replacing a background that is no environment leaves 0 as it is.
    setVariable(0);
    setVariable(c.before);
    give(record(), new NyDbSolidBackground());
    EXPECT_EQ(variable(), c.after) << c.before;
  }
}

TEST_F(IBLBackgrounds, OnlyTheActiveViewportWritesTheNumber) {
  NyDbObjectId layoutViewport;
  {
    NyDbObjectPointer<NyDbBlockTableRecord> paperSpace(drawing()->paperSpaceId(), NyDb::kForWrite);
    auto* viewport = new NyDbViewport();
    // The append fills in the id and makes the viewport the drawing's; it is closed at once so
    // that others can open it.
    paperSpace->appendNyDbEntity(layoutViewport, viewport);
    viewport->close();
  }
  Korb::refreshGraphicsViewports();  // as the host does after a command
  const auto& attached = ibl().attachedObjects();
  // Without this check the test could pass merely because the layout viewport was not being
  // watched.
  EXPECT_NE(std::find(attached.begin(), attached.end(), layoutViewport), attached.end());
  setVariable(1);
  // The same environment, entry 2, is given to both viewports in turn: on the layout viewport the
  // variable stays 1, on the active one it becomes 2.
  give(layoutViewport, environment(true, L"C:\\Env\\b.hdr"));
  EXPECT_EQ(variable(), 1);
  give(record(), environment(true, L"C:\\Env\\b.hdr"));
  EXPECT_EQ(variable(), 2);
}

TEST_F(IBLBackgrounds, TheReactorIsOnEachViewportOnceAndOffEveryOneWhenItGoes) {
  const auto reactorsOn = [](const NyDbObjectId& id) {
    NyDbObjectPointer<NyDbObject> object(id, NyDb::kForRead);
    return object->reactors().size();
  };
  // The count includes the reactor under test, so the checks below compare with this number and do
  // not assume that it is the only one.
  const size_t before = reactorsOn(record());
  ASSERT_GE(before, 1u);
  // A second graphics viewport over the same record. Its creation must not attach the reactor
  // twice, or the single detach later on would leave one behind.
  NyViewport again(NyDbObjectId(), record());
  reactor->viewportCreated(&again);
  EXPECT_EQ(reactorsOn(record()), before);
  EXPECT_EQ(ibl().lastNumber(), 0);
  reactor->viewportToBeDestroyed(&again);
  EXPECT_EQ(reactorsOn(record()), before - 1);
  // Attached once more, so that the final count shows a real removal and not the one made by
  // viewportToBeDestroyed.
  reactor->viewportCreated(&again);
  nyedNyViewportRemoveReactor(reactor.get());
  reactor.reset();
  EXPECT_EQ(reactorsOn(record()), before - 1);
}

}  // namespace
