// The BMP, TGA, PCX and GIF readers: pictures written by the host's own codecs (and a GIF made with
// giflib) come back pixel for pixel, through the readers and the toolkit's read descriptor; files
// cut short are refused with a reason.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "host/img/image_readers.h"
#include "host/testkit/image_file_reader.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/test_images.h"
#include "hostapi/img/rivo_codec.h"
#include "hostapi/img/rivo_read.h"

namespace {

// Follows the order the descriptor needs: file, frame, properties, rows. ASSERT leaves only this
// helper, so a caller goes on after a failure and meets it again when reading.
void writeWithCodec(int codec, const Rivo::Image& image, const std::wstring& hostPath) {
  Rivo::FileWriteDescriptor writer(*RivoFormatCodecLibrary::getFormatCodec(codec));
  auto rows = image.rowSource();
  ASSERT_TRUE(writer.setFileSpecifier(Rivo::FileSpecifier(hostPath)));
  writer.createImageFrame(rows->dataModel(), rows->size());
  for (const auto& property : writer.propertiesToSet()) writer.setProperty(property);
  ASSERT_TRUE(writer.writeFrame(*rows));
}

// Stops at the first pixel that differs and names its place. The fourth byte is not compared.
void expectSamePixels(const Rivo::Image& written, const Korb::Img::DecodedImage& read, const char* what) {
  ASSERT_EQ(read.width, written.size().width) << what;
  ASSERT_EQ(read.height, written.size().height) << what;
  for (int y = 0; y < read.height; ++y) {
    for (int x = 0; x < read.width; ++x) {
      const std::uint8_t* bgra = written.row(y) + 4 * x;
      // The decoded picture is RGBA with no gaps between rows, whereas the toolkit image is BGRA
      // and reached by row. At width 13, pixel 2 of row 1 starts at byte (13 + 2) x 4 = 60.
      const std::uint8_t* rgba = read.rgba.data() + (std::size_t(y) * read.width + x) * 4;
      ASSERT_EQ(rgba[0], bgra[2]) << what << " at " << x << "," << y;
      ASSERT_EQ(rgba[1], bgra[1]) << what << " at " << x << "," << y;
      ASSERT_EQ(rgba[2], bgra[0]) << what << " at " << x << "," << y;
    }
  }
}

TEST(ImgReaders, BmpTgaAndPcxWrittenByTheCodecsComeBackPixelForPixel) {
  Korb::Testkit::TempFolder temp;
  const auto image = Korb::Testkit::makeRenderedLookingImage(13, 7);
  const struct {
    int codec;
    const char* file;
  } cases[] = {{Rivo::kCodecBmp, "a.bmp"}, {Rivo::kCodecTga, "a.tga"}, {Rivo::kCodecPcx, "a.pcx"}};
  for (const auto& c : cases) {
    writeWithCodec(c.codec, *image, temp.hostPath(c.file));
    Korb::Img::DecodedImage read;
    std::string error;
    ASSERT_TRUE(Korb::Img::readImageByContent(temp / c.file, read, error)) << c.file << ": " << error;
    expectSamePixels(*image, read, c.file);
    // The same file is now opened through the toolkit's descriptor, whose rows are in the
    // toolkit's own byte order and can be compared with the source directly.
    Rivo::FileReadDescriptor descriptor{Rivo::FileSpecifier(temp.hostPath(c.file))};
    ASSERT_TRUE(descriptor.isValid()) << c.file;
    auto rows = descriptor.readRows();
    EXPECT_EQ(rows->size().width, 13);
    const std::uint8_t* first = rows->nextRow();
    // Checks the three colour bytes of the top row and skips the fourth.
    for (int x = 0; x < 13; ++x) EXPECT_EQ(0, std::memcmp(first + 4 * x, image->row(0) + 4 * x, 3)) << c.file;
  }
}

TEST(ImgReaders, FilesCutShortAreRefused) {
  Korb::Testkit::TempFolder temp;
  const auto image = Korb::Testkit::makeRenderedLookingImage(20, 20);
  for (const char* file : {"cut.bmp", "cut.tga", "cut.pcx"}) {
    const std::string name = file;
    const int codec = name.ends_with("bmp")   ? Rivo::kCodecBmp
                      : name.ends_with("tga") ? Rivo::kCodecTga
                                              : Rivo::kCodecPcx;
    writeWithCodec(codec, *image, temp.hostPath(file));
    // The file has to be read whole before the stream below truncates it. That stream is a
    // temporary, so the shortened file is flushed and closed by the end of its statement.
    const auto whole = Korb::Testkit::readFileBytes(temp / file);
    std::ofstream(temp / file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(whole.data()), std::streamsize(whole.size() / 2));
    Korb::Img::DecodedImage read;
    std::string error;
    EXPECT_FALSE(Korb::Img::readImageByContent(temp / file, read, error)) << file;
    // The exact text matters: the reader must get as far as finding data missing, not merely fail
    // to recognise the file.
    EXPECT_EQ(error, "the file is cut short") << file;
    // No half-decoded pixels may be left for the caller.
    EXPECT_TRUE(read.rgba.empty()) << file;
    EXPECT_FALSE(Rivo::FileReadDescriptor(Rivo::FileSpecifier(temp.hostPath(file))).isValid()) << file;
  }
}

// A 3 by 10 interlaced GIF of four colours, row y in colour y % 4, with index 3 transparent.
void writeInterlacedGif(const std::filesystem::path& path) {
  int status = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &status);
  ASSERT_NE(gif, nullptr);
  const GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
  ColorMapObject* map = GifMakeMapObject(4, colours);
  // Selects GIF89a, the version that has the graphics control extension. It comes before the
  // screen description, since that call writes the version out.
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, 3, 10, 2, 0, map);
  GraphicsControlBlock control{};
  control.TransparentColor = 3;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  // The control block applies to the image that follows it, so it has to be written before the
  // image description.
  EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension);
  // The flag marks the image as interlaced, and without a colour map of its own it uses the global
  // one.
  EGifPutImageDesc(gif, 0, 0, 3, 10, true, nullptr);
  // Interlaced rows are stored in pass order: 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
  for (int row : {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}) {
    GifPixelType line[3] = {GifPixelType(row % 4), GifPixelType(row % 4), GifPixelType(row % 4)};
    EGifPutLine(gif, line, 3);
  }
  EGifCloseFile(gif, &status);
  // giflib made its own copy for the screen description, so this map is still ours to free.
  GifFreeMapObject(map);
}

TEST(ImgReaders, AnInterlacedGifComesBackInRowOrderWithItsTransparentColourClear) {
  Korb::Testkit::TempFolder temp;
  writeInterlacedGif(temp / "rows.gif");
  Korb::Img::DecodedImage read;
  std::string error;
  ASSERT_TRUE(Korb::Img::readImageByContent(temp / "rows.gif", read, error)) << error;
  ASSERT_EQ(read.width, 3);
  ASSERT_EQ(read.height, 10);
  // The transparent index comes back as all zeros, not as its map colour of 9, 9, 9.
  const std::uint8_t expected[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 0}};
  for (int y = 0; y < 10; ++y) {
    // A row takes 3 x 4 = 12 bytes, and the 4 selects the middle pixel. Were rows left in stored
    // order, y = 1 would show row 8, which is red, where green is expected.
    const std::uint8_t* pixel = read.rgba.data() + std::size_t(y) * 12 + 4;
    EXPECT_EQ(0, std::memcmp(pixel, expected[y % 4], 4)) << "row " << y;
  }
}

}  // namespace
