// The coloured static: its background filled with its own brush, its text in its own colour moved by
// the offsets and placed by the window's alignment style, or an icon centred in its place.
#include "lighting/xc_color_static.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/testkit/case_printer.h"
#include "host/testkit/host_session.h"
#include "host/win/gdi_icon_object.h"
#include "hostapi/mfc/common_controls.h"
#include "hostapi/mfc/control_bar.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/win/gdi_drawing.h"
#include "hostapi/win/system_metrics.h"

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr int kWidth = 120;
constexpr int kHeight = 40;

struct Ink {
  int left = kWidth;
  int top = kHeight;
  int right = -1;
  int bottom = -1;
  int others = 0;  // pixels neither background nor text
};

struct Painted {
  COLORREF corner = 0;
  Ink ink;
};

Painted paint(CXColorStatic& label, DWORD style, int xOffset, int yOffset, HICON icon = nullptr) {
  HWND window = ::CreateWindowExW(0, L"Static", L"Ab", WS_CHILD | WS_VISIBLE | style, 0, 0, kWidth, kHeight,
                                  nyedGetMainFrame()->m_hWnd, 0, nullptr, nullptr);
  EXPECT_TRUE(label.SubclassWindow(window));
  label.SetBackgroundColor(kGrey);
  label.SetTextColor(kRed);
  label.SetTextOffsets(xOffset, yOffset);
  label.SetIcon(icon);
  // As the system paints a window: the background erased, then the paint.
  HDC dc = ::GetDC(window);
  ::SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ::SendMessageW(window, WM_PAINT, 0, 0);
  Painted painted;
  painted.corner = ::GetPixel(dc, 0, 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const COLORREF pixel = ::GetPixel(dc, x, y);
      if (pixel == kGrey) continue;
      if (pixel != kRed) ++painted.ink.others;
      painted.ink.left = std::min(painted.ink.left, x);
      painted.ink.top = std::min(painted.ink.top, y);
      painted.ink.right = std::max(painted.ink.right, x);
      painted.ink.bottom = std::max(painted.ink.bottom, y);
    }
  }
  ::ReleaseDC(window, dc);
  label.DestroyWindow();
  return painted;
}

struct PlaceCase {
  const char* name;
  DWORD style;
  int xOffset;
  int yOffset;
};

class ColorStaticPlaceTest : public testing::TestWithParam<PlaceCase> {
 protected:
  Korb::Testkit::HostSession host_;
};

// Each case against the plain left-aligned text at no offset: the alignment moves the text
// sideways, the offsets move it by exactly their amount, centring the image centres it vertically.
TEST_P(ColorStaticPlaceTest, TheTextIsPlacedByItsStyleAndOffsets) {
  CXColorStatic plainLabel;
  const Painted plain = paint(plainLabel, SS_LEFT, 0, 0);
  ASSERT_EQ(plain.corner, kGrey);
  ASSERT_GE(plain.ink.right, 0) << "the text drew nothing";
  EXPECT_EQ(plain.ink.others, 0);
  CXColorStatic label;
  const Painted painted = paint(label, GetParam().style, GetParam().xOffset, GetParam().yOffset);
  const int width = plain.ink.right - plain.ink.left;
  const int height = plain.ink.bottom - plain.ink.top;
  EXPECT_EQ(painted.ink.right - painted.ink.left, width);
  EXPECT_EQ(painted.ink.bottom - painted.ink.top, height);
  const DWORD alignment = GetParam().style & (SS_CENTER | SS_RIGHT);
  // The built-in font keeps a glyph's ink a pixel inside its cell: edges are compared within 2.
  if (alignment == SS_RIGHT) {
    EXPECT_NEAR(painted.ink.right, kWidth - 1 + GetParam().xOffset, 2);
  } else if (alignment == SS_CENTER) {
    EXPECT_NEAR(painted.ink.left + width / 2, kWidth / 2 + GetParam().xOffset, 2);
  } else {
    EXPECT_EQ(painted.ink.left, plain.ink.left + GetParam().xOffset);
  }
  if ((GetParam().style & SS_CENTERIMAGE) != 0) {
    EXPECT_NEAR(painted.ink.top + height / 2, kHeight / 2 + GetParam().yOffset, 2);
  } else {
    EXPECT_EQ(painted.ink.top, plain.ink.top + GetParam().yOffset);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, ColorStaticPlaceTest,
                         testing::Values(PlaceCase{"LeftMovedDown", SS_LEFT, 0, 4},
                                         PlaceCase{"LeftMovedRight", SS_LEFT, 7, 0},
                                         PlaceCase{"Right", SS_RIGHT, 0, 0},
                                         PlaceCase{"CentredMovedRight", SS_CENTER, 6, 0},
                                         PlaceCase{"CentredImageMovedDown", SS_CENTERIMAGE, 0, 4}),
                         Korb::Testkit::CaseNameOfField<&PlaceCase::name>());

TEST(ColorStatic, StartsInTheButtonColoursWithACopyOfTheWindowsFont) {
  Korb::Testkit::HostSession host;
  CXColorStatic label;
  EXPECT_EQ(label.textColor(), GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(label.backgroundColor(), GetSysColor(COLOR_BTNFACE));
  HWND window = ::CreateWindowExW(0, L"Static", L"Ab", WS_CHILD, 0, 0, kWidth, kHeight,
                                  nyedGetMainFrame()->m_hWnd, 0, nullptr, nullptr);
  ASSERT_TRUE(label.SubclassWindow(window));
  ASSERT_NE(label.font(), nullptr);
  label.DestroyWindow();
}

// With an icon the text is not drawn: the icon alone, at the system's icon size, in the middle.
TEST(ColorStatic, AnIconIsDrawnCentredInPlaceOfTheText) {
  Korb::Testkit::HostSession host;
  const int side = GetSystemMetrics(SM_CXICON);
  ASSERT_EQ(GetSystemMetrics(SM_CYICON), side);
  std::vector<std::uint8_t> red(static_cast<size_t>(side * side) * 4, 0);
  for (size_t i = 0; i < red.size(); i += 4) {
    red[i + 2] = GetRValue(kRed);
    red[i + 3] = 255;
  }
  HICON icon = Korb::makeIcon(side, side, red);
  ASSERT_NE(icon, nullptr);
  for (const DWORD style : {SS_LEFT, SS_RIGHT | SS_CENTERIMAGE}) {
    CXColorStatic label;
    const Painted painted = paint(label, style, 7, 4, icon);
    EXPECT_EQ(painted.corner, kGrey);
    EXPECT_EQ(painted.ink.others, 0) << "the text was drawn too";
    EXPECT_EQ(painted.ink.left, (kWidth - side) / 2);
    EXPECT_EQ(painted.ink.top, (kHeight - side) / 2);
    EXPECT_EQ(painted.ink.right, (kWidth - side) / 2 + side - 1);
    EXPECT_EQ(painted.ink.bottom, (kHeight - side) / 2 + side - 1);
  }
  DestroyIcon(icon);
}

}  // namespace
