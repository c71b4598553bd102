// Files of each format as players read them back: size, rate, duration, frame count, an upright
// picture in the right colours; and the MPEG-1 rate mapping for rates MPEG-1 does not allow.
#include <cmath>

#include "host/testkit/case_printer.h"
#include "hostapi/win/file_system.h"
#include "tests/host/videodll/video_test_support.h"

namespace {

using namespace VideoTest;

struct FormatCase {
  const char* name;
  int format;
  const char* container;  // as ffprobe names it
  const char* codec;
  int framesPerSecond;
  int width;
  int height;
  int frames;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.codec, c.framesPerSecond, c.frames);
}

class VideoFormats : public testing::TestWithParam<FormatCase> {
 protected:
  VideoLibrary library_;
  ScratchFolder folder_;
};

TEST_P(VideoFormats, FileHasTheSizeRateDurationAndFramesAsked) {
  const FormatCase& c = GetParam();
  const std::filesystem::path file = folder_.path() / (std::string("clip.") + c.name);
  const Recording recording{c.format, c.framesPerSecond, c.width, c.height, Korb::hostPath(file)};
  Generator generator = library_.makeGenerator();
  ASSERT_NE(generator, nullptr);
  configure(*generator, recording, c.frames);
  ASSERT_EQ(addFrames(*generator, recording, c.frames), kVideoFrameAccepted);
  generator.reset();

  const Probe probed = probe(file);
  EXPECT_EQ(probed.container, c.container);
  EXPECT_EQ(probed.codec, c.codec);
  EXPECT_EQ(probed.width, c.width);
  EXPECT_EQ(probed.height, c.height);
  EXPECT_EQ(probed.frameRate, std::to_string(c.framesPerSecond) + "/1");
  EXPECT_NEAR(probed.duration, double(c.frames) / c.framesPerSecond, 0.5 / c.framesPerSecond);
  EXPECT_EQ(probed.frames, c.frames);
  // Only the finished file is left in the folder.
  EXPECT_EQ(folder_.fileNames(), std::vector<std::string>{file.filename().string()});
}

// The module hands MOV frames upside down and the others upright; every file shows red above blue.
TEST_P(VideoFormats, PictureIsUprightInItsColours) {
  const FormatCase& c = GetParam();
  const std::filesystem::path file = folder_.path() / (std::string("colours.") + c.name);
  const Recording recording{c.format, c.framesPerSecond, c.width, c.height, Korb::hostPath(file)};
  Generator generator = library_.makeGenerator();
  ASSERT_NE(generator, nullptr);
  configure(*generator, recording, 3);
  const bool handedUpsideDown = c.format == kVideoFormatMov;
  ASSERT_EQ(
      addFrames(*generator, recording, 3, handedUpsideDown ? kBlue : kRed, handedUpsideDown ? kRed : kBlue),
      kVideoFrameAccepted);
  generator.reset();

  const std::vector<std::uint8_t> rgb = firstFrameRgb(file);
  ASSERT_EQ(rgb.size(), size_t(c.width) * c.height * 3);
  auto pixel = [&](int x, int y) { return &rgb[(size_t(y) * c.width + x) * 3]; };
  const std::uint8_t* top = pixel(c.width / 2, c.height / 8);
  const std::uint8_t* bottom = pixel(c.width / 2, c.height * 7 / 8);
  EXPECT_GT(top[0], 200);
  EXPECT_LT(top[2], 60);
  EXPECT_LT(bottom[0], 60);
  EXPECT_GT(bottom[2], 200);
}

// A bitmap stored top line first gives the same picture as one stored bottom line first.
TEST(VideoBitmaps, TopDownBitmapsShowTheSamePicture) {
  VideoLibrary library;
  ScratchFolder folder;
  const std::filesystem::path file = folder.path() / "top-down.avi";
  const Recording recording{kVideoFormatAvi, 25, 160, 120, Korb::hostPath(file)};
  Generator generator = library.makeGenerator();
  ASSERT_NE(generator, nullptr);
  configure(*generator, recording, 2);
  for (int i = 0; i < 2; ++i) {
    HBITMAP bitmap = makeFrame(recording.width, recording.height, i, kRed, kBlue, false);
    ASSERT_EQ(generator->AddFrame(bitmap), kVideoFrameAccepted);
    DeleteObject(bitmap);
  }
  generator.reset();
  const std::vector<std::uint8_t> rgb = firstFrameRgb(file);
  ASSERT_EQ(rgb.size(), size_t(recording.width) * recording.height * 3);
  const std::uint8_t* top = &rgb[(size_t(recording.height / 8) * recording.width) * 3];
  const std::uint8_t* bottom = &rgb[(size_t(recording.height * 7 / 8) * recording.width) * 3];
  EXPECT_GT(top[0], 200);
  EXPECT_GT(bottom[2], 200);
}

INSTANTIATE_TEST_SUITE_P(
    EachFormat, VideoFormats,
    testing::Values(FormatCase{"avi", kVideoFormatAvi, "avi", "mpeg4", 30, 320, 240, 15},
                    FormatCase{"wmv", kVideoFormatWmv, "asf", "wmv2", 25, 160, 120, 10},
                    FormatCase{"mpg", kVideoFormatMpg, "mpeg", "mpeg1video", 24, 320, 240, 24},
                    FormatCase{"mov", kVideoFormatMov, "mov,mp4,m4a,3gp,3g2,mj2", "h264", 30, 320, 240, 15}),
    Korb::Testkit::CaseName{});

struct MpegRateCase {
  int framesPerSecond;
  int frames;
  int fileRate;  // the MPEG-1 rate the file is written at
};

void PrintTo(const MpegRateCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.framesPerSecond, c.frames, c.fileRate);
}

class MpegFrameRates : public testing::TestWithParam<MpegRateCase> {};

// A rate MPEG-1 does not know plays for as long as the recording lasts, at an allowed rate, every
// recorded frame repeated for the time it stands for.
TEST_P(MpegFrameRates, PlaysForTheRecordingsDuration) {
  const MpegRateCase& c = GetParam();
  VideoLibrary library;
  ScratchFolder folder;
  const std::filesystem::path file = folder.path() / "odd.mpg";
  const Recording recording{kVideoFormatMpg, c.framesPerSecond, 160, 120, Korb::hostPath(file)};
  Generator generator = library.makeGenerator();
  ASSERT_NE(generator, nullptr);
  configure(*generator, recording, c.frames);
  ASSERT_EQ(addFrames(*generator, recording, c.frames), kVideoFrameAccepted);
  generator.reset();

  const Probe probed = probe(file);
  EXPECT_EQ(probed.frameRate, std::to_string(c.fileRate) + "/1");
  const double seconds = double(c.frames) / c.framesPerSecond;
  EXPECT_NEAR(probed.duration, seconds, 1.0 / c.fileRate + 1e-3);
  EXPECT_EQ(probed.frames, long(std::ceil(seconds * c.fileRate - 1e-9)));
}

INSTANTIATE_TEST_SUITE_P(OddRates, MpegFrameRates,
                         testing::Values(MpegRateCase{15, 30, 30}, MpegRateCase{12, 18, 24},
                                         MpegRateCase{10, 25, 30}, MpegRateCase{1, 3, 24},
                                         MpegRateCase{7, 10, 60}, MpegRateCase{59, 30, 60}),
                         [](const testing::TestParamInfo<MpegRateCase>& info) {
                           return std::to_string(info.param.framesPerSecond) + "fps";
                         });

}  // namespace
