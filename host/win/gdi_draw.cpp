// Drawing with pens and brushes: pixels, lines, polylines, rectangles, ellipses, and copies between
// contexts with raster operations. Pixels drawn are opaque; XOR and AND leave the alpha byte alone.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/win/gdi_dc_object.h"
#include "host/win/gdi_paint_record.h"

namespace {

// Rasterises shapes and copies pixel by pixel into the bitmap a context targets. Each call looks
// up its context, wraps the target and a raster operation in a Canvas, and draws through plot or
// span, which clip to the bitmap; BitBlt's copying loop does its own clipping and combining.
// Lines, rectangles and ellipses take the operation from the context's state, while SetPixel,
// FillRect, FrameRect and InvertRect fix their own. LineTo also moves the state's position, where
// the next LineTo starts. LineTo and FillRect record what they paint before drawing it.
struct Canvas {
  HBITMAP__* bitmap = nullptr;
  int rop2 = R2_COPYPEN;

  bool inside(int x, int y) const {
    // A null bitmap counts as having no pixels, so drawing into a context without a target does
    // nothing and needs no test in the shapes.
    return bitmap != nullptr && x >= 0 && y >= 0 && x < bitmap->width && y < bitmap->height;
  }
  // Does no clipping of its own; call it only for a point that inside() accepts.
  std::uint8_t* at(int x, int y) const { return bitmap->line(y) + static_cast<size_t>(x) * 4; }

