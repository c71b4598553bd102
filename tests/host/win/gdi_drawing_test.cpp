// GDI drawing into bitmaps and windows: what each primitive covers, pixel by pixel, the raster
// operations, the fixed text metrics, and objects that are stock or no longer live.
#include "hostapi/win/gdi_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ed/drawing_window_colors_state.h"
#include "host/win/gdi_dc_object.h"
#include "host/win/gdi_icon_object.h"
#include "hostapi/ed/drawing_window_colors.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/gdi.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/ui/resource_manager.h"

namespace {

// Draws with GDI calls on small bitmaps and reads the pixels back, so that the expected strings
// fix which pixels are covered. Canvas supplies a white bitmap whose red pen and blue brush let
// outline and fill be told apart. Later tests leave it for a window's surface, the CDC wrappers
// and icons, looking at host-side objects where GDI calls alone do not show the pixels. The
// drawing window colours are state shared beyond one test, so the test that changes them resets
// them at its end.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A memory context on a white 16 x 12 bitmap, with a red pen and a blue brush selected.
class Canvas {
 public:
  Canvas(int width = 16, int height = 12) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
    dc_ = CreateCompatibleDC(nullptr);
    SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    // The stock brush is passed directly, so the white ground does not depend on the brush
    // selected further down.
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    pen_ = CreatePen(PS_SOLID, 1, kRed);
    brush_ = CreateSolidBrush(kBlue);
    SelectObject(dc_, pen_);
    SelectObject(dc_, brush_);
  }
  ~Canvas() {
    // Deleting the context first means that bitmap, pen and brush are no longer selected in it
    // when their turn comes.
    DeleteDC(dc_);
    DeleteObject(bitmap_);
    DeleteObject(pen_);
    DeleteObject(brush_);
  }
  HDC dc() const { return dc_; }
  // One character a pixel of a row: '.' white, 'r' red, 'b' blue, '?' anything else.
  std::string row(int y, int from = 0, int to = 16) const {
    std::string out;
    for (int x = from; x < to; ++x) {
      const COLORREF c = GetPixel(dc_, x, y);
      out += c == kWhite ? '.' : c == kRed ? 'r' : c == kBlue ? 'b' : '?';
    }
    return out;
  }

 private:
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
};

TEST(GdiDrawingTest, ARectangleIsOutlinedByThePenAndFilledByTheBrushUpToItsRightAndBottomEdges) {
  Canvas canvas;
  // Right 6 and bottom 5 are exclusive: the outline runs over columns 1 to 5 and rows 1 to 4,
  // leaving columns 2 to 4 of rows 2 and 3 to the brush.
  ASSERT_TRUE(Rectangle(canvas.dc(), 1, 1, 6, 5));
  EXPECT_EQ(canvas.row(0, 0, 8), "........");
  EXPECT_EQ(canvas.row(1, 0, 8), ".rrrrr..");
  EXPECT_EQ(canvas.row(2, 0, 8), ".rbbbr..");
  EXPECT_EQ(canvas.row(3, 0, 8), ".rbbbr..");
  EXPECT_EQ(canvas.row(4, 0, 8), ".rrrrr..");
  EXPECT_EQ(canvas.row(5, 0, 8), "........");
}

TEST(GdiDrawingTest, AnEllipseIsSymmetricAndStaysInsideItsBox) {
  Canvas canvas;
  // The box covers columns 2 to 12 and rows 1 to 9. Both counts are odd, so there is a single
  // middle row, 5.
  ASSERT_TRUE(Ellipse(canvas.dc(), 2, 1, 13, 10));
  for (int y = 1; y < 10; ++y) {
    const std::string line = canvas.row(y, 2, 13);
    EXPECT_EQ(line, std::string(line.rbegin(), line.rend())) << "row " << y;
    EXPECT_EQ(canvas.row(y, 0, 2), "..");
    EXPECT_EQ(canvas.row(y, 13, 16), "...");
    // 10 - y pairs row 1 with row 9 and row 5 with itself.
    EXPECT_EQ(canvas.row(y, 2, 13), canvas.row(10 - y, 2, 13)) << "row " << y;
  }
  EXPECT_EQ(canvas.row(5, 2, 13), "rbbbbbbbbbr");  // the widest row: the outline at both ends
  EXPECT_EQ(canvas.row(0), std::string(16, '.'));
  EXPECT_EQ(canvas.row(10), std::string(16, '.'));
}

TEST(GdiDrawingTest, LinesAndPolylinesLeaveOutTheirLastPoint) {
  Canvas canvas;
  MoveToEx(canvas.dc(), 1, 2, nullptr);
  LineTo(canvas.dc(), 5, 2);
  EXPECT_EQ(canvas.row(2, 0, 7), ".rrrr..");
  // The corner (3, 4) ends the first segment but starts the second, so it is drawn; only the final
  // point (3, 7) stays white.
  const POINT corner[] = {{1, 4}, {3, 4}, {3, 7}};
  Polyline(canvas.dc(), corner, 3);
  EXPECT_EQ(canvas.row(4, 0, 5), ".rrr.");
  EXPECT_EQ(canvas.row(6, 0, 5), "...r.");
  EXPECT_EQ(canvas.row(7, 0, 5), ".....");
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  MoveToEx(canvas.dc(), 0, 9, nullptr);
  LineTo(canvas.dc(), 10, 9);
  EXPECT_EQ(canvas.row(9), std::string(16, '.'));
}

