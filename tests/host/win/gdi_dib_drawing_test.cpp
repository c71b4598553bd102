// Packed bitmaps drawn onto a context: rows bottom-up or top-down, colour tables of 1 to 8 bits,
// stretched and mirrored; stretched copies between contexts; palettes selected into a context.
#include "hostapi/win/gdi_dib_drawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hostapi/win/gdi_drawing.h"

namespace {

// Builds packed DIBs in memory, draws them onto a 32-bit memory context and compares the result as
// rows of letters. twoByTwo lays header, colour table and pixel rows into one byte vector, and
// PackedBitmap hands out the two pointers StretchDIBits needs. Canvas owns the target context and
// reads it back with row(). Each test makes its own canvas, so nothing drawn in one is seen by
// another.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class Canvas {
 public:
  Canvas(int width, int height) : width_(width) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    // The bitmap must be selected before the fill, which would otherwise not reach its pixels.
    SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Canvas() {
    // The context goes first, so that the bitmap is no longer selected anywhere when it is
    // deleted.
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  HDC dc() const { return dc_; }
  // '.' white, 'r' red, 'b' blue, '?' anything else.
  std::string row(int y) const {
    std::string out;
    for (int x = 0; x < width_; ++x) {
      const COLORREF c = GetPixel(dc_, x, y);
      out += c == kWhite ? '.' : c == kRed ? 'r' : c == kBlue ? 'b' : '?';
    }
    return out;
  }

 private:
  int width_;
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
};

// A 2 x 2 packed bitmap: red over blue in the left column, white in the right, at the depth given.
struct PackedBitmap {
  // info() and bits() point into this storage, so their results hold only until it is resized.
  std::vector<unsigned char> bytes;
  const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
  const unsigned char* bits() const { return bytes.data() + bitsOffset; }
  // Kept as an offset, not a pointer, so that it stays right when the vector reallocates or the
  // struct is copied.
  size_t bitsOffset = 0;
};

PackedBitmap twoByTwo(int depth, bool bottomUp) {
  BITMAPINFOHEADER header;
  header.biWidth = 2;
  header.biHeight = bottomUp ? 2 : -2;
  header.biBitCount = WORD(depth);
  // Up to 8 bits a pixel is an index and the table follows the header; deeper pixels carry their
  // own colour. biClrUsed must say 3, since 0 would mean a full table, 16 entries at 4 bits.
  const int colours = depth <= 8 ? 3 : 0;
  header.biClrUsed = DWORD(colours);
  // RGBQUAD stores blue first, so {0, 0, 255, 0} is red.
  const RGBQUAD table[3] = {{255, 255, 255, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}};  // white, red, blue
  // Rows top to bottom as indices into the table.
  const int top[2] = {1, 0}, bottom[2] = {2, 0};
  PackedBitmap packed;
  packed.bytes.resize(sizeof header + size_t(colours) * sizeof(RGBQUAD));
  std::memcpy(packed.bytes.data(), &header, sizeof header);
  std::memcpy(packed.bytes.data() + sizeof header, table, size_t(colours) * sizeof(RGBQUAD));
  // Taken before any row is appended: 40 + 3 * 4 = 52 with a table, 40 without.
  packed.bitsOffset = packed.bytes.size();
  for (const int* row :
       bottomUp ? std::vector<const int*>{bottom, top} : std::vector<const int*>{top, bottom}) {
    // Eight bytes hold the widest row, two 32-bit pixels. The zeros matter because indices are
    // ORed in and the padding is copied too.
    unsigned char line[8] = {};
    for (int x = 0; x < 2; ++x) {
      if (depth >= 24) {
        const RGBQUAD& c = table[row[x]];
        unsigned char* p = line + x * (depth / 8);
        p[0] = c.rgbBlue;
        p[1] = c.rgbGreen;
        p[2] = c.rgbRed;
      } else {
        // The leftmost pixel takes the highest bits. At depth 4, x = 0 shifts by 4 and x = 1 by 0,
        // so the top row {1, 0} becomes 0x10.
        const int bit = x * depth;
        line[bit / 8] = static_cast<unsigned char>(line[bit / 8] | row[x] << (8 - depth - bit % 8));
      }
    }
    // DIB rows are padded to 4 bytes: 8 bits of pixels take 4 bytes, and 48 bits take 8.
    packed.bytes.insert(packed.bytes.end(), line, line + 4 * ((2 * depth + 31) / 32));
  }
  return packed;
}

struct DibCase {
  int depth;
  bool bottomUp;
};

class DibDepths : public ::testing::TestWithParam<DibCase> {};

TEST_P(DibDepths, ARowOrderAndDepthDrawTheSamePicture) {
  const PackedBitmap bitmap = twoByTwo(GetParam().depth, GetParam().bottomUp);
  Canvas canvas(6, 4);
  EXPECT_EQ(StretchDIBits(canvas.dc(), 1, 0, 4, 4, 0, 0, 2, 2, bitmap.bits(), bitmap.info(), DIB_RGB_COLORS,
                          SRCCOPY),
            4);
  EXPECT_EQ(canvas.row(0), ".rr...");
  EXPECT_EQ(canvas.row(3), ".bb...");
}

// Depths 4 and 8 go through the colour table, 24 and 32 do not; 24 also has two padding bytes a
// row.
INSTANTIATE_TEST_SUITE_P(GdiDibDrawing, DibDepths,
                         ::testing::Values(DibCase{4, false}, DibCase{4, true}, DibCase{8, false},
                                           DibCase{24, true}, DibCase{32, false}));

TEST(GdiDibDrawing, ANegativeSizeMirrorsAndAPartOfTheSourceCanBeTaken) {
  const PackedBitmap bitmap = twoByTwo(32, true);
  Canvas canvas(4, 2);
  // Mirrored left to right: the red column lands on the right.
  StretchDIBits(canvas.dc(), 4, 0, -4, 2, 0, 0, 2, 2, bitmap.bits(), bitmap.info(), DIB_RGB_COLORS, SRCCOPY);
  // Start 4 with width -4 covers columns 0 to 3, so source column 0 fills columns 2 and 3.
  EXPECT_EQ(canvas.row(0), "..rr");
  // The source's bottom row alone (GDI counts source rows from the bottom).
  StretchDIBits(canvas.dc(), 0, 0, 4, 2, 0, 0, 2, 1, bitmap.bits(), bitmap.info(), DIB_RGB_COLORS, SRCCOPY);
  EXPECT_EQ(canvas.row(0), "bb..");
  EXPECT_EQ(canvas.row(1), "bb..");
}

TEST(GdiDibDrawing, RefusesWhatItCannotDraw) {
  PackedBitmap bitmap = twoByTwo(32, true);
  Canvas canvas(2, 2);
  EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bitmap.bits(), bitmap.info(), 0, SRCINVERT),
            0);
  EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 2, 2, 0, 0, 2, 2, bitmap.bits(), bitmap.info(), 0, SRCCOPY), 0);
  // Only the depth field changes; the rows stay as they were, so the refusal rests on the depth
  // alone.
  reinterpret_cast<BITMAPINFOHEADER*>(bitmap.bytes.data())->biBitCount = 16;
  EXPECT_EQ(StretchDIBits(canvas.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bitmap.bits(), bitmap.info(), 0, SRCCOPY), 0);
  EXPECT_EQ(canvas.row(0), "..");
}