  void plot(int x, int y, COLORREF color) const {
    if (!inside(x, y)) {
      return;
    }
    std::uint8_t* pixel = at(x, y);
    // Pixels are stored blue first, while a COLORREF has red in its lowest byte.
    const std::uint8_t bgr[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
    for (int c = 0; c < 3; ++c) {
      // Operations not listed here draw as R2_COPYPEN does. R2_NOT ignores the colour.
      switch (rop2) {
        case R2_XORPEN:
          pixel[c] ^= bgr[c];
          break;
        case R2_MASKPEN:
          pixel[c] &= bgr[c];
          break;
        case R2_NOT:
          pixel[c] = static_cast<std::uint8_t>(~pixel[c]);
          break;
        default:
          pixel[c] = bgr[c];
          pixel[3] = 0xFF;
          break;
      }
    }
  }
  // x1 is excluded, so a span with x1 <= x0 draws nothing.
  void span(int y, int x0, int x1, COLORREF color) const {
    for (int x = x0; x < x1; ++x) {
      plot(x, y, color);
    }
  }
};

Canvas canvasOf(const HDC__& dc) {
  return {dc.target(), dc.state.rop2};
}

// The pen's colour, or nothing for a null (or deleted) pen.
const HPEN__* drawingPen(const HDC__& dc) {
  const HPEN__* pen = Korb::findPen(dc.state.pen);
  return pen != nullptr && pen->style != PS_NULL ? pen : nullptr;
}
// The handle is looked up at each use, so a brush deleted while still selected leaves the shape
// unfilled, just as BS_NULL does.
const HBRUSH__* fillingBrush(HBRUSH handle) {
  const HBRUSH__* brush = Korb::findBrush(handle);
  return brush != nullptr && brush->style != BS_NULL ? brush : nullptr;
}

// A pen wider than a pixel is a square of that width round each point of the line.
void plotWithPen(const Canvas& canvas, const HPEN__& pen, int x, int y) {
  // An even width leans right and down: width 3 covers x - 1 to x + 1, width 4 covers x - 1 to x +
  // 2.
  const int before = (pen.width - 1) / 2;
  for (int dy = 0; dy < pen.width; ++dy) {
    for (int dx = 0; dx < pen.width; ++dx) {
      canvas.plot(x - before + dx, y - before + dy, pen.color);
    }
  }
}

// Bresenham's line from (x0, y0) up to but not including (x1, y1).
void drawLine(const Canvas& canvas, const HPEN__& pen, int x0, int y0, int x1, int y1) {
  const int dx = std::abs(x1 - x0);
  // Kept negative, so that one error term can be compared with both dx and dy.
  const int dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  int step = 0;
  // Equal end points draw nothing, as the last point is left out.
  while (x0 != x1 || y0 != y1) {
    // Dashes are 8 steps drawn and 4 skipped. A dotted line draws every other step.
    const bool dash = pen.style == PS_DASH && (step % 12) >= 8;
    const bool dot = pen.style == PS_DOT && (step % 2) == 1;
    if (!dash && !dot) {
      plotWithPen(canvas, pen, x0, y0);
    }
    ++step;
    // Both tests below use this one value, so a step can move in x and y at once. From (0, 0) to
    // (3, 1) the error starts at 2, and the points drawn are (0, 0), (1, 0) and (2, 1).
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x0 += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y0 += stepY;
    }
  }
}

// The ellipse in the box left..right-1, top..bottom-1: each row's first and last pixel inside it.
bool ellipseRow(int left, int top, int right, int bottom, int y, int& x0, int& x1) {
  const double cx = (left + right - 1) / 2.0;
  const double cy = (top + bottom - 1) / 2.0;
  const double a = (right - left) / 2.0;
  const double b = (bottom - top) / 2.0;
  // For a box of 0, 0, 5, 5 and y = 0, v is -0.8 and half is 2.5 * 0.6 = 1.5, so the row runs from
  // x = 1 to x = 3.
  const double v = (y - cy) / b;
  if (a <= 0 || b <= 0 || std::fabs(v) > 1.0) {
    return false;
  }
  const double half = a * std::sqrt(1.0 - v * v);
  // The small margin keeps a pixel lying exactly on the edge from being lost to rounding.
  x0 = static_cast<int>(std::ceil(cx - half - 1e-9));
  x1 = static_cast<int>(std::floor(cx + half + 1e-9));
  x0 = std::max(x0, left);
  x1 = std::min(x1, right - 1);
  return x0 <= x1;
}

}  // namespace

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  const HDC__* dc = Korb::findDc(handle);
  if (dc == nullptr) {
    return CLR_INVALID;
  }
  Canvas canvas{dc->target(), R2_COPYPEN};
  if (!canvas.inside(x, y)) {
    return CLR_INVALID;
  }
  canvas.plot(x, y, color);
  // Clearing the top byte keeps a drawn colour from being mistaken for CLR_INVALID.
  return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  const HDC__* dc = Korb::findDc(handle);
  if (dc == nullptr) {
    return CLR_INVALID;
  }
  const Canvas canvas = canvasOf(*dc);
  if (!canvas.inside(x, y)) {
    return CLR_INVALID;
  }
  const std::uint8_t* pixel = canvas.at(x, y);
  return RGB(pixel[2], pixel[1], pixel[0]);
}

