// Recordings that do not end well leave no file under the chosen name and keep the file that was
// there; unsupported formats and unusable settings are answered clearly.
#include <fstream>
#include <iterator>

#include "host/ed/session_problems.h"
#include "host/testkit/case_printer.h"
#include "hostapi/win/file_system.h"
#include "tests/host/videodll/video_test_support.h"

namespace {

using namespace VideoTest;

// Puts a video generator through recordings that are refused, abandoned, unwritable, badly
// configured or complete, and checks what is left in a scratch folder. A fixture test starts with
// a new generator and a recording to clip.avi, hands over the settings with configure and feeds
// bitmaps through addFrames or AddFrame. It then usually resets generator_, whose deleter calls
// Delete(1), before it looks at the folder, because a finished file gets its name no later than
// that. The parameterised suite builds the same pieces locally for settings that the first frame
// must turn down.
class VideoFailures : public testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can use generator_ without
  // a null check. The file name is set here because it depends on the folder made for this test.
  void SetUp() override {
    generator_ = library_.makeGenerator();
    ASSERT_NE(generator_, nullptr);
    recording_.fileName = Korb::hostPath(target());
  }
  std::filesystem::path target() const { return folder_.path() / "clip.avi"; }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // generator starts.
  void writeOldFile() const { std::ofstream(target()) << "the previous recording"; }
  // A missing file reads as an empty string, so comparing with the old text also fails when the
  // file is gone.
  std::string targetContents() const {
    std::ifstream in(target());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Members are destroyed in reverse order: the generator runs Delete(1) while its folder still
  // exists and before FreeLibrary unloads the code it needs.
  VideoLibrary library_;
  ScratchFolder folder_;
  Recording recording_;
  Generator generator_;
};

// Both loops use one generator, so the second also shows that refused numbers do not stop a
// supported one from being taken afterwards.
TEST_F(VideoFailures, UnsupportedFormatNumbersAnswerFalse) {
  for (const int format : {0, 5, -1, 100}) {
    EXPECT_FALSE(generator_->SetFormat(format)) << format;
  }
  for (const int format : {kVideoFormatAvi, kVideoFormatWmv, kVideoFormatMpg, kVideoFormatMov}) {
    EXPECT_TRUE(generator_->SetFormat(format)) << format;
  }
}

// An unsupported number does not replace the format chosen before it.
TEST_F(VideoFailures, UnsupportedFormatKeepsTheChosenOne) {
  // The recording's default format is AVI, which is what the probe must still find after 9 has
  // been refused.
  configure(*generator_, recording_, 2);
  EXPECT_FALSE(generator_->SetFormat(9));
  ASSERT_EQ(addFrames(*generator_, recording_, 2), kVideoFrameAccepted);
  generator_.reset();
  EXPECT_EQ(probe(target()).container, "avi");
}

TEST_F(VideoFailures, WrongSizeFrameIsRefusedAndStopsTheRecording) {
  // The problem list is one shared instance. It is cleared first so that earlier problems do not
  // count here, and again at the end so that this one does not reach later tests.
  Korb::SessionProblems::instance().clear();
  writeOldFile();
  configure(*generator_, recording_, 3);
  ASSERT_EQ(addFrames(*generator_, recording_, 1), kVideoFrameAccepted);
  // 320 x 120 against the configured 160 x 120: the height fits, so the width alone causes the
  // refusal.
  HBITMAP wrongSize = makeFrame(recording_.width * 2, recording_.height, 1);
  EXPECT_EQ(generator_->AddFrame(wrongSize), kVideoFrameRefused);
  DeleteObject(wrongSize);
  // Nothing more is taken after the refusal.
  EXPECT_EQ(addFrames(*generator_, recording_, 1), kVideoFrameAfterStop);
  generator_.reset();
  EXPECT_EQ(targetContents(), "the previous recording");
  // One name in the folder means that the frame accepted before the refusal left no partial file
  // beside the old one.
  EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"clip.avi"});
  // korb's exit status hears of it.
  EXPECT_EQ(Korb::SessionProblems::instance().exitStatus(),
            static_cast<int>(Korb::Problem::kOutputNotWritten));
  Korb::SessionProblems::instance().clear();
}

// The bitmap is 118 lines high instead of 120. That is still an even height, so it is the mismatch
// with the configured size that is tested, not an odd size.
TEST_F(VideoFailures, RefusedFirstFrameLeavesNoFile) {
  configure(*generator_, recording_, 3);
  HBITMAP small = makeFrame(recording_.width, recording_.height - 2, 0);
  EXPECT_EQ(generator_->AddFrame(small), kVideoFrameRefused);
  DeleteObject(small);
  generator_.reset();
  EXPECT_TRUE(folder_.fileNames().empty());
}

