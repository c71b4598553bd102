// Radiance RGBE pictures: values come back within the format's step whatever the width (run-length
// rows and flat ones), the flat form of other writers reads, and what is no such picture is refused
// with a reason and leaves the image empty.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "host/img/rgbe_file.h"
#include "host/testkit/temp_folder.h"

namespace {

using Korb::Img::HdrImage;

// Bright, dark, grey runs and a jump in every row, so runs and literal stretches both occur.
HdrImage sample(int width, int height) {
  HdrImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The left half is one constant run. In the right half the exponent goes from -3 to 5, so
      // levels lie between 0.001 and 100000: at width 8, row 0, x 4 gives 10 and x 7 gives 10000.
      // At width 1 the half is 0 columns wide, so the only pixel takes the power branch.
      const float level = x < width / 2 ? 0.25f : float(std::pow(10.0, (x + y) % 9 - 3));
      // Blue jumps to 3000 in every fifth column, which breaks its runs while red and green go on
      // with theirs.
      image.rgb.insert(image.rgb.end(), {level, level * 0.5f, x % 5 == 0 ? 3000.0f : level * 2});
    }
  }
  return image;
}

// The sizes are asserted first because the loop indexes both pictures with one counter. A failed
// ASSERT leaves only this helper, not the test that called it.
void expectClose(const HdrImage& read, const HdrImage& written) {
  ASSERT_EQ(read.width, written.width);
  ASSERT_EQ(read.height, written.height);
  ASSERT_EQ(read.rgb.size(), written.rgb.size());
  for (size_t i = 0; i < read.rgb.size(); i += 3) {
    // The three channels share the exponent of the largest, so the error allowed to a small
    // channel depends on its brightest neighbour. For 0.25, 0.125, 3000 it is 3000 / 128, about
    // 23.4, and red may well come back as 0.
    const float largest = std::max({written.rgb[i], written.rgb[i + 1], written.rgb[i + 2]});
    for (size_t c = 0; c < 3; ++c) {
      // One step of the shared 8-bit mantissa of the pixel's largest channel.
      EXPECT_NEAR(read.rgb[i + c], written.rgb[i + c], largest / 128) << "value " << i + c;
    }
  }
}

TEST(Rgbe, APictureComesBackWithinOneStepWhateverItsWidth) {
  // The format has run-length rows only from 8 pixels on, so 1 and 7 must be flat and 8 is the
  // narrowest that may have runs. At 300 the constant left half is 150 pixels long, more than the
  // 127 one run can hold, so it has to be split.
  for (const int width : {1, 7, 8, 130, 300}) {
    SCOPED_TRACE(width);
    const HdrImage written = sample(width, 3);
    HdrImage read;
    std::string error;
    ASSERT_TRUE(Korb::Img::decodeRgbe(Korb::Img::encodeRgbe(written), read, error)) << error;
    expectClose(read, written);
  }
}

TEST(Rgbe, RunLengthRowsAreSmallerThanFlatOnes) {
  HdrImage flat;
  flat.width = 256;
  flat.height = 4;
  flat.rgb.assign(size_t(256) * 4 * 3, 0.5f);
  // Flat pixels would take 256 * 4 * 4 = 4096 bytes, and the whole file, header included, must
  // stay below a tenth of that, 409. One channel of a row is a single value, which three runs of
  // two bytes can hold.
  EXPECT_LT(Korb::Img::encodeRgbe(flat).size(), size_t(256) * 4 * 4 / 10);
}

TEST(Rgbe, NegativeAndNonFiniteValuesAreWrittenAsBlack) {
  HdrImage image;
  image.width = 3;
  image.height = 1;
  // One pixel has a negative red, one a NaN red, and the last is plain black. The other channels
  // are 0, so any light that comes back stems from the bad value.
  image.rgb = {-1, 0, 0, std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, 0, 0};
  HdrImage read;
  std::string error;
  ASSERT_TRUE(Korb::Img::decodeRgbe(Korb::Img::encodeRgbe(image), read, error)) << error;
  for (float value : read.rgb) EXPECT_EQ(value, 0.0f);
}

