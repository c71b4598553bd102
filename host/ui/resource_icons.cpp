// The icons of the host's resource manager, drawn by the host itself with its GDI: each is a figure
// stroked in white on black at the size asked for, then turned into the theme's ink with the white's
// brightness as its alpha. The light theme's icons are dark, the dark theme's light.
#include <array>
#include <cstdint>
#include <vector>

#include "host/win/gdi_icon_object.h"
#include "hostapi/ui/resource_manager.h"
#include "hostapi/win/gdi_drawing.h"

namespace {

enum class Figure { distantLight, pointLight, spotLight, webLight };

struct IconEntry {
  UINT id;
  Figure figure;
  COLORREF ink;
};

constexpr COLORREF kLightThemeInk = RGB(40, 40, 40);
constexpr COLORREF kDarkThemeInk = RGB(230, 230, 230);

// Light theme 2008, 2010, 2013, 2014; dark theme 2255, 2258, 2264, 2266: distant, point, spot, web.
constexpr std::array<IconEntry, 8> kIcons = {{
    {2008, Figure::distantLight, kLightThemeInk},
    {2010, Figure::pointLight, kLightThemeInk},
    {2013, Figure::spotLight, kLightThemeInk},
    {2014, Figure::webLight, kLightThemeInk},
    {2255, Figure::distantLight, kDarkThemeInk},
    {2258, Figure::pointLight, kDarkThemeInk},
    {2264, Figure::spotLight, kDarkThemeInk},
    {2266, Figure::webLight, kDarkThemeInk},
}};

const IconEntry* findIcon(UINT id) {
  for (const IconEntry& entry : kIcons) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

void line(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// Parallel rays coming down from the upper left: the sun's light.
void drawDistant(HDC dc, int w, int h) {
  for (int i = 0; i < 3; ++i) {
    const int offset = i * w / 4;
    line(dc, offset, 0, offset + w * 3 / 4, h * 3 / 4);
  }
  line(dc, w / 4, h - 2, w - 1, h - 2);
}

// A bulb: a circle with rays round it.
void drawPoint(HDC dc, int w, int h) {
  Ellipse(dc, w / 4, h / 4, w - w / 4, h - h / 4);
  line(dc, w / 2, 0, w / 2, h / 5);
  line(dc, w / 2, h - h / 5, w / 2, h);
  line(dc, 0, h / 2, w / 5, h / 2);
  line(dc, w - w / 5, h / 2, w, h / 2);
}

// A lamp with its cone of light widening to the right.
void drawSpot(HDC dc, int w, int h) {
  Ellipse(dc, 0, h / 2 - h / 8, w / 4, h / 2 + h / 8);
  line(dc, w / 8, h / 2 - h / 8, w - 1, 1);
  line(dc, w / 8, h / 2 + h / 8, w - 1, h - 2);
  line(dc, w - 1, 1, w - 1, h - 2);
}

// A photometric web: a sphere with its parallels and meridian.
void drawWeb(HDC dc, int w, int h) {
  Ellipse(dc, 0, 0, w, h);
  Ellipse(dc, w / 3, 0, w - w / 3, h);
  line(dc, 1, h / 3, w - 1, h / 3);
  line(dc, 1, h - h / 3, w - 1, h - h / 3);
}

void drawFigure(HDC dc, Figure figure, int w, int h) {
  switch (figure) {
    case Figure::distantLight:
      return drawDistant(dc, w, h);
    case Figure::pointLight:
      return drawPoint(dc, w, h);
    case Figure::spotLight:
      return drawSpot(dc, w, h);
    case Figure::webLight:
      return drawWeb(dc, w, h);
  }
}

const wchar_t* figureName(Figure figure) {
  switch (figure) {
    case Figure::distantLight:
      return L"distant light";
    case Figure::pointLight:
      return L"point light";
    case Figure::spotLight:
      return L"spot light";
    case Figure::webLight:
      return L"web light";
  }
  return L"";
}

}  // namespace

HICON nyuiLoadResourceIcon(UINT id, int width, int height) {
  const IconEntry* entry = findIcon(id);
  if (entry == nullptr || width <= 0 || height <= 0 || width > 256 || height > 256) {
    return nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP canvas = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, canvas);
  const RECT all{0, 0, width, height};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SelectObject(dc, GetStockObject(WHITE_PEN));
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  drawFigure(dc, entry->figure, width, height);
  DeleteDC(dc);
  const auto* drawn = static_cast<const std::uint8_t*>(bits);
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = GetBValue(entry->ink);
    pixels[i + 1] = GetGValue(entry->ink);
    pixels[i + 2] = GetRValue(entry->ink);
    pixels[i + 3] = drawn[i + 1];
  }
  DeleteObject(canvas);
  HICON icon = Korb::makeIcon(width, height, std::move(pixels));
  if (HICON__* made = Korb::findIcon(icon)) {
    made->description = figureName(entry->figure);
  }
  return icon;
}