TEST(GdiDibDrawing, StretchBltEnlargesAContextOntoAnother) {
  Canvas source(2, 1), target(4, 2);
  SetPixel(source.dc(), 0, 0, kRed);
  EXPECT_TRUE(StretchBlt(target.dc(), 0, 0, 4, 2, source.dc(), 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(target.row(0), "rr..");
  EXPECT_EQ(target.row(1), "rr..");
  EXPECT_FALSE(StretchBlt(target.dc(), 0, 0, 4, 2, nullptr, 0, 0, 2, 1, SRCCOPY));
}

TEST(GdiDibDrawing, AContextKeepsItsStretchModeAndSelectedPalette) {
  Canvas canvas(2, 2);
  // The setter returns the previous mode, which shows the default of a new context.
  EXPECT_EQ(SetStretchBltMode(canvas.dc(), HALFTONE), BLACKONWHITE);
  EXPECT_EQ(GetStretchBltMode(canvas.dc()), HALFTONE);
  // LOGPALETTE already contains one entry, so this leaves room for three, one more than is used.
  std::vector<unsigned char> storage(sizeof(LOGPALETTE) + 2 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 2;
  HPALETTE palette = CreatePalette(logical);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(SelectPalette(canvas.dc(), palette, FALSE), nullptr);
  EXPECT_EQ(RealizePalette(canvas.dc()), 0u);
  EXPECT_EQ(SelectPalette(canvas.dc(), palette, FALSE), palette);
  logical->palNumEntries = 0;
  EXPECT_EQ(CreatePalette(logical), nullptr);
  EXPECT_TRUE(DeleteObject(palette));
}

}  // namespace
