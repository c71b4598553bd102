// GDI bitmaps: row order by the sign of the height, what GetObject tells, reading rows back in either
// order, and handles that are not (or no longer) bitmaps.
#include "hostapi/win/gdi_bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 3;
constexpr int kHeight = 4;

HBITMAP makeSection(LONG height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biBitCount = 32;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Memory row r of the bitmap gets the value r in every byte of its first pixel.
void markMemoryRows(void* bits) {
  for (int row = 0; row < kHeight; ++row) {
    std::memset(static_cast<std::uint8_t*>(bits) + row * kWidth * 4, row, 4);
  }
}

// The first byte of each row GetDIBits gives, in the order asked for.
std::vector<int> readRows(HBITMAP bitmap, LONG height, UINT start, UINT lines) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biBitCount = 32;
  std::vector<std::uint8_t> rows(size_t(kWidth) * 4 * kHeight, 0xEE);
  const int copied = GetDIBits(nullptr, bitmap, start, lines, rows.data(), &info, DIB_RGB_COLORS);
  std::vector<int> firsts;
  for (int row = 0; row < copied; ++row) {
    firsts.push_back(rows[size_t(row) * kWidth * 4]);
  }
  return firsts;
}

TEST(GdiBitmap, BottomUpSectionReadsBackInEitherOrder) {
  void* bits = nullptr;
  HBITMAP bitmap = makeSection(kHeight, &bits);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(bits, nullptr);
  markMemoryRows(bits);
  // Memory row 0 of a bottom-up DIB is the bottom line of the picture.
  EXPECT_EQ(readRows(bitmap, -kHeight, 0, kHeight), (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(readRows(bitmap, kHeight, 0, kHeight), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(GdiBitmap, TopDownSectionReadsBackInEitherOrder) {
  void* bits = nullptr;
  HBITMAP bitmap = makeSection(-kHeight, &bits);
  ASSERT_NE(bitmap, nullptr);
  markMemoryRows(bits);
  EXPECT_EQ(readRows(bitmap, -kHeight, 0, kHeight), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(readRows(bitmap, kHeight, 0, kHeight), (std::vector<int>{3, 2, 1, 0}));
  DeleteObject(bitmap);
}

// Rows are numbered in the order asked for, and a range past the end is cut.
TEST(GdiBitmap, PartOfTheRows) {
  void* bits = nullptr;
  HBITMAP bitmap = makeSection(-kHeight, &bits);
  markMemoryRows(bits);
  EXPECT_EQ(readRows(bitmap, -kHeight, 1, 2), (std::vector<int>{1, 2}));
  EXPECT_EQ(readRows(bitmap, kHeight, 1, 2), (std::vector<int>{2, 1}));
  EXPECT_EQ(readRows(bitmap, -kHeight, 3, 5), (std::vector<int>{3}));
  EXPECT_TRUE(readRows(bitmap, -kHeight, 4, 1).empty());
  DeleteObject(bitmap);
}

TEST(GdiBitmap, GetObjectTellsSizeStrideBitsAndRowOrder) {
  void* bits = nullptr;
  HBITMAP bitmap = makeSection(kHeight, &bits);
  BITMAP described{};
  ASSERT_EQ(GetObject(bitmap, sizeof(described), &described), int(sizeof(BITMAP)));
  EXPECT_EQ(described.bmWidth, kWidth);
  EXPECT_EQ(described.bmHeight, kHeight);
  EXPECT_EQ(described.bmWidthBytes, kWidth * 4);
  EXPECT_EQ(described.bmBitsPixel, 32);
  EXPECT_EQ(described.bmBits, bits);
  DIBSECTION section{};
  ASSERT_EQ(GetObject(bitmap, sizeof(section), &section), int(sizeof(DIBSECTION)));
  EXPECT_EQ(section.dsBmih.biHeight, kHeight);
  EXPECT_EQ(GetObject(bitmap, 0, nullptr), int(sizeof(BITMAP)));
  EXPECT_EQ(GetObject(bitmap, sizeof(described) - 1, &described), 0);
  DeleteObject(bitmap);
}

TEST(GdiBitmap, DeviceBitmapCopiesItsPixelsTopLineFirst) {
  std::vector<std::uint32_t> pixels(kWidth * kHeight);
  for (int row = 0; row < kHeight; ++row) {
    pixels[size_t(row) * kWidth] = 10 + row;
  }
  HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, pixels.data());
  ASSERT_NE(bitmap, nullptr);
  pixels.assign(pixels.size(), 0);
  EXPECT_EQ(readRows(bitmap, -kHeight, 0, kHeight), (std::vector<int>{10, 11, 12, 13}));
  DIBSECTION section{};
  // A device bitmap tells only its BITMAP, without pixel memory.
  ASSERT_EQ(GetObject(bitmap, sizeof(section), &section), int(sizeof(BITMAP)));
  EXPECT_EQ(section.dsBm.bmBits, nullptr);
  DeleteObject(bitmap);
}

TEST(GdiBitmap, UnsupportedBitmapsAreNotMade) {
  BITMAPINFO info{};
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = kHeight;
  info.bmiHeader.biBitCount = 24;
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biWidth = 0;
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(CreateBitmap(kWidth, kHeight, 1, 8, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(-1, kHeight, 1, 32, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(kWidth, 100000, 1, 32, nullptr), nullptr);
}

TEST(GdiBitmap, DeletedHandleIsRefusedEverywhere) {
  HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
  ASSERT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap));
  BITMAP described{};
  EXPECT_EQ(GetObject(bitmap, sizeof(described), &described), 0);
  EXPECT_TRUE(readRows(bitmap, -kHeight, 0, kHeight).empty());
  EXPECT_FALSE(DeleteObject(nullptr));
}

}  // namespace
