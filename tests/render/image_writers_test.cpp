/*
 * Writes rendered-looking test pictures with the image writers, reads the files back through
 * independent readers and compares pixels, header fields or raw bytes. One parameterized test runs
 * each row of the format table at depths 0 to 5, another does larger PNGs that Pillow decodes too
 * if it is installed, and a fixture covers single options. The expected pixels come from
 * imagetest::expectedRgba, which reduces the same source with the same option, so image and option
 * must match those given to the writer. Each test writes into a temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "host/testkit/image_file_reader.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/test_images.h"
#include "render/image_writer.h"
#include "tests/render/image_test_support.h"

namespace {

using Korb::Testkit::ReadImage;

// At 61 pixels a one-bit row fills 7 bytes and 5 bits, and a 24-bit row takes 183 bytes, which a
// BMP pads to 184. A width such as 64 would hide mistakes in both.
constexpr int kWidth = 61;  // odd, and no multiple of 8, so that row padding and bit packing show
constexpr int kHeight = 37;

// One row of the table that drives the tests over all formats. The option is made by a function,
// so each test gets a fresh one whose depth it can change without touching the shared table.
struct Format {
  const char* extension;
  ImageWriter writer;
  CImageOption (*option)();
  bool lossless;
};

// Returning by value keeps just the CImageOption part of a default Option. That gives the makers
// of all formats one signature, so that they fit the function pointer in Format.
template <typename Option>
CImageOption optionOf() {
  return Option();
}

// The parameterized test picks its row by index from testing::Range(0, 6), so a format added here
// is tested only when that range grows with it.
const Format kFormats[] = {
    {".png", writePngImage, optionOf<CPngOption>, true},
    {".jpg", writeJpegImage, optionOf<CJpegOption>, false},
    {".tif", writeTifImage, optionOf<CTifOption>, true},
    {".bmp", writeBmpImage, optionOf<CBmpOption>, true},
    {".tga", writeTgaImage, optionOf<CTgaOption>, true},
    {".pcx", writePcxImage, optionOf<CPcxOption>, true},
};

// Formats whose 32-bit files keep the alpha channel.
bool keepsAlpha(const std::string& extension) {
  // This holds for 32-bit files alone; callers must check the depth themselves before they expect
  // alpha.
  return extension == ".png" || extension == ".tif" || extension == ".tga" || extension == ".bmp";
}

// The smallest quality a JPEG of each depth must reach. Dithered depths are full of edges that
// JPEG blurs, so their bound is lower; a swapped or shifted channel stays far below all of them.
double jpegBound(int depth) {
  // Through psnr, 30 dB allows a root mean square error of about 8 levels per channel, 22 dB about
  // 20 and 9 dB about 90.
  return depth == kDepthMonochrome ? 9.0 : depth == kDepthColor8 ? 22.0 : 30.0;
}

// The first parameter is an index into kFormats, the second a depth index.
class EveryFormatAndDepth : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(EveryFormatAndDepth, WritesAFileThatReadsBackAsTheReducedImage) {
  const Format& format = kFormats[std::get<0>(GetParam())];
  const int depth = std::get<1>(GetParam());
  Korb::Testkit::TempFolder folder;
  const auto image = Korb::Testkit::makeRenderedLookingImage(kWidth, kHeight);
  CImageOption option = format.option();
  option.depthIndex = depth;
  const std::string name = std::string("out") + format.extension;

  // The writer gets the host's form of the path, while the reader below opens the same file by its
  // native path.
  ASSERT_TRUE(format.writer(image.get(), folder.hostPath(name), &option));

  ReadImage read;
  std::string error;
  // These are assertions because the pixel comparison makes sense only for a file that was read
  // and has the right size.
  ASSERT_TRUE(Korb::Testkit::readImageFile(folder / name, read, error)) << error;
  ASSERT_EQ(read.width, kWidth);
  ASSERT_EQ(read.height, kHeight);
  std::vector<std::uint8_t> expected = imagetest::expectedRgba(*image, option);
  const bool alphaKept = depth == kDepthRgb32 && keepsAlpha(format.extension);
  // expectedRgba copies the fourth byte of a 32-bit pixel, but a format without alpha reads back
  // opaque. Each fourth byte, from index 3 on, is therefore set to 255 before comparing.
  if (!alphaKept) {
    for (std::size_t i = 3; i < expected.size(); i += 4) {
      expected[i] = 255;
    }
  }
  // Lossless formats must match byte for byte, alpha included. For JPEG only the colour channels
  // count, as psnr skips each fourth byte.
  if (format.lossless) {
    EXPECT_EQ(read.rgba, expected);
  } else {
    EXPECT_GE(imagetest::psnr(read.rgba, expected), jpegBound(depth));
  }
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

INSTANTIATE_TEST_SUITE_P(Writers, EveryFormatAndDepth,
                         testing::Combine(testing::Range(0, 6), testing::Range(0, 6)),
                         [](const testing::TestParamInfo<std::tuple<int, int>>& info) {
                           // Adding 1 skips the dot, which a test name may not contain: format 0
                           // at depth 3 becomes "png_depth3".
                           return std::string(kFormats[std::get<0>(info.param)].extension + 1) + "_depth" +
                                  std::to_string(std::get<1>(info.param));
                         });

// Pillow's reading of an image file as red, green, blue, alpha bytes; none when no python3 here has
// Pillow.
std::optional<std::vector<std::uint8_t>> readWithPillow(const std::filesystem::path& file,
                                                        const std::filesystem::path& raw) {
  // The script uses single quotes only, because the shell command below wraps it in double quotes.
  const char* const script =
      "import sys; from PIL import Image; open(sys.argv[2], "
      "'wb').write(Image.open(sys.argv[1]).convert('RGBA').tobytes())";
  // Tries the python3 on the path first and then the system's, since Pillow may be installed for
  // just one of them. The import alone decides which one is used.
  for (const std::string python : {"python3", "/usr/bin/python3"}) {
    if (std::system((python + " -c 'import PIL' 2>/dev/null").c_str()) != 0) {
      continue;
    }
    const std::string command =
        python + " -c \"" + script + "\" '" + file.string() + "' '" + raw.string() + "'";
    if (std::system(command.c_str()) != 0) {
      // An empty result is not the same as none: Pillow is there but could not read the file, so
      // the comparison fails instead of the test being skipped.
      return std::vector<std::uint8_t>{};
    }
    std::ifstream in(raw, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return std::nullopt;
}

// Large enough that the rows are compressed in many blocks on several threads.
class LargePng : public testing::TestWithParam<int> {};

// Checks the same file with two decoders, so that a mistake shared by the writer and the libpng
// reader can still show.
TEST_P(LargePng, ReadsBackExactlyWithLibpngAndPillow) {
  const int depth = GetParam();
  Korb::Testkit::TempFolder folder;
  const auto image = Korb::Testkit::makeRenderedLookingImage(1200, 700);
  CPngOption option;
  option.depthIndex = depth;
  ASSERT_TRUE(writePngImage(image.get(), folder.hostPath("large.png"), &option));
  std::vector<std::uint8_t> expected = imagetest::expectedRgba(*image, option);
  // Below 32 bits the file has no alpha channel, so both readers report opaque pixels.
  if (depth != kDepthRgb32) {
    for (std::size_t i = 3; i < expected.size(); i += 4) {
      expected[i] = 255;
    }
  }

  ReadImage read;
  std::string error;
  ASSERT_TRUE(Korb::Testkit::readPngFile(folder / "large.png", read, error)) << error;
  EXPECT_FALSE(read.interlaced);
  EXPECT_TRUE(read.rgba == expected);
  const auto pillow = readWithPillow(folder / "large.png", folder / "large.rgba");
  if (!pillow) {
    // The libpng checks have already run here, and a failure among them still counts; only the
    // second opinion is skipped.
    GTEST_SKIP() << "no python3 with Pillow: read by libpng only";
  }
  EXPECT_TRUE(*pillow == expected);
}

INSTANTIATE_TEST_SUITE_P(Writers, LargePng, testing::Range(0, 6),
                         [](const testing::TestParamInfo<int>& info) {
                           return "depth" + std::to_string(info.param);
                         });

// Each test gets its own folder and source picture, so file names may repeat between tests.
class ImageWriterTest : public testing::Test {
 protected:
  // Uses EXPECT because a function that returns a value cannot contain ASSERT. After a failure it
  // still returns a result, possibly an empty one, and the caller's own checks then fail as well.
  ReadImage write(ImageWriter writer, const std::string& name, const CImageOption* option) {
    EXPECT_TRUE(writer(image.get(), folder.hostPath(name), option));
    ReadImage read;
    std::string error;
    EXPECT_TRUE(Korb::Testkit::readImageFile(folder / name, read, error)) << error;
    return read;
  }

  Korb::Testkit::TempFolder folder;
  std::unique_ptr<Rivo::Image> image = Korb::Testkit::makeRenderedLookingImage(kWidth, kHeight);
};

// The JPEG option asks for 8-bit grey at 600 DPI. Neither value may reach the PNG, so the writer
// has to drop the whole option and not just the fields it does not know.
TEST_F(ImageWriterTest, AnOptionOfAnotherFormatGivesWay) {
  CJpegOption jpeg;
  jpeg.depthIndex = kDepthGray8;
  jpeg.setDpi(600);
  const ReadImage png = write(writePngImage, "a.png", &jpeg);
  EXPECT_EQ(png.bitsPerPixel, 24);  // the PNG default: 24-bit colour at 150 DPI
  EXPECT_NEAR(png.dpiX, 150, 0.1);
  EXPECT_NEAR(png.dpiY, 150, 0.1);
  EXPECT_FALSE(png.interlaced);
}

TEST_F(ImageWriterTest, PngKeepsTransparencyResolutionAndInterlacing) {
  CPngOption option;
  option.depthIndex = kDepthRgb32;
  option.setDpi(300);
  option.setProgressive(true);
  const ReadImage png = write(writePngImage, "a.png", &option);
  EXPECT_TRUE(png.hasAlpha);
  EXPECT_TRUE(png.interlaced);
  EXPECT_NEAR(png.dpiX, 300, 0.1);
  EXPECT_EQ(png.rgba, imagetest::expectedRgba(*image, option));
}

TEST_F(ImageWriterTest, AResolutionOutsideTheCodecsRangeIsLeftOut) {
  // Zero, a negative value and one too large for the codecs. Writing still succeeds, and the
  // reader reports 0 for a file without a resolution. Each round writes over the files of the
  // round before.
  for (int dpi : {0, -300, 70000}) {
    CPngOption png;
    png.setDpi(dpi);
    EXPECT_EQ(write(writePngImage, "a.png", &png).dpiX, 0) << dpi;
    CTifOption tif;
    tif.setDpi(dpi);
    EXPECT_EQ(write(writeTifImage, "a.tif", &tif).dpiX, 0) << dpi;
  }
}

TEST_F(ImageWriterTest, PcxDefaultsToEightBitGrey) {
  // Passes a null option, which asks the writer for its defaults.
  const auto bytes = [&](const char* name) {
    EXPECT_TRUE(writePcxImage(image.get(), folder.hostPath(name), nullptr));
    return Korb::Testkit::readFileBytes(folder / name);
  };
  const auto pcx = bytes("a.pcx");
  // A PCX has a 128-byte header and ends in 769 palette bytes: the marker 0x0C and 256 colours of
  // 3 bytes. The size check also keeps the indexes below inside the data.
  ASSERT_GT(pcx.size(), 128u + 769u);
  EXPECT_EQ(pcx[65], 1);  // one plane of 8 bits
  EXPECT_EQ(pcx[68], 2);  // grey palette
  EXPECT_EQ(pcx[pcx.size() - 769], 0x0C);
  CPngOption other;  // an option of another format is ignored as well
  other.depthIndex = kDepthRgb24;
  EXPECT_TRUE(writePcxImage(image.get(), folder.hostPath("b.pcx"), &other));
  // Equal bytes show that the foreign option changed nothing at all, neither depth nor any header
  // field.
  EXPECT_EQ(Korb::Testkit::readFileBytes(folder / "b.pcx"), pcx);
}

TEST_F(ImageWriterTest, JpegQualityOutsideTheCodecsRangeIsClamped) {
  const auto jpegBytes = [&](int quality, const char* name) {
    CJpegOption option;
    option.setQuality(quality);
    EXPECT_TRUE(writeJpegImage(image.get(), folder.hostPath(name), &option));
    return Korb::Testkit::readFileBytes(folder / name);
  };
  // Encoding is repeatable, so identical files prove that both values ended up as the same
  // quality. Each call has its own file name, which keeps one result from standing in for another.
  EXPECT_EQ(jpegBytes(0, "q0.jpg"), jpegBytes(1, "q1.jpg"));
  EXPECT_EQ(jpegBytes(-40, "qm.jpg"), jpegBytes(1, "q1b.jpg"));
  EXPECT_EQ(jpegBytes(500, "q500.jpg"), jpegBytes(100, "q100.jpg"));
  // Without this check a writer that ignored the quality altogether would pass the comparisons
  // above.
  EXPECT_LT(jpegBytes(1, "q1c.jpg").size(), jpegBytes(100, "q100b.jpg").size());
}

TEST_F(ImageWriterTest, TifCompressionFollowsDepth) {
  struct Case {
    int depth;
    bool compressed;
    int tag;
  };
  // The TIFF compression tags are 1 for none, 4 for CCITT Group 4, which suits one-bit rows only,
  // and 5 for LZW. Compression therefore depends on the depth as well as on the switch.
  const Case cases[] = {{kDepthMonochrome, true, 4},
                        {kDepthMonochrome, false, 1},
                        {kDepthRgb24, true, 5},
                        {kDepthGray8, false, 1},
                        {kDepthColor8, true, 5}};
  int n = 0;
  for (const Case& c : cases) {
    CTifOption option;
    option.depthIndex = c.depth;
    option.setCompressed(c.compressed);
    option.setDpi(72);
    const ReadImage tif = write(writeTifImage, "t" + std::to_string(n++) + ".tif", &option);
    EXPECT_EQ(tif.tiffCompression, c.tag) << "depth " << c.depth;
    EXPECT_NEAR(tif.dpiX, 72, 0.01);
  }
}

TEST_F(ImageWriterTest, TgaOrderAndAlphaBits) {
  CTgaOption option;
  option.depthIndex = kDepthRgb32;
  const ReadImage topDown = write(writeTgaImage, "a.tga", &option);
  // Only the row order changes between the two files; depth and picture stay the same.
  option.setBottomUp(true);
  const ReadImage bottomUp = write(writeTgaImage, "b.tga", &option);
  EXPECT_FALSE(topDown.storedBottomUp);
  EXPECT_TRUE(bottomUp.storedBottomUp);
  EXPECT_TRUE(bottomUp.hasAlpha);
  // Either order reads back as the same picture.
  EXPECT_EQ(topDown.rgba, bottomUp.rgba);
  const auto bytes = Korb::Testkit::readFileBytes(folder / "b.tga");
  EXPECT_EQ(bytes[17], 8);  // 8 alpha bits, origin at the lower left
  // The first stored pixel of a bottom-up file is the lower left one of the picture.
  const std::uint8_t* lowerLeft = image->row(kHeight - 1);
  // Pixels start right after the 18-byte header. Bytes 18 and 21 are the first and last of a
  // four-byte pixel, and they match the source bytes unchanged.
  EXPECT_EQ(bytes[18], lowerLeft[0]);
  EXPECT_EQ(bytes[21], lowerLeft[3]);
  option.depthIndex = kDepthRgb24;
  EXPECT_FALSE(write(writeTgaImage, "c.tga", &option).hasAlpha);
}

TEST_F(ImageWriterTest, BmpHeadersDescribeTheRows) {
  CBmpOption option;
  for (int depth : {kDepthMonochrome, kDepthGray8, kDepthColor8, kDepthRgb16, kDepthRgb24, kDepthRgb32}) {
    option.depthIndex = depth;
    const std::string name = "d" + std::to_string(depth) + ".bmp";
    const ReadImage bmp = write(writeBmpImage, name, &option);
    // Indexed by the depth constant itself, so the entries must stay in the order of those
    // constants.
    const int bits[] = {1, 8, 8, 16, 24, 32};
    EXPECT_EQ(bmp.bitsPerPixel, bits[depth]);
    EXPECT_TRUE(bmp.storedBottomUp);
    const auto bytes = Korb::Testkit::readFileBytes(folder / name);
    // Rows are padded to whole groups of 32 bits. At width 61, one bit gives (61 + 31) / 32 = 2
    // groups or 8 bytes, and 16 bits give (976 + 31) / 32 = 31 groups or 124 bytes.
    const std::size_t stride = ((static_cast<std::size_t>(kWidth) * bits[depth] + 31) / 32) * 4;
    // The offset is stored low byte first. Two bytes are enough, as the headers and a palette of
    // 256 entries stay far below 65536.
    const std::size_t offset = bytes[10] | (bytes[11] << 8);
    EXPECT_EQ(bytes.size(), offset + stride * kHeight);
  }
}

TEST_F(ImageWriterTest, AnUnknownDepthWritesNothing) {
  for (const Format& format : kFormats) {
    CImageOption option = format.option();
    // One past the last depth. The writer has to refuse it before it creates the file, since not
    // even an empty one may stay behind.
    option.depthIndex = 6;
    const std::string name = std::string("x") + format.extension;
    EXPECT_FALSE(format.writer(image.get(), folder.hostPath(name), &option)) << format.extension;
    EXPECT_FALSE(std::filesystem::exists(folder / name));
  }
}

TEST_F(ImageWriterTest, ExtensionsPickWritersIgnoringCase) {
  EXPECT_EQ(imageWriterForExtension(L".PnG"), writePngImage);
  EXPECT_EQ(imageWriterForExtension(L".JPEG"), writeJpegImage);
  EXPECT_EQ(imageWriterForExtension(L".jpg"), writeJpegImage);
  EXPECT_EQ(imageWriterForExtension(L".Tif"), writeTifImage);
  EXPECT_EQ(imageWriterForExtension(L".tga"), writeTgaImage);
  EXPECT_EQ(imageWriterForExtension(L".BMP"), writeBmpImage);
  EXPECT_EQ(imageWriterForExtension(L".pcx"), writePcxImage);
  // The match is on the whole extension: .tiff is not taken for .tif, although .jpeg and .jpg both
  // lead to the JPEG writer.
  EXPECT_EQ(imageWriterForExtension(L".tiff"), nullptr);
  EXPECT_EQ(imageWriterForExtension(L".gif"), nullptr);
  EXPECT_EQ(imageWriterForExtension(L""), nullptr);
}

}  // namespace