TEST(Rgbe, TheFlatFormOfAWideRowReads) {
  // A pixel of mantissas 128, 64, 32 and exponent 129 is 1.0, 0.5, 0.25 (at the middle of its step).
  std::string bytes = "#?RGBE\n# made by hand\nFORMAT=32-bit_rle_rgbe\nEXPOSURE=1.0\n\n-Y 1 +X 9\n";
  // Nine pixels are wide enough for run-length form, so the reader has to tell from the row's
  // first bytes, 128 and 64 instead of the marker 2, 2, that this row is flat.
  for (int x = 0; x < 9; ++x) bytes += std::string{char(128), char(64), char(32), char(129)};
  HdrImage read;
  std::string error;
  ASSERT_TRUE(Korb::Img::decodeRgbe(bytes, read, error)) << error;
  ASSERT_EQ(read.width, 9);
  // Exponent 129 makes one mantissa step 2 / 256, so 128 is 1.0, or 1.0039 with half a step added;
  // the tolerance of 0.01 takes both. The last pixel is read because it is right only if all
  // before it were taken at four bytes each.
  EXPECT_NEAR(read.pixel(8, 0)[0], 1.0f, 0.01f);
  EXPECT_NEAR(read.pixel(8, 0)[1], 0.5f, 0.01f);
  EXPECT_NEAR(read.pixel(8, 0)[2], 0.25f, 0.01f);
}

TEST(Rgbe, WhatIsNoSuchPictureIsRefusedWithAReason) {
  const std::string header = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n";
  // Four bytes are one whole flat pixel, so the 1 x 1 cases that use it have all their pixel data
  // and can fail only by their header.
  const std::string pixel(4, char(100));
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // Each case breaks one thing. A 2 x 2 picture needs 16 bytes of pixels and gets 4. In the last
  // case 2, 2, 0, 8 announces a run-length row of 8 pixels, and 128 + 9 then asks for a run of 9.
  const Case cases[] = {
      {"a PNG", "\x89PNG\r\n\x1a\n", "not a Radiance RGBE picture"},
      {"another pixel format", "#?RADIANCE\nFORMAT=32-bit_rle_xyze\n\n-Y 1 +X 1\n" + pixel,
       "its pixel format is not 32-bit_rle_rgbe"},
      {"no pixel format", "#?RADIANCE\n\n-Y 1 +X 1\n" + pixel, "its header names no pixel format"},
      {"rows from the bottom", header + "+Y 1 +X 1\n" + pixel, "its size line is not"},
      {"a huge size", header + "-Y 100000 +X 100000\n", "its size is not from 1 to"},
      {"no size line", header, "it has no size line"},
      {"pixels that end early", header + "-Y 2 +X 2\n" + pixel, "its pixels end early"},
      {"a run past its row", header + "-Y 1 +X 8\n" + std::string{2, 2, 0, 8} + std::string{char(128 + 9), 1},
       "its pixels end early or break their rows at row 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HdrImage read;
    // Set to something other than 0, so that the check below sees the decoder empty the image.
    read.width = 5;
    std::string error;
    EXPECT_FALSE(Korb::Img::decodeRgbe(c.bytes, read, error));
    // The reasons are fragments to be found in the message, so its wording around them may change.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(read.width, 0);
    EXPECT_TRUE(read.rgb.empty());
  }
}

TEST(Rgbe, FilesAreWrittenAndReadBackAndAMissingOneIsNamedAsSuch) {
  Korb::Testkit::TempFolder temp;
  const HdrImage written = sample(16, 2);
  std::string error;
  ASSERT_TRUE(Korb::Img::writeRgbeFile(temp / "sky.hdr", written, error)) << error;
  HdrImage read;
  ASSERT_TRUE(Korb::Img::readRgbeFile(temp / "sky.hdr", read, error)) << error;
  expectClose(read, written);
  EXPECT_FALSE(Korb::Img::readRgbeFile(temp / "missing.hdr", read, error));
  EXPECT_EQ(error, "cannot be opened");
  // The parent folder does not exist: the write has to fail and must not leave a file there.
  EXPECT_FALSE(Korb::Img::writeRgbeFile(temp / "no-folder" / "sky.hdr", written, error));
  EXPECT_FALSE(std::filesystem::exists(temp / "no-folder" / "sky.hdr"));
}

}  // namespace