TEST(GdiDrawingTest, XorTwiceRestoresThePixelsAndAndMasksThem) {
  Canvas canvas;
  Canvas other;
  const RECT all{0, 0, 16, 12};
  FillRect(other.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // This colour is the complement of red: 0xFF0000 XOR 0x00FFFF gives white, and ANDing the two
  // gives black.
  SetPixel(other.dc(), 3, 3, RGB(0, 255, 255));
  SetPixel(canvas.dc(), 3, 3, kRed);
  ASSERT_TRUE(BitBlt(canvas.dc(), 0, 0, 16, 12, other.dc(), 0, 0, SRCINVERT));
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 3), kWhite);
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), kWhite);  // XOR with black changes nothing
  BitBlt(canvas.dc(), 0, 0, 16, 12, other.dc(), 0, 0, SRCINVERT);
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 3), kRed);
  BitBlt(canvas.dc(), 0, 0, 16, 12, other.dc(), 0, 0, SRCAND);
  EXPECT_EQ(GetPixel(canvas.dc(), 3, 3), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 5, 5), RGB(0, 0, 0));
  SetROP2(canvas.dc(), R2_XORPEN);
  SetPixel(canvas.dc(), 8, 8, kWhite);
  MoveToEx(canvas.dc(), 8, 8, nullptr);
  // With its end point left out, this line covers just the pixel (8, 8).
  LineTo(canvas.dc(), 9, 8);
  EXPECT_EQ(GetPixel(canvas.dc(), 8, 8), RGB(0, 255, 255));  // white XOR red
}

TEST(GdiDrawingTest, TextHasFixedMetricsAndDrawsInTheTextColourOnlyWhereItStands) {
  Canvas canvas(64, 20);
  SIZE size;
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc(), L"Spot", -1, &size));
  EXPECT_EQ(size.cx, 4 * kFontCellWidth);
  EXPECT_EQ(size.cy, kFontCellHeight);
  // Only the width of 20 limits the text. DT_CALCRECT measures without drawing, and the result is
  // the height of two lines, broken at the space.
  RECT measured{0, 0, 20, 0};
  EXPECT_EQ(DrawTextW(canvas.dc(), L"ab cd", -1, &measured, DT_WORDBREAK | DT_CALCRECT), 2 * kFontCellHeight);
  SetTextColor(canvas.dc(), kRed);
  SetBkMode(canvas.dc(), TRANSPARENT);
  TextOutW(canvas.dc(), 0, 0, L"A A", -1);
  int red = 0;
  for (int y = 0; y < kFontCellHeight; ++y) {
    for (int x = 0; x < 64; ++x) {
      red += GetPixel(canvas.dc(), x, y) == kRed ? 1 : 0;
    }
    // The second cell holds the space between the letters and must stay white on each line of the
    // text.
    EXPECT_EQ(canvas.row(y, kFontCellWidth, 2 * kFontCellWidth), std::string(kFontCellWidth, '.'));
  }
  // The glyph shapes are not fixed here, only that some red was drawn.
  EXPECT_GT(red, 0);
}

TEST(GdiDrawingTest, SavedStatesComeBackAndStockObjectsOutliveDeleteObject) {
  Canvas canvas;
  const int saved = SaveDC(canvas.dc());
  SetTextColor(canvas.dc(), kBlue);
  // The pen returned is the canvas's red one, which RestoreDC must make current again.
  HGDIOBJ pen = SelectObject(canvas.dc(), GetStockObject(WHITE_PEN));
  ASSERT_TRUE(RestoreDC(canvas.dc(), saved));
  EXPECT_EQ(GetTextColor(canvas.dc()), RGB(0, 0, 0));
  EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), pen);
  // -1 means the latest saved state, but the restore above has already taken the only one.
  EXPECT_FALSE(RestoreDC(canvas.dc(), -1));
  // Deleting a stock object reports success without effect; the GetObjectW call below shows that
  // the brush is still there.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  LOGBRUSH brush;
  EXPECT_EQ(GetObjectW(GetStockObject(BLACK_BRUSH), sizeof brush, &brush), static_cast<int>(sizeof brush));
  EXPECT_EQ(GetObjectW(GetSysColorBrush(COLOR_WINDOW), sizeof brush, &brush), static_cast<int>(sizeof brush));
  EXPECT_EQ(brush.lbColor, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetSysColorBrush(99), nullptr);
  // A pen deleted while selected draws nothing rather than being followed.
  HPEN gone = CreatePen(PS_SOLID, 1, kRed);
  SelectObject(canvas.dc(), gone);
  // The context still has this handle selected. LineTo must then succeed and leave the row white.
  DeleteObject(gone);
  MoveToEx(canvas.dc(), 0, 11, nullptr);
  EXPECT_TRUE(LineTo(canvas.dc(), 16, 11));
  EXPECT_EQ(canvas.row(11), std::string(16, '.'));
  // The handle passed as a context is a deleted pen, so nothing can be selected into it.
  EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(gone), GetStockObject(WHITE_PEN)), nullptr);
}