BOOL LineTo(HDC handle, int x, int y) {
  HDC__* dc = Korb::findDc(handle);
  if (dc == nullptr) {
    return FALSE;
  }
  if (const HPEN__* pen = drawingPen(*dc)) {
    // The entry and the line both start at the current position, so they must come before it is
    // moved.
    Korb::recordPainting(
        *dc, Korb::PaintRecordEntry::of(Korb::PaintRecordEntry::Kind::line,
                                        {dc->state.position.x, dc->state.position.y, x, y}, pen->color));
    drawLine(canvasOf(*dc), *pen, dc->state.position.x, dc->state.position.y, x, y);
  }
  // Moves even without a pen, so a null pen can be used to skip ahead.
  dc->state.position = {x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  HDC__* dc = Korb::findDc(handle);
  if (dc == nullptr || points == nullptr || count < 2) {
    return FALSE;
  }
  if (const HPEN__* pen = drawingPen(*dc)) {
    for (int i = 1; i < count; ++i) {
      // Each segment leaves out its end point and the next one starts on it, so joints are drawn
      // once and the final point is not drawn. Dash patterns start afresh with each segment, and
      // the context's position is neither used nor moved.
      drawLine(canvasOf(*dc), *pen, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    }
  }
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  const HDC__* dc = Korb::findDc(handle);
  if (dc == nullptr) {
    return FALSE;
  }
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const Canvas canvas = canvasOf(*dc);
  const HPEN__* pen = drawingPen(*dc);
  // With a pen the fill keeps off the outline, so an XOR operation meets each pixel once. For 0,
  // 0, 4, 3 the fill covers only x = 1 and 2 on row 1.
  const int inset = pen != nullptr ? 1 : 0;
  if (const HBRUSH__* brush = fillingBrush(dc->state.brush)) {
    for (int y = top + inset; y < bottom - inset; ++y) {
      canvas.span(y, left + inset, right - inset, brush->color);
    }
  }
  if (pen != nullptr && right > left && bottom > top) {
    canvas.span(top, left, right, pen->color);
    // A rectangle one pixel high or wide has a single edge there; drawing it twice would cancel
    // out under XOR.
    if (bottom - 1 > top) canvas.span(bottom - 1, left, right, pen->color);
    for (int y = top + 1; y < bottom - 1; ++y) {
      canvas.plot(left, y, pen->color);
      if (right - 1 > left) canvas.plot(right - 1, y, pen->color);
    }
  }
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  const HDC__* dc = Korb::findDc(handle);
  if (dc == nullptr) {
    return FALSE;
  }
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  // Bounds the row table below, whose size comes straight from the caller's coordinates.
  if (bottom - top > 2 * Korb::kMaxBitmapSide || right - left > 2 * Korb::kMaxBitmapSide) {
    return FALSE;
  }
  const Canvas canvas = canvasOf(*dc);
  const HPEN__* pen = drawingPen(*dc);
  const HBRUSH__* brush = fillingBrush(dc->state.brush);
  // A pixel of the ellipse is on its outline when a neighbour above, below or beside it is not.
  struct Row {
    bool any = false;
    int x0 = 0;
    int x1 = -1;
    bool covers(int x) const { return any && x >= x0 && x <= x1; }
  };
  // Row y is kept at index y - top + 1. The spare rows at both ends stay empty, so the first and
  // last rows find a neighbour without range tests.
  std::vector<Row> rows(static_cast<size_t>(bottom - top + 2));
  for (int y = top; y < bottom; ++y) {
    Row& row = rows[static_cast<size_t>(y - top + 1)];
    row.any = ellipseRow(left, top, right, bottom, y, row.x0, row.x1);
  }
  for (int y = top; y < bottom; ++y) {
    const Row& row = rows[static_cast<size_t>(y - top + 1)];
    if (!row.any) {
      continue;
    }
    if (brush != nullptr) {
      canvas.span(y, row.x0, row.x1 + 1, brush->color);
    }
    if (pen == nullptr) {
      continue;
    }
    const Row& above = rows[static_cast<size_t>(y - top)];
    const Row& below = rows[static_cast<size_t>(y - top + 2)];
    for (int x = row.x0; x <= row.x1; ++x) {
      // In a 5 by 5 ellipse row 0 spans 1 to 3 and row 1 spans 0 to 4. All of row 0 is outline, as
      // nothing lies above it, but only x = 0 and x = 4 of row 1 are.
      if (x == row.x0 || x == row.x1 || !above.covers(x) || !below.covers(x)) {
        canvas.plot(x, y, pen->color);
      }
    }
  }
  return TRUE;
}

int FillRect(HDC handle, const RECT* rect, HBRUSH handleBrush) {
  const HDC__* dc = Korb::findDc(handle);
  const HBRUSH__* brush = Korb::findBrush(handleBrush);
  if (dc == nullptr || rect == nullptr || brush == nullptr) {
    return 0;
  }
  // A null brush counts as success but paints and records nothing.
  if (brush->style == BS_NULL) {
    return 1;
  }
  Korb::recordPainting(*dc,
                       Korb::PaintRecordEntry::of(Korb::PaintRecordEntry::Kind::fill, *rect, brush->color));
  const Canvas canvas{dc->target(), R2_COPYPEN};
  for (int y = rect->top; y < rect->bottom; ++y) {
    canvas.span(y, rect->left, rect->right, brush->color);
  }
  return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH handleBrush) {
  const HDC__* dc = Korb::findDc(handle);
  const HBRUSH__* brush = Korb::findBrush(handleBrush);
  if (dc == nullptr || rect == nullptr || brush == nullptr) {
    return 0;
  }
  const Canvas canvas{dc->target(), R2_COPYPEN};
  if (rect->right <= rect->left || rect->bottom <= rect->top) {
    return 1;
  }
  canvas.span(rect->top, rect->left, rect->right, brush->color);
  canvas.span(rect->bottom - 1, rect->left, rect->right, brush->color);
  // The corners are drawn again here, which changes nothing because R2_COPYPEN just overwrites
  // them with the same colour.
  for (int y = rect->top; y < rect->bottom; ++y) {
    canvas.plot(rect->left, y, brush->color);
    canvas.plot(rect->right - 1, y, brush->color);
  }
  return 1;
}

BOOL InvertRect(HDC handle, const RECT* rect) {
  const HDC__* dc = Korb::findDc(handle);
  if (dc == nullptr || rect == nullptr) {
    return FALSE;
  }
  // Inverting the same rectangle twice restores its colours.
  const Canvas canvas{dc->target(), R2_NOT};
  for (int y = rect->top; y < rect->bottom; ++y) {
    canvas.span(y, rect->left, rect->right, 0);
  }
  return TRUE;
}

BOOL BitBlt(HDC targetHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX, int sourceY,
            DWORD operation) {
  const HDC__* target = Korb::findDc(targetHandle);
  if (target == nullptr || target->target() == nullptr) {
    return FALSE;
  }
  const Canvas out{target->target(), R2_COPYPEN};
  // These operations need no source, so the source handle is not even looked up. PATCOPY without a
  // usable brush fills with black.
  if (operation == BLACKNESS || operation == WHITENESS || operation == PATCOPY) {
    const HBRUSH__* brush = fillingBrush(target->state.brush);
    const COLORREF fill = operation == BLACKNESS   ? RGB(0, 0, 0)
                          : operation == WHITENESS ? RGB(255, 255, 255)
                          : brush != nullptr       ? brush->color
                                                   : RGB(0, 0, 0);
    for (int row = 0; row < height; ++row) {
      out.span(y + row, x, x + width, fill);
    }
    return TRUE;
  }
  const HDC__* source = Korb::findDc(sourceHandle);
  const Canvas in{source != nullptr ? source->target() : nullptr, R2_COPYPEN};
  if (in.bitmap == nullptr) {
    return FALSE;
  }
  if (operation != SRCCOPY && operation != SRCAND && operation != SRCINVERT && operation != SRCPAINT) {
    return FALSE;
  }
  // Copy through a buffer, so that a context copied onto itself reads the pixels as they were.
  const size_t rowBytes = static_cast<size_t>(std::max(width, 0)) * 4;
  std::vector<std::uint8_t> buffer(rowBytes * static_cast<size_t>(std::max(height, 0)), 0);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      if (in.inside(sourceX + column, sourceY + row)) {
        std::copy_n(in.at(sourceX + column, sourceY + row), 4, &buffer[row * rowBytes + column * 4]);
      }
    }
  }
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // Target pixels whose source lies outside the source bitmap keep their value, so the zeros
      // left in the buffer for them are never used.
      if (!out.inside(x + column, y + row) || !in.inside(sourceX + column, sourceY + row)) {
        continue;
      }
      std::uint8_t* pixel = out.at(x + column, y + row);
      const std::uint8_t* from = &buffer[row * rowBytes + column * 4];
      for (int c = 0; c < 4; ++c) {
        switch (operation) {
          case SRCAND:
            pixel[c] &= from[c];
            break;
          case SRCINVERT:
            // XOR of two opaque alpha bytes would give 0 and make the pixel transparent, so alpha
            // is left out.
            if (c < 3) pixel[c] ^= from[c];
            break;
          case SRCPAINT:
            pixel[c] |= from[c];
            break;
          default:
            pixel[c] = from[c];
            break;
        }
      }
    }
  }
  return TRUE;
}
