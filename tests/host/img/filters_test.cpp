/*
 * Checks the filters that convert rows from one pixel model to another, along with the host
 * palette, the image type and the image services beneath them. A filter takes over a row source
 * and is itself a row source, so results are pulled with nextRow until it returns null. Flat
 * images make the expected output computable by hand, while the rendered-looking image tests
 * averages on varied pixels. Diffusion is judged by mean brightness or colour, since single pixels
 * are expected to differ from the source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "host/testkit/test_images.h"
#include "hostapi/img/image_services.h"
#include "hostapi/img/korb_palette.h"
#include "hostapi/img/rivo_filters.h"

namespace {

// An RGB 32 image of one colour.
std::unique_ptr<Rivo::Image> flatImage(int width, int height, std::uint8_t r, std::uint8_t g,
                                       std::uint8_t b) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  auto pixels = std::make_unique<std::uint8_t[]>(stride * height);
  for (std::size_t i = 0; i < stride * height; i += 4) {
    pixels[i] = b;
    pixels[i + 1] = g;
    pixels[i + 2] = r;
    pixels[i + 3] = 255;
  }
  return std::make_unique<Rivo::Image>(std::move(pixels), Rivo::Size{width, height}, stride,
                                       Rivo::RgbModel(32));
}

// Fetches the palette through the same call a Windows program would use, and keeps only the three
// colour bytes of each entry.
Rivo::Palette hostPalette() {
  PALETTEENTRY entries[256];
  EXPECT_EQ(GetPaletteEntries(GetKorbPaletteHandle(), 0, 256, entries), 256u);
  Rivo::Palette palette;
  for (int i = 0; i < 256; ++i) {
    palette[i] = Rivo::Rgb{entries[i].peRed, entries[i].peGreen, entries[i].peBlue};
  }
  return palette;
}

TEST(RivoFilters, GreyIsLuminance) {
  struct Case {
    std::uint8_t r, g, b, gray;
  };
  // The usual luminance weights give 0.299 x 255 = 76.2 for pure red, 149.7 for green and 29.1 for
  // blue. The tolerance of 1 leaves room for integer rounding. Black, white and mid gray must keep
  // their level.
  for (const Case c : {Case{255, 0, 0, 77}, Case{0, 255, 0, 149}, Case{0, 0, 255, 29},
                       Case{255, 255, 255, 255}, Case{0, 0, 0, 0}, Case{128, 128, 128, 128}}) {
    const auto image = flatImage(3, 1, c.r, c.g, c.b);
    auto rows = RivoFilters::ConvertToGray(image->rowSource());
    ASSERT_EQ(rows->dataModel().bitsPerPixel(), 8);
    const std::uint8_t* row = rows->nextRow();
    EXPECT_NEAR(row[0], c.gray, 1) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    // The image has one row, so the second call has to report the end with null.
    EXPECT_EQ(rows->nextRow(), nullptr);
  }
}

TEST(RivoFilters, BitonalDiffusionKeepsTheMeanBrightness) {
  for (int level : {0, 20, 64, 128, 200, 255}) {
    const auto image = flatImage(64, 64, level, level, level);
    auto rows = RivoFilters::DiffuseGrayToBitonal(image->rowSource());
    ASSERT_EQ(rows->dataModel().bitsPerPixel(), 1);
    int white = 0;
    while (const std::uint8_t* row = rows->nextRow()) {
      for (int x = 0; x < 64; ++x) {
        // Eight pixels share a byte with the leftmost in the highest bit, and a set bit is white.
        // Pixel 10, for example, is bit 5 of byte 1.
        white += (row[x / 8] >> (7 - x % 8)) & 1;
      }
    }
    // Of 4096 pixels, level 64 should turn about 1028 white. The tolerance of 0.02 allows about 82
    // pixels either way.
    EXPECT_NEAR(white / 4096.0, level / 255.0, 0.02) << level;
  }
}

// A colour that is in the palette leaves no error to pass on, so every pixel of a flat image must
// come out exact.
TEST(RivoFilters, PaletteDiffusionHitsPaletteColoursExactly) {
  const Rivo::Palette palette = hostPalette();
  for (int index : {0, 7, 100, 215, 216, 240, 255}) {
    const Rivo::Rgb c = palette[index];
    const auto image = flatImage(16, 4, c.red, c.green, c.blue);
    auto rows = RivoFilters::DiffuseRgbToPalette(image->rowSource(), palette);
    while (const std::uint8_t* row = rows->nextRow()) {
      for (int x = 0; x < 16; ++x) {
        // Compares colours rather than indices, so a second palette entry with the same colour
        // would also pass.
        ASSERT_EQ(palette[row[x]], c) << index;
      }
    }
  }
}

TEST(RivoFilters, PaletteDiffusionKeepsTheMeanColour) {
  const Rivo::Palette palette = hostPalette();
  const auto image = Korb::Testkit::makeRenderedLookingImage(120, 80);
  auto rows = RivoFilters::DiffuseRgbToPalette(image->rowSource(), palette);
  double source[3] = {0, 0, 0}, reduced[3] = {0, 0, 0};
  // Reduced and original rows are walked in step, which relies on the filter giving them from the
  // top, one for one.
  for (int y = 0; y < 80; ++y) {
    const std::uint8_t* row = rows->nextRow();
    const std::uint8_t* original = image->row(y);
    for (int x = 0; x < 120; ++x) {
      const Rivo::Rgb c = palette[row[x]];
      reduced[0] += c.red;
      reduced[1] += c.green;
      reduced[2] += c.blue;
      // The source stores blue first, so red is at offset 2; both sums are kept in the order red,
      // green, blue.
      source[0] += original[4 * x + 2];
      source[1] += original[4 * x + 1];
      source[2] += original[4 * x];
    }
  }
  for (int channel = 0; channel < 3; ++channel) {
    // 9600 is 120 x 80, the pixel count, so the means may differ by at most 1.5 levels of 255.
    EXPECT_NEAR(reduced[channel] / 9600, source[channel] / 9600, 1.5) << channel;
  }
}

TEST(RivoFilters, PromotionPacksAndWidens) {
  const auto image = flatImage(2, 2, 0xFF, 0x80, 0x08);
  auto rgb16 = RivoFilters::PromoteDataModel(image->rowSource(), Rivo::RgbModel(16));
  const std::uint8_t* row = rgb16->nextRow();
  // Each channel keeps its top five bits: 0xFF becomes 31, 0x80 becomes 16 and 0x08 becomes 1. Red
  // goes highest, giving 0x7E01, stored low byte first.
  EXPECT_EQ(row[0] | (row[1] << 8), (31 << 10) | (16 << 5) | 1);
  auto rgb24 = RivoFilters::PromoteDataModel(image->rowSource(), Rivo::RgbModel(24));
  row = rgb24->nextRow();
  EXPECT_EQ(std::vector<int>(row, row + 3), (std::vector<int>{0x08, 0x80, 0xFF}));
  const auto gray = Korb::Testkit::makeImageOfModel(Rivo::DataModel::gray8(), 2, 2);
  // Gray is repeated into the colour channels and the fourth byte is filled with 255.
  auto rgb32 = RivoFilters::PromoteDataModel(gray->rowSource(), Rivo::RgbModel(32));
  row = rgb32->nextRow();
  EXPECT_EQ(row[0], gray->row(0)[0]);
  EXPECT_EQ(row[2], gray->row(0)[0]);
  EXPECT_EQ(row[3], 255);
  // This target is not supported, and the filter says so with null instead of a row source.
  EXPECT_EQ(RivoFilters::PromoteDataModel(image->rowSource(), Rivo::RgbModel(8)), nullptr);
}

TEST(RivoFilters, ASourceInTheAskedModelIsHandedBack) {
  const auto image = flatImage(2, 2, 1, 2, 3);
  auto rows = image->rowSource();
  // The address has to be taken before the move empties rows. It is only compared, never followed.
  Rivo::RowSource* original = rows.get();
  EXPECT_EQ(RivoFilters::PromoteDataModel(std::move(rows), Rivo::RgbModel(32)).get(), original);
}

// A filter has to pass on both the order of the rows and the flag that tells it. Reversing the
// bottom-up result must give the top-down one.
TEST(RivoFilters, BottomUpRowsStayBottomUpThroughFilters) {
  const auto image = Korb::Testkit::makeRenderedLookingImage(8, 5);
  auto rows = RivoFilters::ConvertToGray(image->bottomUpRowSource());
  EXPECT_TRUE(rows->bottomUp());
  auto top = RivoFilters::ConvertToGray(image->rowSource());
  std::vector<std::vector<std::uint8_t>> fromTop, fromBottom;
  while (const std::uint8_t* row = top->nextRow()) {
    // Gray has one byte per pixel, so 8 bytes are a whole row. They are copied before the next row
    // is fetched, so the test does not depend on how long a row pointer stays good.
    fromTop.emplace_back(row, row + 8);
  }
  while (const std::uint8_t* row = rows->nextRow()) {
    fromBottom.emplace_back(row, row + 8);
  }
  std::reverse(fromBottom.begin(), fromBottom.end());
  EXPECT_EQ(fromTop, fromBottom);
}

TEST(KorbPalette, GivesItsEntriesWithinRange) {
  PALETTEENTRY entries[16];
  // Asking for 16 entries from 250 runs past the end, so only 250 to 255 are given and entries[5]
  // is the last of the palette.
  EXPECT_EQ(GetPaletteEntries(GetKorbPaletteHandle(), 250, 16, entries), 6u);
  EXPECT_EQ(entries[5].peRed, 255);
  EXPECT_EQ(GetPaletteEntries(GetKorbPaletteHandle(), 256, 1, entries), 0u);
  EXPECT_EQ(GetPaletteEntries(nullptr, 0, 1, entries), 0u);
}

// The final case is sound: 4 pixels of 4 bytes need a stride of 16, and 4 rows need 64 bytes. Each
// earlier one spoils a single part: the buffer, the width, a stride of 8 that is too short for a
// row, and the bit depth.
TEST(RivoImage, ValidityNeedsSizeBufferAndRows) {
  EXPECT_FALSE(Rivo::Image(nullptr, {4, 4}, 16, Rivo::RgbModel(32)).isValid());
  EXPECT_FALSE(Rivo::Image(std::make_unique<std::uint8_t[]>(64), {0, 4}, 16, Rivo::RgbModel(32)).isValid());
  EXPECT_FALSE(Rivo::Image(std::make_unique<std::uint8_t[]>(64), {4, 4}, 8, Rivo::RgbModel(32)).isValid());
  EXPECT_FALSE(Rivo::Image(std::make_unique<std::uint8_t[]>(64), {4, 4}, 16, Rivo::RgbModel(12)).isValid());
  EXPECT_TRUE(Rivo::Image(std::make_unique<std::uint8_t[]>(64), {4, 4}, 16, Rivo::RgbModel(32)).isValid());
}

TEST(ImageServices, AZeroedImageOfTheirOwnReadsZeroUntilWritten) {
  RyIntImgServices& services = *getImageServices();
  // Covers a single pixel, a screen-sized image and a tall one whose rows are just 12 bytes.
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{1280, 720}, std::pair{3, 5000}}) {
    auto image = services.createZeroedImage(width, height, true);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->isValid());
    EXPECT_EQ(image->stride(), std::size_t(width) * 4);
    EXPECT_TRUE(image->dataModel().sameLayout(Rivo::RgbModel(32)));
    EXPECT_TRUE(image->alphaIsTransparency());
    std::size_t nonZero = 0;
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row = image->row(y);
      nonZero +=
          std::size_t(std::count_if(row, row + image->stride(), [](std::uint8_t b) { return b != 0; }));
    }
    EXPECT_EQ(nonZero, 0u) << width << " x " << height;
    // Writes to the far end of the buffer before giving it back. Should released memory be used
    // again, a later image must still read as zero.
    image->row(height - 1)[width * 4 - 1] = 7;  // the last byte is the image's own to write
    getImageServices2()->releaseImage(std::move(image));
  }
  // A width of zero and a negative height are answered with null, not with an image that is
  // invalid.
  EXPECT_EQ(services.createZeroedImage(0, 4, false), nullptr);
  EXPECT_EQ(services.createZeroedImage(4, -1, false), nullptr);
}

}  // namespace