TEST_F(VideoFailures, HandleThatIsNoBitmapIsRefused) {
  configure(*generator_, recording_, 2);
  HBITMAP deleted = makeFrame(recording_.width, recording_.height, 0);
  DeleteObject(deleted);
  // The first bad handle stops the recording. The null handle after it is therefore answered as a
  // frame after the stop, not as a second refusal.
  EXPECT_EQ(generator_->AddFrame(deleted), kVideoFrameRefused);
  EXPECT_EQ(generator_->AddFrame(nullptr), kVideoFrameAfterStop);
  generator_.reset();
  EXPECT_TRUE(folder_.fileNames().empty());
}

TEST_F(VideoFailures, DeviceBitmapOfTheSizeIsTaken) {
  configure(*generator_, recording_, 2);
  // CreateBitmap reads 160 * 120 = 19200 pixels of 32 bits from this array. The result is a device
  // bitmap, unlike the DIB sections that makeFrame hands out.
  std::vector<Rgba> pixels(size_t(recording_.width) * recording_.height, kRed);
  for (int i = 0; i < 2; ++i) {
    HBITMAP bitmap = CreateBitmap(recording_.width, recording_.height, 1, 32, pixels.data());
    EXPECT_EQ(generator_->AddFrame(bitmap), kVideoFrameAccepted);
    // The bitmap goes away straight after AddFrame, so the generator cannot count on the handle
    // once the call has returned.
    DeleteObject(bitmap);
  }
  generator_.reset();
  EXPECT_EQ(probe(target()).frames, 2);
}

TEST_F(VideoFailures, AbandonedRecordingLeavesThePreviousFile) {
  writeOldFile();
  configure(*generator_, recording_, 5);
  ASSERT_EQ(addFrames(*generator_, recording_, 2), kVideoFrameAccepted);
  // Two of five frames are in when the caller gives up. The generator stays alive, answers later
  // frames as after a stop, and must not put the partial video in place when it is deleted.
  generator_->AbandonRecording();
  EXPECT_EQ(addFrames(*generator_, recording_, 1), kVideoFrameAfterStop);
  generator_.reset();
  EXPECT_EQ(targetContents(), "the previous recording");
  EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"clip.avi"});
}

// A complete recording replaces the file that had the name.
TEST_F(VideoFailures, CompleteRecordingReplacesThePreviousFile) {
  writeOldFile();
  configure(*generator_, recording_, 2);
  ASSERT_EQ(addFrames(*generator_, recording_, 2), kVideoFrameAccepted);
  generator_.reset();
  EXPECT_EQ(probe(target()).frames, 2);
  EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"clip.avi"});
}

// Until the recording is complete its frames are in a file of no name, which a killed process
// cannot leave behind.
TEST_F(VideoFailures, RecordingInProgressHasNoNameInTheFolder) {
  configure(*generator_, recording_, 4);
  ASSERT_EQ(addFrames(*generator_, recording_, 2), kVideoFrameAccepted);
  EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{});
  // addFrames counts from 0 again, so these two pictures repeat the first two; what matters is
  // that the total reaches the four configured.
  ASSERT_EQ(addFrames(*generator_, recording_, 2), kVideoFrameAccepted);
  generator_.reset();
  EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"clip.avi"});
}

// A name that is a link keeps the link; the video goes to the file it leads to.
TEST_F(VideoFailures, ARecordingToALinkKeepsTheLink) {
  std::ofstream(folder_.path() / "real.avi") << "the previous recording";
  // The link's target is relative, so it is resolved from the link's own folder and not from the
  // working directory.
  std::filesystem::create_symlink("real.avi", target());
  configure(*generator_, recording_, 2);
  ASSERT_EQ(addFrames(*generator_, recording_, 2), kVideoFrameAccepted);
  generator_.reset();
  // symlink_status looks at the link itself; status would follow it and report a regular file.
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(target())));
  EXPECT_EQ(probe(folder_.path() / "real.avi").frames, 2);
  EXPECT_EQ(folder_.fileNames(), (std::vector<std::string>{"clip.avi", "real.avi"}));
}

// Delete without bit 0 finishes the file and keeps the generator, which takes no more frames.
TEST_F(VideoFailures, DeleteWithoutFreeFinishesTheFile) {
  configure(*generator_, recording_, 2);
  ASSERT_EQ(addFrames(*generator_, recording_, 2), kVideoFrameAccepted);
  // The generator must survive this call, because generator_ still owns it and calls Delete(1) on
  // it when the test ends.
  generator_->Delete(0);
  EXPECT_EQ(probe(target()).frames, 2);
  EXPECT_EQ(addFrames(*generator_, recording_, 1), kVideoFrameAfterStop);
}

// The file is read back through the original path, not through the converted host name, so a
// character lost in conversion shows up as an unreadable file.
TEST_F(VideoFailures, NonAsciiFileName) {
  const std::filesystem::path file =
      folder_.path() / std::filesystem::path(u8"Gr\u00fc\u00dfe \u65e5\u672c.avi");
  recording_.fileName = Korb::hostPath(file);
  configure(*generator_, recording_, 2);
  ASSERT_EQ(addFrames(*generator_, recording_, 2), kVideoFrameAccepted);
  generator_.reset();
  EXPECT_EQ(probe(file).frames, 2);
}

