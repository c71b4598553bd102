// The host's image readers, by content: a picture comes back pixel for pixel; a file that is no
// image, a cut-off one or a missing one is refused with a reason and leaves the image empty.
#include <gtest/gtest.h>

#include <fstream>

#include "host/img/image_readers.h"
#include "host/img/rgba_png_file.h"
#include "host/testkit/image_file_reader.h"
#include "host/testkit/temp_folder.h"

namespace {

// The bytes run row by row, four to a pixel, and each channel follows x and y in its own way, so
// swapped channels, swapped axes or a flipped picture would change them. Pixel (2, 1) is 40, 30,
// 3, 253. From x 13 or y 9 on the products pass 255 and wrap: x 15 gives 300, stored as 44.
std::vector<std::uint8_t> gradient(int width, int height) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgba.insert(rgba.end(),
                  {std::uint8_t(x * 20), std::uint8_t(y * 30), std::uint8_t(x + y), std::uint8_t(255 - x)});
    }
  }
  return rgba;
}

TEST(ImgReaders, APngComesBackPixelForPixelWhateverItsName) {
  Korb::Testkit::TempFolder temp;
  const std::vector<std::uint8_t> pixels = gradient(7, 5);
  std::string error;
  // PNG bytes under a .jpg name: a reader that chose its decoder by the extension would fail on
  // them.
  ASSERT_TRUE(Korb::Img::writeRgbaPngFile(temp / "picture.jpg", 7, 5, pixels, error)) << error;
  Korb::Img::DecodedImage image;
  ASSERT_TRUE(Korb::Img::readImageByContent(temp / "picture.jpg", image, error)) << error;
  EXPECT_EQ(image.width, 7);
  EXPECT_EQ(image.height, 5);
  EXPECT_EQ(image.rgba, pixels);
  EXPECT_TRUE(image.hasAlpha);
}

TEST(ImgReaders, WhatIsNoReadablePictureIsRefusedWithAReason) {
  Korb::Testkit::TempFolder temp;
  std::string error;
  ASSERT_TRUE(Korb::Img::writeRgbaPngFile(temp / "whole.png", 16, 16, gradient(16, 16), error));
  const std::vector<std::uint8_t> whole = Korb::Testkit::readFileBytes(temp / "whole.png");
  // Sixty bytes keep the PNG signature and the header chunk (33 bytes together) and cut what
  // follows, so the file is still recognised as a PNG and the reason names that format.
  std::ofstream(temp / "cut.png", std::ios::binary).write(reinterpret_cast<const char*>(whole.data()), 60);
  Korb::Testkit::writeTextFile(temp / "text.png", "just some words");
  Korb::Testkit::writeTextFile(temp / "empty.tif", "");
  // The length is given because the text holds a NUL: four signature bytes and seven of garbage
  // make 11.
  std::ofstream(temp / "fake.tif", std::ios::binary).write("II*\0garbage", 11);
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"cut.png", "not a readable PNG image"},
      {"text.png", "not a PNG, JPEG, TIFF, BMP, GIF, TGA or PCX image"},
      {"empty.tif", "not a PNG, JPEG, TIFF, BMP, GIF, TGA or PCX image"},
      {"fake.tif", "not a readable TIFF image"},
      {"missing.png", "cannot open the file"},
  };
  for (const auto& c : cases) {
    Korb::Img::DecodedImage image;
    // A width left over from before shows whether a refusal really resets the image.
    image.width = 3;
    // Without this, the reason of the case before could pass for this one's.
    error.clear();
    EXPECT_FALSE(Korb::Img::readImageByContent(temp / c.file, image, error)) << c.file;
    EXPECT_EQ(error, c.reason) << c.file;
    EXPECT_EQ(image.width, 0) << c.file;
    EXPECT_TRUE(image.rgba.empty()) << c.file;
  }
}

}  // namespace
