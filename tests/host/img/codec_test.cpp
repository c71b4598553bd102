/*
 * Checks how the host's codecs write images, and how zlib data is compressed in separate blocks. A
 * write descriptor is built on a codec, then given a file, an image frame and the property values
 * it still asks for; only then can it pull rows from a row source into the file. The tests leave
 * out or spoil one of these at a time and expect a refusal or an exception, then read good files
 * back to compare pixels. The zlib tests call the compressor directly and let zlib itself judge
 * the stream. Files go into a temporary folder made by each test.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "host/img/image_readers.h"
#include "host/img/zlib_blocks.h"
#include "host/testkit/image_file_reader.h"
#include "host/testkit/temp_folder.h"
#include "host/testkit/test_images.h"
#include "hostapi/img/rivo_codec.h"
#include "hostapi/win/file_handles.h"

namespace {

// Reports an unknown number as a test failure carrying that number. It uses EXPECT because gtest's
// ASSERT macros return without a value and so cannot be used in a function that returns one.
const Rivo::FormatCodec& codec(int number) {
  const Rivo::FormatCodec* found = RivoFormatCodecLibrary::getFormatCodec(number);
  EXPECT_NE(found, nullptr) << number;
  return *found;
}

TEST(RivoCodecLibrary, HasTheSixCodecsByNumber) {
  const std::pair<int, const wchar_t*> codecs[] = {{0, L"JPEG"}, {1, L"PNG"}, {2, L"TIF"},
                                                   {3, L"BMP"},  {9, L"TGA"}, {10, L"PCX"}};
  for (const auto& [number, name] : codecs) {
    EXPECT_EQ(codec(number).number(), number);
    EXPECT_EQ(codec(number).name(), name);
  }
  // 4 falls in the gap between 3 and 9, so the lookup must answer null there rather than give a
  // neighbouring codec.
  EXPECT_EQ(RivoFormatCodecLibrary::getFormatCodec(4), nullptr);
  EXPECT_EQ(RivoFormatCodecLibrary::getFormatCodec(-1), nullptr);
}

TEST(RivoFileWriteDescriptor, RefusesPropertiesOutsideTheirLimitsOrType) {
  Rivo::FileWriteDescriptor jpeg(codec(0));
  // Copying the property the descriptor hands out keeps its identity and limits, so each case
  // below differs from an acceptable property in its value alone.
  const Rivo::Property quality = *jpeg.getProperty(Rivo::kPropertyQuality);
  EXPECT_EQ(quality.lowerLimit, 1);
  EXPECT_EQ(quality.upperLimit, 100);
  // 0 and 101 lie one step outside the limits of 1 and 100, so an off-by-one in either comparison
  // shows up here.
  for (int refused : {0, 101, -5}) {
    Rivo::Property p = quality;
    p.value = refused;
    EXPECT_FALSE(jpeg.setProperty(p)) << refused;
  }
  Rivo::Property wrongType = quality;
  // The value is a variant, and assigning true selects its bool alternative. The refusal must come
  // from the type, although true converted to int would be 1 and within the limits.
  wrongType.value = true;
  EXPECT_FALSE(jpeg.setProperty(wrongType));
  Rivo::Property accepted = quality;
  accepted.value = 100;
  EXPECT_TRUE(jpeg.setProperty(accepted));
  EXPECT_EQ(std::get<int>(jpeg.getProperty(Rivo::kPropertyQuality)->value), 100);
  EXPECT_FALSE(jpeg.setProperty(Rivo::Property{0, L"NoSuchProperty", true}));
}

TEST(RivoFileWriteDescriptor, SetsABooleanPropertyByTheNameTheCodecGives) {
  Rivo::FileWriteDescriptor png(codec(1));
  // The name comes from the codec, not from a literal here. Passing it with the number 0 makes the
  // descriptor find the property by its name, and the read by number afterwards proves that both
  // lead to the same one.
  const std::wstring name = codec(1).propertyName(Rivo::kPropertyInterlace);
  ASSERT_FALSE(name.empty());
  EXPECT_TRUE(png.setProperty(Rivo::Property{0, name, true}));
  EXPECT_TRUE(std::get<bool>(png.getProperty(Rivo::kPropertyInterlace)->value));
}

// Walks through the order a write needs: file, frame, required properties, rows. One row source
// serves all three writeFrame calls, of which only the last may succeed.
TEST(RivoFileWriteDescriptor, WritesOnlyWithFileFrameAndRequiredProperties) {
  Korb::Testkit::TempFolder folder;
  const auto image = Korb::Testkit::makeRenderedLookingImage(16, 16);
  Rivo::FileWriteDescriptor jpeg(codec(0));
  auto rows = image->rowSource();
  EXPECT_FALSE(jpeg.writeFrame(*rows));  // no file, no frame
  EXPECT_FALSE(jpeg.setFileSpecifier(Rivo::FileSpecifier(L"")));
  ASSERT_TRUE(jpeg.setFileSpecifier(Rivo::FileSpecifier(folder.hostPath("a.jpg"))));
  jpeg.createImageFrame(rows->dataModel(), rows->size());
  // Creating the frame does not fill in the required properties; propertiesToSet lists what is
  // still missing, with values that setProperty accepts as they are.
  EXPECT_FALSE(jpeg.hasRequiredProperties());
  EXPECT_FALSE(jpeg.writeFrame(*rows));
  for (const auto& property : jpeg.propertiesToSet()) {
    EXPECT_TRUE(jpeg.setProperty(property));
  }
  EXPECT_TRUE(jpeg.writeFrame(*rows));
  EXPECT_GT(std::filesystem::file_size(folder / "a.jpg"), 0u);
}

// Unlike setProperty and writeFrame, which answer false, createImageFrame throws. JPEG and TGA
// store width in 16 bits, so 65535 is the widest TGA frame, while 65536 and 70000 cannot be
// expressed.
TEST(RivoFileWriteDescriptor, AFrameTheCodecCannotTakeRaises) {
  Rivo::FileWriteDescriptor jpeg(codec(0));
  EXPECT_THROW(jpeg.createImageFrame(Rivo::RgbModel(24), {0, 10}), Rivo::RIVOException);
  EXPECT_THROW(jpeg.createImageFrame(Rivo::RgbModel(24), {70000, 10}), Rivo::RIVOException);
  Rivo::FileWriteDescriptor tga(codec(9));
  EXPECT_THROW(tga.createImageFrame(Rivo::RgbModel(24), {65536, 1}), Rivo::RIVOException);
  EXPECT_NO_THROW(tga.createImageFrame(Rivo::RgbModel(24), {65535, 1}));
}

TEST(RivoFileWriteDescriptor, RowsOfAnotherModelThanTheFrameAreRefused) {
  Korb::Testkit::TempFolder folder;
  const auto image = Korb::Testkit::makeRenderedLookingImage(8, 8);
  Rivo::FileWriteDescriptor bmp(codec(3));
  ASSERT_TRUE(bmp.setFileSpecifier(Rivo::FileSpecifier(folder.hostPath("a.bmp"))));
  // The size matches the image and only the pixel layout differs: the frame declares 24 bits and
  // the rows carry 32. The refusal can therefore only be about the model.
  bmp.createImageFrame(Rivo::RgbModel(24), {8, 8});
  auto rows = image->rowSource();
  EXPECT_FALSE(bmp.writeFrame(*rows));
}

// The compression value is accepted for both images, and the gray one is turned down only by
// writeFrame, where the compression meets the rows' model.
TEST(RivoTiffCodec, GroupFourIsForBitonalRowsOnly) {
  Korb::Testkit::TempFolder folder;
  const auto write = [&](const Rivo::DataModel& model, const std::string& name) {
    const auto image = Korb::Testkit::makeImageOfModel(model, 20, 10);
    Rivo::FileWriteDescriptor tif(codec(2));
    tif.setFileSpecifier(Rivo::FileSpecifier(folder.hostPath(name)));
    tif.createImageFrame(model, {20, 10});
    Rivo::Property compression = *tif.getProperty(Rivo::kPropertyCompression);
    compression.value = 4;
    EXPECT_TRUE(tif.setProperty(compression));
    auto rows = image->rowSource();
    return tif.writeFrame(*rows);
  };
  EXPECT_TRUE(write(Rivo::DataModel::bitonal(), "a.tif"));
  EXPECT_FALSE(write(Rivo::DataModel::gray8(), "b.tif"));
}

TEST(RivoCodecs, AFileThatCannotBeOpenedFailsTheWrite) {
  Korb::Testkit::TempFolder folder;
  const auto image = Korb::Testkit::makeRenderedLookingImage(8, 8);
  for (int number : {0, 1, 2, 3, 9, 10}) {
    Rivo::FileWriteDescriptor descriptor(codec(number));
    // The subfolder is never created, so the file cannot be opened. Model, size and properties are
    // all in order, which leaves the open as the reason for the failure.
    descriptor.setFileSpecifier(Rivo::FileSpecifier(folder.hostPath("missing/a.img")));
    descriptor.createImageFrame(Rivo::RgbModel(32), {8, 8});
    for (const auto& property : descriptor.propertiesToSet()) {
      descriptor.setProperty(property);
    }
    auto rows = image->rowSource();
    EXPECT_FALSE(descriptor.writeFrame(*rows)) << number;
  }
}

// A file its caller made and holds open is written through that handle: a link put at the name
// meanwhile is never followed, and the file the handle holds gets the image.
TEST(RivoCodecs, AFileHeldOpenIsWrittenThroughItsHandleNotByName) {
  Korb::Testkit::TempFolder folder;
  const auto image = Korb::Testkit::makeRenderedLookingImage(8, 8);
  for (int number : {0, 1, 2, 3, 9, 10}) {
    const std::string name = "held" + std::to_string(number);
    // CREATE_NEW fails if the name exists, so each codec gets a name of its own.
    HANDLE held = CreateFileW(folder.hostPath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Leaves 11 bytes in the file and the handle's position after them. An image written from that
    // position would not start at the front of the file, and the read by content below would fail.
    ASSERT_TRUE(WriteFile(held, "stale bytes", 11, nullptr, nullptr));
    // After the rename the handle still refers to the moved file, while its old name becomes a
    // link to another one. Writing by name would therefore change "elsewhere", whose 9 bytes are
    // counted below.
    std::filesystem::rename(folder / name, folder / (name + ".moved"));
    std::ofstream(folder / "elsewhere") << "untouched";
    std::filesystem::create_symlink(folder / "elsewhere", folder / name);
    Rivo::FileWriteDescriptor descriptor(codec(number));
    ASSERT_TRUE(descriptor.setFileSpecifier(Rivo::FileSpecifier(folder.hostPath(name), held)));
    descriptor.createImageFrame(Rivo::RgbModel(32), {8, 8});
    for (const auto& property : descriptor.propertiesToSet()) descriptor.setProperty(property);
    auto rows = image->rowSource();
    EXPECT_TRUE(descriptor.writeFrame(*rows)) << number;
    // Closing succeeds only if the descriptor has not already closed the handle.
    EXPECT_TRUE(CloseHandle(held)) << "the handle stays the caller's";
    EXPECT_EQ(std::filesystem::file_size(folder / "elsewhere"), 9u) << number;
    EXPECT_GT(std::filesystem::file_size(folder / (name + ".moved")), 8u * 8u) << number;
    Korb::Img::DecodedImage decoded;
    std::string error;
    if (number != Rivo::kCodecTga) {  // a TGA file has no mark to be known by
      EXPECT_TRUE(Korb::Img::readImageByContent(folder / (name + ".moved"), decoded, error))
          << number << error;
      EXPECT_EQ(decoded.width, 8) << number;
    }
    // Removes the link itself, not the file it points to.
    std::filesystem::remove(folder / name);
  }
}

// Data that compresses some but not all the way: runs, a ramp and noise.
std::vector<std::uint8_t> mixedData(std::size_t size) {
  std::vector<std::uint8_t> data(size);
  std::uint32_t noise = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    noise = noise * 1664525u + 1013904223u;
    data[i] = (i / 700) % 3 == 0   ? std::uint8_t(i / 7)
              : (i / 700) % 3 == 1 ? 0x41
                                   : std::uint8_t(noise >> 24);
  }
  return data;
}

TEST(ZlibBlocks, BlocksJoinIntoOneStreamThatZlibInflates) {
  struct Case {
    std::size_t size;
    std::size_t blockBytes;
    unsigned threads;
  };
  // Sizes sit around the block limit: with blocks of 1000, 999 leaves one short block, 1000 fills
  // it exactly and 1001 adds a block of one byte. Empty input must still give a valid stream. The
  // last case splits into 40000, 40000 and 20000.
  const Case cases[] = {{0, 1000, 1},    {1, 1000, 4},     {999, 1000, 4},   {1000, 1000, 4},
                        {1001, 1000, 4}, {50000, 1000, 1}, {50000, 1000, 8}, {100000, 40000, 3}};
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> data = mixedData(c.size);
    Rivo::ZlibSettings settings;
    settings.blockBytes = c.blockBytes;
    settings.threads = c.threads;
    const auto stream = Rivo::compressInBlocks(data.data(), data.size(), settings);
    ASSERT_TRUE(stream) << c.size;
    // uncompress checks the header and the Adler-32 sum at the end as well.
    std::vector<std::uint8_t> back(c.size + 1);
    // Holds the room available on entry and the number of bytes produced on return, hence the
    // resize.
    uLongf backBytes = back.size();
    ASSERT_EQ(uncompress(back.data(), &backBytes, stream->data(), stream->size()), Z_OK) << c.size;
    back.resize(backBytes);
    EXPECT_EQ(back, data) << c.size << " in blocks of " << c.blockBytes;
  }
}

TEST(ZlibBlocks, EachBlockStartsWithTheWindowBeforeIt) {
  // A block that repeats the one before compresses to almost nothing when primed with it.
  std::vector<std::uint8_t> data = mixedData(20000);
  // The copy starts 20000 bytes after the original, within deflate's window of 32768 bytes, so the
  // second half can be coded as matches to the first.
  data.insert(data.end(), data.begin(), data.end());
  Rivo::ZlibSettings whole;
  whole.blockBytes = data.size();
  Rivo::ZlibSettings halves;
  // Puts the block boundary exactly where the copy begins. Without the earlier data as a
  // dictionary, the second block would cost about as much as the first, far beyond the 1 percent
  // and 16 bytes allowed below.
  halves.blockBytes = data.size() / 2;
  const auto one = Rivo::compressInBlocks(data.data(), data.size(), whole);
  const auto two = Rivo::compressInBlocks(data.data(), data.size(), halves);
  ASSERT_TRUE(one && two);
  EXPECT_LT(double(two->size()), 1.01 * double(one->size()) + 16);
}

// BMP gathers rows into blocks written at once; rows that come from the bottom go straight through.
TEST(RivoBmpCodec, RowsOfSeveralBlocksLandInFileOrderFromEitherEnd) {
  Korb::Testkit::TempFolder folder;
  const int width = 1501;  // rows of 4503 bytes padded to 4504
  const int height = 700;  // several blocks of rows, the last one short
  const auto image = Korb::Testkit::makeImageOfModel(Rivo::RgbModel(24), width, height);
  // The picture as the reader returns it: top row first, RGBA, opaque. The image holds blue,
  // green, red, so the channels are swapped here.
  std::vector<std::uint8_t> expected;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* bgr = image->row(y) + 3 * x;
      expected.insert(expected.end(), {bgr[2], bgr[1], bgr[0], 255});
    }
  }
  for (const bool bottomUp : {false, true}) {
    const std::string name = bottomUp ? "up.bmp" : "down.bmp";
    Rivo::FileWriteDescriptor bmp(codec(3));
    ASSERT_TRUE(bmp.setFileSpecifier(Rivo::FileSpecifier(folder.hostPath(name))));
    bmp.createImageFrame(Rivo::RgbModel(24), {width, height});
    // The bottom-up source hands over the last row first, yet both files must read back as the
    // same upright picture.
    auto rows = bottomUp ? image->bottomUpRowSource() : image->rowSource();
    ASSERT_TRUE(bmp.writeFrame(*rows));
    Korb::Testkit::ReadImage read;
    std::string error;
    ASSERT_TRUE(Korb::Testkit::readBmpFile(folder / name, read, error)) << error;
    ASSERT_EQ(read.height, height);
    EXPECT_TRUE(read.rgba == expected) << name;
  }
}

}  // namespace
