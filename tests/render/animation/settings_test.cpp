// The dialog's settings: kept per document while the host runs, and in the drawing after an OK.
#include "host/testkit/temp_folder.h"
#include "hostapi/scene/cam_animation_io_helper.h"
#include "hostapi/scene/cam_animation_record_helper.h"
#include "hostapi/scene/motion_path.h"
#include "render/animation/animation_settings.h"
#include "tests/render/animation/animation_test_support.h"

namespace {

using namespace AniPathTest;

// The polyline has one corner, at (20, 0), between two legs 20 long. The path is linked to the
// entity's id, so the entity has to be added first.
NyDbObjectId addPolylinePath(const std::wstring& name) {
  auto* polyline = new NyDbPolyline();
  polyline->addVertexAt(0, {0, 0});
  polyline->addVertexAt(1, {20, 0});
  polyline->addVertexAt(2, {20, 20});
  return addCurvePath(name, addEntity(polyline));
}

// Stores a motion path directly, past the dialog's checks, so that a test can keep values the
// dialog refuses, such as a rate of 0. The last argument of the dictionary call is true so that
// the dictionary is made when the drawing has none yet. Both objects are closed before the return
// because the tests open them again through the id.
NyDbObjectId addMotionPath(int rate, int frames) {
  NyDbDictionary* dictionary = nullptr;
  EXPECT_EQ(nydbGetMotionPathDictionary(database(), dictionary, NyDb::kForWrite, true), Korb::eOk);
  auto* motionPath = new NyDbMotionPath();
  // Rate and frame count are held in 16 bits, so an argument above 65535 would wrap here.
  motionPath->setFrameRate(static_cast<std::uint16_t>(rate));
  motionPath->setFrameCount(static_cast<std::uint16_t>(frames));
  NyDbObjectId id;
  EXPECT_EQ(dictionary->setAt(L"*MotionPath1", motionPath, id), Korb::eOk);
  motionPath->close();
  dictionary->close();
  return id;
}

TEST_F(AniPath, OkKeepsTheSettingsInTheDrawingForTheNextOpening) {
  addPolylinePath(L"Drive");
  addPointPath(L"Tower", {5, 5, 10});
  // The lambda plays the user. It is handed over before the command starts and runs while
  // runAniPath has the dialog open.
  answer([&](DialogUser& user) {
    user.press(IDC_TARGET_ON_POINT);
    EXPECT_EQ(chosen(user, IDC_TARGET_LINK), L"5.0000,5.0000,10.0000  (Tower)");
    user.setText(IDC_FRAME_RATE, L"30");
    user.setText(IDC_DURATION, L"4");
    user.check(IDC_REVERSE, true);
    user.chooseIndex(IDC_RESOLUTION, 2);
    okWithVideo(user);
  });
  runAniPath();
  ASSERT_EQ(UiDriver::instance().dialogs().back().answer, IDOK);

  NyDbObjectId settings;
  ASSERT_EQ(NyCamAnimationRecordHelper::getXRecId(database(), settings), Korb::eOk);
  NyCamAnimationIOHelper stored;
  ASSERT_EQ(stored.readFromXrecord(settings), Korb::eOk);
  EXPECT_EQ(stored.cameraText(), L"Drive");
  // The target was set to a point, so the 1 stands for the point button and not for a path.
  EXPECT_EQ(stored.targetPoint(), 1);
  EXPECT_EQ(stored.reverseChecked(), 1);
  EXPECT_EQ(stored.resolutionItem(), 2);
  NyDbObjectPointer<NyDbMotionPath> motionPath(stored.motionPath(), NyDb::kForRead);
  ASSERT_TRUE(motionPath);
  EXPECT_EQ(motionPath->frameRate(), 30);
  // The duration is not set on the motion path; it follows from frames and rate. 4 seconds at 30 a
  // second give 120 frames, and 120 / 30 gives the 4.00 shown after the reopening.
  EXPECT_EQ(motionPath->frameCount(), 120);
  // The pointer lives to the end of the test. Without this call it would still hold the motion
  // path when its document is saved and closed.
  motionPath.close();

  // Saved, closed and opened again: the record is read from the drawing.
  Korb::Testkit::TempFolder folder;
  const std::wstring file = (folder / "anipath.json").wstring();
  std::wstring error;
  ASSERT_TRUE(nyDocManagerPtr()->saveDocument(host_.document(), file, error)) << Korb::toUtf8(error);
  // Closing also drops the record kept for the document in memory, so the values checked below can
  // only come from the file.
  nyDocManagerPtr()->closeDocument(host_.document());
  ASSERT_NE(nyDocManagerPtr()->openDocument(file, error), nullptr) << Korb::toUtf8(error);
  answer([&](DialogUser& user) {
    EXPECT_EQ(text(user, IDC_FRAME_RATE), L"30");
    EXPECT_EQ(text(user, IDC_FRAMES), L"120");
    // Durations are shown with two decimals and padded to five characters, hence the leading
    // blank. Longer ones, such as 2184.50, have none.
    EXPECT_EQ(text(user, IDC_DURATION), L" 4.00");
    EXPECT_EQ(chosen(user, IDC_CAMERA_LINK), L"Drive");
    EXPECT_TRUE(checked(user, IDC_TARGET_ON_POINT));
    EXPECT_EQ(chosen(user, IDC_TARGET_LINK), L"5.0000,5.0000,10.0000  (Tower)");
    EXPECT_TRUE(checked(user, IDC_REVERSE));
    EXPECT_EQ(chosen(user, IDC_RESOLUTION), L"640 x 480");
    user.cancel();
  });
  runAniPath();
}

// Both openings use the same document. The values chosen in the first dialog differ from its
// defaults, so finding them in the second shows that they were kept.
TEST_F(AniPath, TheRecordOfTheRunningHostComesBackWithoutReadingTheDrawing) {
  addCurvePath(L"Street", addEntity(new NyDbLine({0, 0, 0}, {10, 0, 0})));
  answer([&](DialogUser& user) {
    user.check(IDC_CORNER_DECELERATION, false);
    user.chooseIndex(IDC_RESOLUTION, 4);
    user.choose(IDC_TARGET_LINK, string(IDS_NO_TARGET));
    okWithVideo(user);
  });
  runAniPath();
  answer([&](DialogUser& user) {
    EXPECT_FALSE(checked(user, IDC_CORNER_DECELERATION));
    EXPECT_EQ(chosen(user, IDC_RESOLUTION), L"1024 x 768");
    EXPECT_EQ(chosen(user, IDC_TARGET_LINK), string(IDS_NO_TARGET));
    user.cancel();
  });
  runAniPath();
  // An OK leaves the flag at 1 and the Cancel of the second dialog does not reset it.
  // ReadAnimationSettings on its own leaves it at 0, as the next test shows.
  EXPECT_EQ(findDocData().stored, 1);
}

// Frames divided by rate has no value at rate 0, so the duration falls back to 1.00, while the
// stored 0 and 12 are passed on unchanged.
TEST_F(AniPath, AMotionPathOfRateZeroReadsAsOneSecond) {
  CDocData record;
  record.motionPath = addMotionPath(0, 12);
  ASSERT_EQ(WriteAnimationSettings(record, database()), Korb::eOk);
  CDocData read;
  ASSERT_EQ(ReadAnimationSettings(read, database()), Korb::eOk);
  EXPECT_EQ(read.frameRateText, L"0");
  EXPECT_EQ(read.framesText, L"12");
  EXPECT_EQ(read.durationText, L" 1.00");
  EXPECT_EQ(read.stored, 0);
}

// The settings record outlives the motion path it points to. Reading still succeeds, but the id
// comes back null and the texts empty, and the dialog then starts from its defaults of 30 frames
// at 30 a second.
TEST_F(AniPath, AStaleMotionPathIdFallsBackAsIfNoneWasStored) {
  CDocData record;
  record.motionPath = addMotionPath(24, 48);
  ASSERT_EQ(WriteAnimationSettings(record, database()), Korb::eOk);
  {
    // The inner block ends the pointer's life, so the erased object is closed before the settings
    // are read.
    NyDbObjectPointer<NyDbMotionPath> gone(record.motionPath, NyDb::kForWrite);
    ASSERT_EQ(gone->erase(), Korb::eOk);
  }
  CDocData read;
  ASSERT_EQ(ReadAnimationSettings(read, database()), Korb::eOk);
  EXPECT_TRUE(read.motionPath.isNull());
  EXPECT_TRUE(read.frameRateText.empty());
  answer([&](DialogUser& user) {
    EXPECT_EQ(text(user, IDC_FRAME_RATE), L"30");
    EXPECT_EQ(text(user, IDC_FRAMES), L"30");
    user.cancel();
  });
  runAniPath();
}

TEST_F(AniPath, StoredIndicesOutsideTheListsAreIgnored) {
  CDocData record;
  // The motion path has to be there for the write to succeed: without its dictionary
  // WriteAnimationSettings returns 3, as the next test shows.
  record.motionPath = addMotionPath(30, 30);
  record.resolutionItem = 9;
  record.formatItem = 17;
  // One index lies below the range and two above it. For -4 the frame style list shows its entry
  // 0, the current viewport.
  record.visualStyleItem = -4;
  ASSERT_EQ(WriteAnimationSettings(record, database()), Korb::eOk);
  answer([&](DialogUser& user) {
    EXPECT_EQ(chosen(user, IDC_RESOLUTION), L"320 x 240");
    EXPECT_EQ(chosen(user, IDC_VIDEO_FORMAT), L"WMV");
    EXPECT_EQ(chosen(user, IDC_FRAME_STYLE), string(IDS_STYLE_CURRENT_VIEWPORT));
    user.cancel();
  });
  runAniPath();
}

TEST_F(AniPath, ADrawingWithoutAMotionPathDictionaryIsNotWritten) {
  CDocData record;
  // The write gives up before any record is stored, so the read after it finds none and fails too.
  EXPECT_EQ(WriteAnimationSettings(record, database()), 3);
  CDocData read;
  EXPECT_NE(ReadAnimationSettings(read, database()), Korb::eOk);
}

TEST_F(AniPath, ClosingADocumentForgetsItsRecord) {
  NyApDocument* first = host_.document();
  // Setting the flag by hand stands in for an OK. The second document's 0 shows that the record
  // belongs to one document and not to the whole host.
  findDocData(first).stored = 1;
  NyApDocument* second = nyDocManagerPtr()->newDocument();
  EXPECT_EQ(findDocData(second).stored, 0);
  nyDocManagerPtr()->closeDocument(first);
  // A document made later may get the same address; it starts afresh.
  EXPECT_EQ(findDocData(first).stored, 0);
}

}  // namespace
