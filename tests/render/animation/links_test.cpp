// The camera and target links: listing, radios, picking new paths and points, naming, renaming, and
// what a cancel takes back.
#include "hostapi/db/handle.h"
#include "render/animation/named_path_links.h"
#include "tests/render/animation/animation_test_support.h"

namespace {

using namespace AniPathTest;

// Writes the handle in capital hexadecimal digits, the form in which the tests type it at the pick
// prompt to select an entity.
std::wstring handleText(const NyDbObjectId& id) {
  return Korb::formatText(L"%llX", static_cast<unsigned long long>(id.handle().value()));
}

// Starts each test with two curve paths and a point path between them. Street comes before Avenue,
// so a list sorted by name would differ from one in dictionary order.
class AniPathLinks : public AniPath {
 protected:
  void SetUp() override {
    line_ = addEntity(new NyDbLine({0, 0, 0}, {10, 0, 0}));
    addCurvePath(L"Street", line_);
    addPointPath(L"Point1", {1, 2.5, -3});
    addCurvePath(L"Avenue", addEntity(new NyDbLine({0, 5, 0}, {10, 5, 0})));
  }
  // Kept so that a test can erase the curve underneath Street.
  NyDbObjectId line_;
};

TEST_F(AniPathLinks, CombosListThePathsInDictionaryOrderAndPointsWithTheirCoordinates) {
  answer([&](DialogUser& user) {
    // Point1 is missing from both lists while the radios are on path; it shows only once a link is
    // switched to points.
    EXPECT_EQ(items(user, IDC_CAMERA_LINK), (std::vector<std::wstring>{L"Street", L"Avenue"}));
    EXPECT_EQ(items(user, IDC_TARGET_LINK),
              (std::vector<std::wstring>{string(IDS_NO_TARGET), L"Street", L"Avenue"}));
    user.press(IDC_TARGET_ON_POINT);
    EXPECT_EQ(items(user, IDC_TARGET_LINK), (std::vector<std::wstring>{L"1.0000,2.5000,-3.0000  (Point1)"}));
    // Never both points.
    EXPECT_FALSE(enabled(user, IDC_CAMERA_ON_POINT));
    // The target goes back to a path first, because the camera's point radio is disabled while the
    // target is on a point.
    user.press(IDC_TARGET_ON_PATH);
    EXPECT_TRUE(enabled(user, IDC_CAMERA_ON_POINT));
    user.press(IDC_CAMERA_ON_POINT);
    EXPECT_FALSE(enabled(user, IDC_TARGET_ON_POINT));
    EXPECT_TRUE(checked(user, IDC_TARGET_ON_PATH));
    // The no-target entry only while the camera is on a path.
    EXPECT_EQ(items(user, IDC_TARGET_LINK), (std::vector<std::wstring>{L"Street", L"Avenue"}));
    user.cancel();
  });
  runAniPath();
}

// Reopened after a recording with the camera on a point, the dialog offers no target entry that the
// camera could not use.
TEST_F(AniPathLinks, TheReopenedDialogOffersTheNoTargetEntryOnlyWithTheCameraOnAPath) {
  answer([&](DialogUser& user) {
    // The first opening exists to store a camera on a point, which the second opening then has to
    // restore.
    user.press(IDC_CAMERA_ON_POINT);
    user.choose(IDC_TARGET_LINK, L"Street");
    okWithVideo(user);
  });
  runAniPath();
  answer([&](DialogUser& user) {
    EXPECT_TRUE(checked(user, IDC_CAMERA_ON_POINT));
    EXPECT_EQ(items(user, IDC_TARGET_LINK), (std::vector<std::wstring>{L"Street", L"Avenue"}));
    EXPECT_EQ(chosen(user, IDC_TARGET_LINK), L"Street");
    // Switching the camera to a path must bring the no-target entry back at the top of the list.
    user.press(IDC_CAMERA_ON_PATH);
    EXPECT_EQ(items(user, IDC_TARGET_LINK),
              (std::vector<std::wstring>{string(IDS_NO_TARGET), L"Street", L"Avenue"}));
    user.cancel();
  });
  runAniPath();
}

TEST_F(AniPathLinks, PickANewPathByHandleAfterRefusingANonCurve) {
  const NyDbObjectId notACurve = addEntity(new NyDbCamera());
  const NyDbObjectId road = addEntity(new NyDbLine({0, 9, 0}, {10, 9, 0}));
  // Typed answers are used in order: the camera entity is refused and the prompt repeats, then the
  // line is accepted. One press of the pick button uses up both.
  type(handleText(notACurve));
  type(handleText(road));
  answer([&](DialogUser& user) {
    // The name has to be queued before the press, since the name dialog opens and is answered
    // while the press is still running.
    answerName(L"Road");
    user.press(IDC_PICK_CAMERA);
    EXPECT_EQ(chosen(user, IDC_CAMERA_LINK), L"Road");
    EXPECT_EQ(items(user, IDC_CAMERA_LINK), (std::vector<std::wstring>{L"Street", L"Avenue", L"Road"}));
    // The link must hold the id of the new path, not just show its name in the combo.
    EXPECT_EQ(openMotionPathDialog()->m_links.cameraPath, GetNamedPathId(L"Road"));
    okWithVideo(user);
  });
  const std::wstring printed = runAniPath();
  EXPECT_NE(printed.find(string(IDS_NOT_A_PATH_CURVE)), std::wstring::npos);
  EXPECT_EQ(namedPaths(), (std::vector<std::wstring>{L"Street", L"Point1", L"Avenue", L"Road"}));
}

TEST_F(AniPathLinks, PickANewPathByAPointOnIt) {
  addEntity(new NyDbCircle({50, 50, 0}, NyGeVector3d::kZAxis(), 5));
  // The circle has its centre at (50, 50) and a radius of 5, so (55, 50) lies exactly on it and
  // selects it without a handle.
  type(L"55,50");
  answer([&](DialogUser& user) {
    answerName(L"Ring");
    user.press(IDC_PICK_TARGET);
    EXPECT_EQ(chosen(user, IDC_TARGET_LINK), L"Ring");
    okWithVideo(user);
  });
  runAniPath();
  // Opening it as a curve path also checks the kind of object that the pick created.
  NyDbObjectPointer<NyDbCurvePath> ring(GetNamedPathId(L"Ring"), NyDb::kForRead);
  ASSERT_TRUE(ring);
}

TEST_F(AniPathLinks, PickANewPointWithTheDefaultName) {
  type(L"4,5,6");
  answer([&](DialogUser& user) {
    user.press(IDC_CAMERA_ON_POINT);
    // OK without any typed text accepts the name on offer. Point1 is taken by the fixture, so that
    // name is Point2.
    UiDriver::instance().answerDialog(std::vector{Korb::Testkit::DialogAction::ok()});
    user.press(IDC_PICK_CAMERA);
    EXPECT_EQ(chosen(user, IDC_CAMERA_LINK), L"4.0000,5.0000,6.0000  (Point2)");
    okWithVideo(user);
  });
  runAniPath();
  NyDbObjectPointer<NyDbPointPath> point(GetNamedPathId(L"Point2"), NyDb::kForRead);
  ASSERT_TRUE(point);
  // The stored point is compared as well, since the combo shows the coordinates only as rounded
  // text.
  EXPECT_TRUE(point->point().isEqualTo({4, 5, 6}));
}

TEST_F(AniPathLinks, EscapeAtThePickBringsTheDialogBackWithItsValues) {
  int openings = 0;
  answer([&](DialogUser& user) {
    ++openings;
    user.choose(IDC_CAMERA_LINK, L"Avenue");
    user.setText(IDC_FRAME_RATE, L"24");
    ::SetFocus(user.control(IDC_REVERSE));
    user.press(IDC_PICK_CAMERA);  // nothing typed: the pick is cancelled
  });
  // The cancelled pick leads to a second opening of the dialog, which needs a handler of its own;
  // this one also closes it for good.
  answer([&](DialogUser& user) {
    ++openings;
    EXPECT_EQ(chosen(user, IDC_CAMERA_LINK), L"Avenue");
    EXPECT_EQ(text(user, IDC_FRAME_RATE), L"24");
    user.cancel();
  });
  runAniPath();
  // Without this count the test would pass even if the second handler had never run.
  EXPECT_EQ(openings, 2);
}

TEST_F(AniPathLinks, ACancelledNameDialogLeavesTheLinkAndTheDrawingAsTheyWere) {
  const NyDbObjectId road = addEntity(new NyDbLine({0, 9, 0}, {10, 9, 0}));
  type(handleText(road));
  answer([&](DialogUser& user) {
    user.choose(IDC_CAMERA_LINK, L"Avenue");
    // Taken after Avenue is chosen and before the pick, so it is the id that the cancelled name
    // dialog must leave in place.
    const NyDbObjectId before = openMotionPathDialog()->m_links.cameraPath;
    cancelName();
    user.press(IDC_PICK_CAMERA);
    EXPECT_EQ(chosen(user, IDC_CAMERA_LINK), L"Avenue");
    // The shown text, the stored text and the stored id are separate copies of the link, and all
    // three must still agree on Avenue.
    EXPECT_EQ(openMotionPathDialog()->m_links.cameraText.str(), L"Avenue");
    EXPECT_EQ(openMotionPathDialog()->m_links.cameraPath, before);
    user.cancel();
  });
  runAniPath();
  EXPECT_EQ(namedPaths(), (std::vector<std::wstring>{L"Street", L"Point1", L"Avenue"}));
}

TEST_F(AniPathLinks, BadNamesAreAskedAgain) {
  const NyDbObjectId road = addEntity(new NyDbLine({0, 9, 0}, {10, 9, 0}));
  type(handleText(road));
  answer([&](DialogUser& user) {
    // Names and message box answers wait in separate queues. The blank name and the one with a
    // comma each use up one OK, the taken name uses the No, and Lane passes without a box.
    answerName(L"  ");
    answerName(L"a,b");
    answerName(L"Street");  // taken: No, then another name
    UiDriver::instance().answerMessageBox(IDOK);
    UiDriver::instance().answerMessageBox(IDOK);
    UiDriver::instance().answerMessageBox(IDNO);
    answerName(L"Lane");
    user.press(IDC_PICK_CAMERA);
    user.cancel();
  });
  runAniPath();
  const auto& boxes = UiDriver::instance().messageBoxes();
  // Exactly three boxes: a fourth would mean that Lane had been refused too.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, string(IDS_EMPTY_NAME));
  EXPECT_EQ(boxes[1].text, string(IDS_INVALID_NAME));
  EXPECT_EQ(boxes[2].text, Korb::formatText(string(IDS_NAME_EXISTS_REPLACE).c_str(), L"Street"));
}

TEST_F(AniPathLinks, ATypedNameRenamesThePathAndABadOneIsRefused) {
  answer([&](DialogUser& user) {
    user.choose(IDC_CAMERA_LINK, L"Street");
    // Typing alone renames nothing; the name is taken when the focus leaves the combo. The comma
    // makes this one invalid, so the combo returns to the old name.
    user.setText(IDC_CAMERA_LINK, L"Main,Street");
    ::SetFocus(user.control(IDC_REVERSE));
    EXPECT_EQ(chosen(user, IDC_CAMERA_LINK), L"Street");
    // The blanks at both ends are trimmed and the one inside stays, giving "Main Street".
    user.setText(IDC_CAMERA_LINK, L" Main Street ");
    ::SetFocus(user.control(IDC_REVERSE));
    EXPECT_EQ(chosen(user, IDC_CAMERA_LINK), L"Main Street");
    okWithVideo(user);
  });
  runAniPath();
  // The renamed path keeps its place at the front of the dictionary, so a rename neither removes
  // and adds it again nor leaves the old name behind.
  EXPECT_EQ(namedPaths(), (std::vector<std::wstring>{L"Main Street", L"Point1", L"Avenue"}));
  ASSERT_EQ(UiDriver::instance().messageBoxes().size(), 1u);
  EXPECT_EQ(UiDriver::instance().messageBoxes()[0].text, string(IDS_INVALID_NAME));
}

TEST_F(AniPathLinks, CancelErasesNewPathsEvenRenamedOnesAndRestoresOldNames) {
  const NyDbObjectId road = addEntity(new NyDbLine({0, 9, 0}, {10, 9, 0}));
  const NyDbObjectId lane = addEntity(new NyDbLine({0, 12, 0}, {10, 12, 0}));
  // One handle for each of the two picks below, in the order in which they are made.
  type(handleText(road));
  type(handleText(lane));
  answer([&](DialogUser& user) {
    answerName(L"Road");
    user.press(IDC_PICK_CAMERA);
    answerName(L"Lane");
    user.press(IDC_PICK_CAMERA);
    // Rename the new Lane and the old Street.
    user.setText(IDC_CAMERA_LINK, L"Alley");
    ::SetFocus(user.control(IDC_REVERSE));
    user.choose(IDC_CAMERA_LINK, L"Street");
    user.setText(IDC_CAMERA_LINK, L"Boulevard");
    ::SetFocus(user.control(IDC_REVERSE));
    // Checked before the cancel, to be sure that both renames really reached the drawing and that
    // there is something to take back.
    EXPECT_EQ(namedPaths(),
              (std::vector<std::wstring>{L"Boulevard", L"Point1", L"Avenue", L"Road", L"Alley"}));
    user.cancel();
  });
  runAniPath();
  // Alley was created as Lane, so taking it out has to work under its new name too. Street existed
  // before the dialog opened and gets its old name back instead of being erased.
  EXPECT_EQ(namedPaths(), (std::vector<std::wstring>{L"Street", L"Point1", L"Avenue"}));
}

TEST_F(AniPathLinks, CancelGoesOnPastAPathThatCannotBeErased) {
  const NyDbObjectId road = addEntity(new NyDbLine({0, 9, 0}, {10, 9, 0}));
  const NyDbObjectId lane = addEntity(new NyDbLine({0, 12, 0}, {10, 12, 0}));
  type(handleText(road));
  type(handleText(lane));
  // Lives outside the handler so that Road is still open for write while the cancel runs, after
  // the handler has returned.
  std::unique_ptr<NyDbObjectPointer<NyDbObject>> held;
  answer([&](DialogUser& user) {
    answerName(L"Road");
    user.press(IDC_PICK_CAMERA);
    answerName(L"Lane");
    user.press(IDC_PICK_CAMERA);
    // Someone holds Road open for write: it cannot be erased now.
    held = std::make_unique<NyDbObjectPointer<NyDbObject>>(GetNamedPathId(L"Road"), NyDb::kForWrite);
    user.cancel();
  });
  runAniPath();
  // Road is released before the list is read, so that the check does not run into the open object.
  held.reset();
  // Road could not be erased and stays, while Lane is gone: one failure does not end the clean-up.
  EXPECT_EQ(namedPaths(), (std::vector<std::wstring>{L"Street", L"Point1", L"Avenue", L"Road"}));
}

TEST_F(AniPathLinks, APathWhoseCurveWasErasedIsNotOffered) {
  {
    // The inner scope closes the line again, so it is erased and no longer open when the dialog
    // reads the paths.
    NyDbObjectPointer<NyDbEntity> curve(line_, NyDb::kForWrite);
    ASSERT_EQ(curve->erase(), Korb::eOk);
  }
  answer([&](DialogUser& user) {
    EXPECT_EQ(items(user, IDC_CAMERA_LINK), (std::vector<std::wstring>{L"Avenue"}));
    user.cancel();
  });
  runAniPath();
  // Street is only kept out of the combo; its entry stays in the dictionary, since leaving it out
  // of the list must not change the drawing.
  EXPECT_EQ(namedPaths(), (std::vector<std::wstring>{L"Street", L"Point1", L"Avenue"}));
}

}  // namespace
