/*
 * Checks how an option string such as "PNG_Bit32_DPI-300" turns into a status, an image option to
 * store, a writer and the flags for clearing and for saving only. Each table row is parsed once
 * and compared field by field, and the comparison ends early where an error, a clear request or an
 * unknown format leaves nothing more to compare. Two smaller tests cover cutting text at a
 * separator and reading a decimal integer, where empty pieces and the 32-bit limits matter.
 */
#include "render/image_option_string.h"

#include <gtest/gtest.h>

#include "host/testkit/case_printer.h"
#include "render/text_split.h"

namespace {

// One row of the table: the string and what parsing it must give. The columns after the status
// count only when the status is 0, so rows with status 3 just fill them with zeros.
struct OptionCase {
  const wchar_t* text;
  Korb::ErrorStatus status;
  bool clear;
  // An unknown format is no error: "XYZ_Bit32" gives status 0 without an option, and even a bad
  // DPI value after it is not reported.
  int formatId;  // 0: no option stored
  // The keywords in order are Monochrome 0, Bit8Gray 1, Bit8Color 2, Bit16Gray 3, Bit24 4 and
  // Bit32 5. JPG stays at 4 even when Bit32 is given, and an unknown keyword after PNG also leaves
  // 4.
  int depthIndex;
  // 150 unless a valid DPI piece follows a PNG format. "DPI-300-1" has one part too many and is
  // ignored, while "DPI-abc" makes the whole string fail with 3.
  int dpi;
  // Taken from the number after JPG without a range check, so -7 and 500 are kept as they are. The
  // other formats keep 90.
  int quality;
  bool progressive;
  // TIF is compressed unless the string says otherwise: "TIF_Bit32" gives true and
  // "Compressed-False" turns it off.
  bool compressed;
  bool bottomUp;
  // Looked up apart from the format id. "JPEG_Bit32" finds the JPEG writer although it stores no
  // option, and "PCX_Bit8Gray" finds neither.
  ImageWriter writer;
  // Recognised even when the format is unknown, as in "XYZ_SaveOnly".
  bool saveOnly;
};

void PrintTo(const OptionCase& c, std::ostream* out) {
  Korb::Testkit::printCase(out, c.text, c.status);
}

// Columns: text, status, clear, format, depth, dpi, quality, progressive, compressed, bottom-up, writer,
// save-only.
const OptionCase kCases[] = {
    {L"CLEAR", 0, true, 0, 0, 0, 0, false, false, false, nullptr, false},
    {L"clear_whatever", 0, true, 0, 0, 0, 0, false, false, false, nullptr, false},
    {L"JPG_85", 0, false, kFormatJpeg, 4, 150, 85, false, false, false, writeJpegImage, false},
    {L"jpg_ -7", 0, false, kFormatJpeg, 4, 150, -7, false, false, false, writeJpegImage, false},
    {L"JPG_500_Bit32_DPI-300", 0, false, kFormatJpeg, 4, 150, 500, false, false, false, writeJpegImage,
     false},
    {L"JPG_85_SaveOnly", 0, false, kFormatJpeg, 4, 150, 85, false, false, false, writeJpegImage, true},
    {L"JPG", 3, false, 0, 0, 0, 0, false, false, false, nullptr, false},
    {L"JPG_abc", 3, false, 0, 0, 0, 0, false, false, false, nullptr, false},
    {L"JPG_85abc", 3, false, 0, 0, 0, 0, false, false, false, nullptr, false},
    {L"JPG_", 3, false, 0, 0, 0, 0, false, false, false, nullptr, false},
    {L"JPG_99999999999", 3, false, 0, 0, 0, 0, false, false, false, nullptr, false},
    {L"PNG_Bit32_DPI-300_Progressive-True", 0, false, kFormatPng, 5, 300, 90, true, false, false,
     writePngImage, false},
    {L"png_bit32_dpi-300_progressive-TRUE", 0, false, kFormatPng, 5, 300, 90, true, false, false,
     writePngImage, false},
    {L"PNG_Bit24", 0, false, kFormatPng, 4, 150, 90, false, false, false, writePngImage, false},
    {L"PNG_Bit32_DPI-300-1", 0, false, kFormatPng, 5, 150, 90, false, false, false, writePngImage, false},
    {L"PNG_Bit32_DPI-abc", 3, false, 0, 0, 0, 0, false, false, false, nullptr, false},
    {L"PNG_Bit32_Progressive-yes", 0, false, kFormatPng, 5, 150, 90, false, false, false, writePngImage,
     false},
    {L"PNG", 3, false, 0, 0, 0, 0, false, false, false, nullptr, false},
    {L"tif_bit8gray_Compressed-TRUE", 0, false, kFormatTif, 1, 150, 90, false, true, false, writeTifImage,
     false},
    {L"TIF_Bit8Color_Compressed-False", 0, false, kFormatTif, 2, 150, 90, false, false, false, writeTifImage,
     false},
    {L"TIF_Bit32", 0, false, kFormatTif, 5, 150, 90, false, true, false, writeTifImage, false},
    {L"BMP_Monochrome", 0, false, kFormatBmp, 0, 150, 90, false, false, false, writeBmpImage, false},
    {L"TGA_Bit16Gray_BottomUp-false", 0, false, kFormatTga, 3, 150, 90, false, false, false, writeTgaImage,
     false},
    {L"TGA_Bit32_BottomUp-True_SaveOnly", 0, false, kFormatTga, 5, 150, 90, false, false, true, writeTgaImage,
     true},
    {L"TGA_Bit32_BottomUp-True_Unknown-1_Loose", 0, false, kFormatTga, 5, 150, 90, false, false, true,
     writeTgaImage, false},
    {L"XYZ_Bit32", 0, false, 0, 0, 0, 0, false, false, false, nullptr, false},
    {L"JPEG_Bit32", 0, false, 0, 0, 0, 0, false, false, false, writeJpegImage, false},
    {L"PCX_Bit8Gray", 0, false, 0, 0, 0, 0, false, false, false, nullptr, false},
    {L"XYZ_Bit32_DPI-abc", 0, false, 0, 0, 0, 0, false, false, false, nullptr, false},
    {L"XYZ_SaveOnly", 0, false, 0, 0, 0, 0, false, false, false, nullptr, true},
    {L"", 3, false, 0, 0, 0, 0, false, false, false, nullptr, false},
    // Only A-Z and a-z fold: "3" and "2" differ from the control characters 0x13 and 0x12 by the
    // same bit as "B" from "b", yet "Bit\x13\x12" is no depth keyword.
    {L"PNG_bIT\x13\x12", 0, false, kFormatPng, 4, 150, 90, false, false, false, writePngImage, false},
    {L"PNG_bIT32_PROGRESSIVE-tRUE", 0, false, kFormatPng, 5, 150, 90, true, false, false, writePngImage,
     false},
    {L"PNG_Bit32_Progressive-Tru\x00C5", 0, false, kFormatPng, 5, 150, 90, false, false, false, writePngImage,
     false},
};

class ImageOptionStringTable : public testing::TestWithParam<OptionCase> {};

TEST_P(ImageOptionStringTable, GivesTheStoredOptionAndTheWriter) {
  const OptionCase& c = GetParam();
  const ImageOptionRequest request = parseImageOptionString(c.text);
  EXPECT_EQ(request.status, c.status);
  if (c.status != Korb::eOk) {
    return;
  }
  EXPECT_EQ(request.clear, c.clear);
  EXPECT_EQ(request.saveOnly, c.saveOnly);
  if (c.clear) {
    // A clear request must not bring an option along, and its writer is not compared.
    EXPECT_FALSE(request.option);
    return;
  }
  EXPECT_EQ(request.writer, c.writer);
  // Has to be an assertion that ends the test, because the option is dereferenced below when the
  // row expects one.
  ASSERT_EQ(request.option.has_value(), c.formatId != 0);
  if (!request.option) {
    return;
  }
  const CImageOption& option = *request.option;
  EXPECT_EQ(option.formatId, c.formatId);
  EXPECT_EQ(option.depthIndex, c.depthIndex);
  EXPECT_EQ(option.getDpi(), c.dpi);
  EXPECT_EQ(option.getQuality(), c.quality);
  EXPECT_EQ(option.getProgressive(), c.progressive);
  EXPECT_EQ(option.getCompressed(), c.compressed);
  EXPECT_EQ(option.getBottomUp(), c.bottomUp);
  // The options no writer reads keep their defaults.
  EXPECT_EQ(option.getOptionA(), 2);
  EXPECT_EQ(option.getOptionB(), 5);
  EXPECT_EQ(option.getOptionC(), 90);
  EXPECT_FALSE(option.getOptionFlag());
}

// The brackets around the name generator keep the comma between its template arguments from
// splitting the macro's arguments.
INSTANTIATE_TEST_SUITE_P(OptionStrings, ImageOptionStringTable, testing::ValuesIn(kCases),
                         (Korb::Testkit::CaseNameOfField<&OptionCase::text, true>{}));

// A text with n separators gives n + 1 pieces, so even an empty text gives one. "_a__b_" has four
// separators and gives five pieces. This is why "JPG_" has an empty second piece, which then fails
// as a number.
TEST(SplitString, KeepsEmptyPieces) {
  using Pieces = std::vector<std::wstring>;
  EXPECT_EQ(splitString(L"", L'_'), Pieces{L""});
  EXPECT_EQ(splitString(L"a", L'_'), Pieces{L"a"});
  EXPECT_EQ(splitString(L"_a__b_", L'_'), (Pieces{L"", L"a", L"", L"b", L""}));
}

// Blanks may stand before the number but not after it, and the rest of the text must be digits.
// That is why "JPG_ -7" is accepted and "JPG_85abc" is not.
TEST(ReadDecimalInteger, AcceptsBlanksAndSignWithinThirtyTwoBits) {
  EXPECT_EQ(readDecimalInteger(L"85"), 85);
  EXPECT_EQ(readDecimalInteger(L"  +12"), 12);
  EXPECT_EQ(readDecimalInteger(L"\t-3"), -3);
  EXPECT_EQ(readDecimalInteger(L"2147483647"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the smallest value cannot
  // be written directly as an int literal.
  EXPECT_EQ(readDecimalInteger(L"-2147483648"), -2147483647 - 1);
  // One step past either end gives no value instead of wrapping round. "JPG_99999999999" in the
  // table fails for the same reason.
  EXPECT_FALSE(readDecimalInteger(L"2147483648"));
  EXPECT_FALSE(readDecimalInteger(L"-2147483649"));
  EXPECT_FALSE(readDecimalInteger(L"12 "));
  // A sign needs at least one digit after it.
  EXPECT_FALSE(readDecimalInteger(L"-"));
  EXPECT_FALSE(readDecimalInteger(L""));
  EXPECT_FALSE(readDecimalInteger(L"0x10"));
}

}  // namespace
