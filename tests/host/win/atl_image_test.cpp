// ATL's CImage stand-in: stretching with the context's mode, and what it takes.
#include "hostapi/win/atl_image.h"

#include <gtest/gtest.h>

#include "hostapi/win/gdi_object.h"

namespace {

// A 256-pixel image of one-pixel columns, black and white in turn.
void stripes(ATL::CImage& image) {
  ASSERT_TRUE(image.Create(256, 256, 32));
  BITMAP described;
  // The image converts to its bitmap handle here, and bmBits points at the image's own pixels, so
  // the writes below change the image itself.
  GetObject(image, sizeof described, &described);
  auto* pixels = static_cast<std::uint8_t*>(described.bmBits);
  for (int y = 0; y < 256; ++y) {
    // A pixel takes four bytes and a row 256 pixels without padding; only the first three bytes
    // are set, the fourth stays as Create left it.
    for (int x = 0; x < 256; ++x) std::fill_n(pixels + (y * 256 + x) * 4, 3, x % 2 == 0 ? 0 : 255);
  }
}

std::uint8_t redAt(const ATL::CImage& image, int x, int y) {
  BITMAP described;
  GetObject(image, sizeof described, &described);
  // Red is the third byte of a pixel, after blue and green. In an image 32 wide, x = 3 and y = 7
  // give (7 * 32 + 3) * 4 + 2 = 910.
  return static_cast<const std::uint8_t*>(described.bmBits)[(y * image.GetWidth() + x) * 4 + 2];
}

struct StretchCase {
  const char* name;
  int mode;
  int low;
  int high;
};

class ImageStretch : public testing::TestWithParam<StretchCase> {};

// Each target pixel covers 256 / 32 = 8 source columns, four black and four white. Their mean is 4
// * 255 / 8 = 127.5, so either rounding passes, while taking a single column must land on an even,
// black one.
TEST_P(ImageStretch, HalftoneAveragesWhatEachPixelCoversOtherModesTakeTheNearest) {
  ATL::CImage source;
  stripes(source);
  ATL::CImage target;
  ASSERT_TRUE(target.Create(32, 32, 32));
  HDC dc = target.GetDC();
  SetStretchBltMode(dc, GetParam().mode);
  EXPECT_EQ(GetStretchBltMode(dc), GetParam().mode);
  ASSERT_TRUE(source.StretchBlt(dc, 0, 0, 32, 32, 0, 0, 256, 256, 0x00CC0020));
  target.ReleaseDC();
  for (int x = 0; x < 32; ++x) {
    EXPECT_GE(redAt(target, x, 7), GetParam().low);
    EXPECT_LE(redAt(target, x, 7), GetParam().high);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ImageStretch,
                         testing::Values(StretchCase{"Halftone", HALFTONE, 127, 128},
                                         StretchCase{"ColorOnColor", COLORONCOLOR, 0, 0}),
                         [](const testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

TEST(AtlImage, OnlyImagesOf32BitsAndContextsItHandedOutAreTaken) {
  ATL::CImage image;
  EXPECT_FALSE(image.Create(4, 4, 24));
  EXPECT_FALSE(image.Create(0, 4, 32));
  ASSERT_TRUE(image.Create(4, 4, 32));
  // An image that already holds a bitmap refuses a second Create.
  EXPECT_FALSE(image.Create(4, 4, 32));
  EXPECT_EQ(SetStretchBltMode(nullptr, HALFTONE), 0);
  EXPECT_FALSE(image.StretchBlt(nullptr, 0, 0, 4, 4, 0, 0, 4, 4, 0x00CC0020));
  ATL::CImage target;
  ASSERT_TRUE(target.Create(4, 4, 32));
  HDC dc = target.GetDC();
  // The source rectangle is 5 wide in an image of 4, so it reaches outside.
  EXPECT_FALSE(image.StretchBlt(dc, 0, 0, 4, 4, 0, 0, 5, 4, 0x00CC0020));
  EXPECT_FALSE(image.StretchBlt(dc, 0, 0, 4, 4, 0, 0, 4, 4, 0x00EE0086));
  // The context is still out when its image goes, which leaves the handle stale; the call after it
  // is otherwise a valid one.
  target.Destroy();
  EXPECT_FALSE(image.StretchBlt(dc, 0, 0, 4, 4, 0, 0, 4, 4, 0x00CC0020));
}

}  // namespace