TEST(GdiDrawingTest, AWindowPaintsOnASurfaceOfItsClientSize) {
  // A popup style without a border makes the client area the full 30 x 20.
  HWND window =
      CreateWindowExW(0, L"AfxWnd", L"", WS_POPUP | WS_VISIBLE, 0, 0, 30, 20, nullptr, 0, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  HDC dc = GetDC(window);
  const RECT spot{2, 2, 4, 4};
  FillRect(dc, &spot, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(window, dc);
  // Looked up after ReleaseDC, as the painted pixels must remain on the window's surface.
  const HBITMAP__* surface = Korb::windowSurface(window);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->width, 30);
  EXPECT_EQ(surface->height, 20);
  // Four bytes a pixel, so this is the first byte of pixel (3, 3), the last one inside the spot,
  // whose right and bottom 4 are exclusive.
  EXPECT_EQ(surface->line(3)[3 * 4], 0);
  DestroyWindow(window);
  EXPECT_EQ(GetDC(window), nullptr);
}

}  // namespace

namespace {

TEST(GdiDrawingTest, MfcContextsSelectAndPutBackWhatWasSelected) {
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 32, nullptr));
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap* old = dc.SelectObject(&bitmap);
  EXPECT_EQ(old, nullptr);  // a new context has no bitmap
  CPen pen(PS_SOLID, 1, kRed);
  CPen* before = dc.SelectObject(&pen);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->m_hObject, GetStockObject(BLACK_PEN));
  // The fill comes before the line, since it would otherwise cover it.
  dc.FillSolidRect(0, 0, 8, 8, kBlue);
  dc.MoveTo(0, 0);
  dc.LineTo(8, 0);
  EXPECT_EQ(dc.GetPixel(7, 0), kRed);
  EXPECT_EQ(dc.GetPixel(7, 1), kBlue);
  // pen is declared after dc and so destroyed before it; putting the old pen back keeps it from
  // being deleted while selected.
  dc.SelectObject(before);
  // The cast picks the CBitmap overload, and null stands for the state before the first selection.
  dc.SelectObject(static_cast<CBitmap*>(nullptr));
}

TEST(GdiDrawingTest, TheResourceManagerDrawsEachLightIconInItsThemesInk) {
  for (const UINT id : {2008u, 2010u, 2013u, 2014u, 2255u, 2258u, 2264u, 2266u}) {
    HICON icon = nyuiLoadResourceIcon(id, 16, 16);
    ASSERT_NE(icon, nullptr) << id;
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP described;
    GetObjectW(info.hbmColor, sizeof described, &described);
    EXPECT_EQ(described.bmWidth, 16);
    int shown = 0;
    const HICON__* kept = Korb::findIcon(icon);
    // Counts pixels whose fourth byte, the alpha, is not zero. Of 256, more than 10 and fewer than
    // 200 must show, which rules out both an empty icon and a filled square.
    for (size_t i = 0; i < kept->pixels.size(); i += 4) shown += kept->pixels[i + 3] > 0 ? 1 : 0;
    EXPECT_GT(shown, 10) << id;
    EXPECT_LT(shown, 200) << id;
    const bool dark = id > 2100;
    // Byte 2 of the first pixel is its red part: ids above 2100 need a light ink, the lower ones a
    // dark ink.
    EXPECT_EQ(kept->pixels[2] > 128, dark) << id;
    // GetIconInfo makes new bitmaps that the caller must delete, apart from the icon itself.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  EXPECT_EQ(nyuiLoadResourceIcon(1, 16, 16), nullptr);
  EXPECT_EQ(nyuiLoadResourceIcon(2008, 0, 16), nullptr);
}

TEST(GdiDrawingTest, TheDrawingWindowColoursAreTheHostsUntilSet) {
  NyColorSettings main;
  NyColorSettingsEx extended;
  EXPECT_FALSE(nyedGetCurrentColorsEx(nullptr, &extended));
  ASSERT_TRUE(nyedGetCurrentColorsEx(&main, &extended));
  EXPECT_EQ(main.colors[kNyLayoutBackgroundColor], RGB(255, 255, 255));
  main.colors[kNyLightGlyphColor] = kRed;
  ASSERT_TRUE(nyedSetCurrentColorsEx(&main, &extended));
  // Reading into a fresh struct shows that the colour was kept by the host and not just left in
  // main.
  NyColorSettings read;
  nyedGetCurrentColorsEx(&read, &extended);
  EXPECT_EQ(read.colors[kNyLightGlyphColor], kRed);
  Korb::resetDrawingWindowColors();
}

}  // namespace