TEST_F(VideoFailures, GeneratorDeletedWithoutFramesWritesNothing) {
  configure(*generator_, recording_, 5);
  generator_.reset();
  EXPECT_TRUE(folder_.fileNames().empty());
}

// One set of settings to hand over; without withFileName the recording gets an empty name.
struct SettingsCase {
  const char* name;
  int format;
  int framesPerSecond;
  int width;
  int height;
  bool withFileName;
};

// GoogleTest finds this overload by the argument's namespace and uses it to show the parameter;
// otherwise it would print the raw bytes.
void PrintTo(const SettingsCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.format, c.framesPerSecond, c.width, c.height, c.withFileName);
}

class UnusableSettings : public testing::TestWithParam<SettingsCase> {};

// configure ignores what the setters answer, so an unusable value comes to light at the first
// AddFrame.
TEST_P(UnusableSettings, FirstFrameAnswersBadSettingsAndNoFileIsMade) {
  const SettingsCase& c = GetParam();
  VideoLibrary library;
  ScratchFolder folder;
  Generator generator = library.makeGenerator();
  ASSERT_NE(generator, nullptr);
  const Recording recording{c.format, c.framesPerSecond, c.width, c.height,
                            c.withFileName ? Korb::hostPath(folder.path() / "clip.avi") : L""};
  configure(*generator, recording, 2);
  // The bitmap has the configured size even when that is odd, such as 161 x 120, so the answer
  // cannot come from a size mismatch. A size of 0 x 0 gets a 16 x 16 bitmap, since no bitmap can
  // be made without an area.
  HBITMAP bitmap = makeFrame(c.width > 0 ? c.width : 16, c.height > 0 ? c.height : 16, 0);
  EXPECT_EQ(generator->AddFrame(bitmap), kVideoFrameBadSettings);
  DeleteObject(bitmap);
  generator.reset();
  EXPECT_TRUE(folder.fileNames().empty());
}

// Each row spoils one setting and leaves the others usable, so the answer can be traced to it;
// NoSize counts width and height as one.
INSTANTIATE_TEST_SUITE_P(Each, UnusableSettings,
                         testing::Values(SettingsCase{"NoFormat", 0, 30, 160, 120, true},
                                         SettingsCase{"RateZero", 1, 0, 160, 120, true},
                                         SettingsCase{"RateAboveSixty", 3, 61, 160, 120, true},
                                         SettingsCase{"OddWidth", 1, 30, 161, 120, true},
                                         SettingsCase{"OddHeight", 4, 30, 160, 121, true},
                                         SettingsCase{"NoSize", 1, 30, 0, 0, true},
                                         SettingsCase{"NoFileName", 1, 30, 160, 120, false}),
                         Korb::Testkit::CaseName{});

TEST_F(VideoFailures, FileNameThatIsAFolderFailsToWrite) {
  recording_.fileName = Korb::hostPath(folder_.path());
  configure(*generator_, recording_, 2);
  // The write failure must be answered at the first frame, not held back until the generator is
  // deleted.
  EXPECT_EQ(addFrames(*generator_, recording_, 1), kVideoFrameWriteFailed);
  generator_.reset();
  EXPECT_TRUE(folder_.fileNames().empty());
}

TEST_F(VideoFailures, MissingFolderFailsToWrite) {
  recording_.fileName = Korb::hostPath(folder_.path() / "no such folder" / "clip.avi");
  configure(*generator_, recording_, 2);
  EXPECT_EQ(addFrames(*generator_, recording_, 1), kVideoFrameWriteFailed);
  generator_.reset();
  // An empty listing also shows that the missing folder was not created on the way.
  EXPECT_TRUE(folder_.fileNames().empty());
}

// Settings changed during a recording do not reach it.
TEST_F(VideoFailures, SettingsAfterTheFirstFrameDoNotChangeTheRecording) {
  configure(*generator_, recording_, 4);
  ASSERT_EQ(addFrames(*generator_, recording_, 2), kVideoFrameAccepted);
  // Two of four frames are already in. The file must still come out as AVI at 30 frames per second
  // with all four frames, and no other.mov may appear.
  generator_->SetFormat(kVideoFormatMov);
  generator_->SetFrameRate(10);
  generator_->SetFileName(Korb::hostPath(folder_.path() / "other.mov"));
  ASSERT_EQ(addFrames(*generator_, recording_, 2), kVideoFrameAccepted);
  generator_.reset();
  const Probe probed = probe(target());
  EXPECT_EQ(probed.container, "avi");
  EXPECT_EQ(probed.frameRate, "30/1");
  EXPECT_EQ(probed.frames, 4);
  EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{"clip.avi"});
}

}  // namespace
