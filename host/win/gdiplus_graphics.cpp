// GDI+ drawing: brushes, rectangles and bitmaps drawn into parallelograms, on bitmaps and on what a
// device context draws into; and GDI+'s counted start-up.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "host/win/gdi_dc_object.h"
#include "hostapi/win/gdiplus.h"

namespace Gdiplus {
namespace {

// Counts the start-ups not yet shut down; drawing is refused while it is zero.
std::atomic<int> startCount{0};
std::atomic<ULONG_PTR> lastToken{0};

constexpr REAL kEpsilon = 1.1920929e-7f;
constexpr double kPi = 3.14159265358979323846;

// Source-over of a colour with alpha onto a B, G, R, A pixel.
void blend(std::uint8_t* pixel, ARGB colour) {
  const unsigned a = colour >> 24;
  if (a == 0) return;
  const unsigned r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  if (a == 0xFF) {
    pixel[0] = std::uint8_t(b), pixel[1] = std::uint8_t(g), pixel[2] = std::uint8_t(r), pixel[3] = 0xFF;
    return;
  }
  const auto mix = [a](unsigned over, unsigned under) {
    // Adding 127 rounds to the nearest value: 200 over 101 at alpha 128 is 38427 / 255 = 150.7 and
    // is stored as 151.
    return std::uint8_t((over * a + under * (255 - a) + 127) / 255);
  };
  pixel[0] = mix(b, pixel[0]), pixel[1] = mix(g, pixel[1]), pixel[2] = mix(r, pixel[2]);
  // The colour's alpha covers part of what was there, so an opaque pixel stays opaque: alpha 128
  // over 255 gives 128 + 127 = 255.
  pixel[3] = std::uint8_t(a + (pixel[3] * (255 - a) + 127) / 255);
}

// The pixel span [first, last) whose centres lie in [from, to).
void spanOf(REAL from, REAL to, int limit, int& first, int& last) {
  // Swapping the ends lets a negative width or height cover the same pixels as its positive
  // counterpart. From 1.5 to 3.5 the span is pixels 1 and 2; the centre at 3.5 belongs to the next
  // span, so rectangles sharing an edge do not both paint it. A range outside the surface ends
  // with last <= first, and the callers' loops do not run.
  if (to < from) std::swap(from, to);
  first = std::max(0, int(std::ceil(from - 0.5f)));
  last = std::min(limit, int(std::ceil(to - 0.5f)));
}

// Mixes the four bytes, alpha included, one by one. t must lie in 0 to 1, or a result could leave
// its byte and spill into the next channel.
ARGB lerp(ARGB from, ARGB to, double t) {
  ARGB out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const double a = double((from >> shift) & 0xFF), b = double((to >> shift) & 0xFF);
    out |= ARGB(std::lround(a + (b - a) * t)) << shift;
  }
  return out;
}

}  // namespace

BOOL RectF::Intersect(RectF& c, const RectF& a, const RectF& b) {
  // The edges are worked out before c is written, so c may be the same object as a or b.
  const REAL left = std::max(a.X, b.X), top = std::max(a.Y, b.Y);
  const REAL right = std::min(a.X + a.Width, b.X + b.Width),
             bottom = std::min(a.Y + a.Height, b.Y + b.Height);
  c = RectF(left, top, right - left, bottom - top);
  // Rectangles that merely touch, or overlap by no more than rounding error, count as separate; c
  // is then reset by the line below.
  if (c.Width > kEpsilon && c.Height > kEpsilon) return TRUE;
  c = RectF();
  return FALSE;
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2,
                                         REAL angle, BOOL isAngleScalable)
    : LinearGradientBrush(RectF(REAL(rect.X), REAL(rect.Y), REAL(rect.Width), REAL(rect.Height)), color1,
                          color2, angle, isAngleScalable) {}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2,
                                         REAL angle, BOOL isAngleScalable)
    : rect_(rect), from_(color1), to_(color2), angle_(angle), scalable_(isAngleScalable != FALSE) {}

Status LinearGradientBrush::SetWrapMode(WrapMode mode) {
  if (mode == WrapModeClamp) return InvalidParameter;  // as GDI+: a gradient brush does not clamp
  wrap_ = mode;
  return Ok;
}

// Projects the point on the gradient's direction, expresses it as a fraction t of the rectangle's
// extent along that direction, folds t into one repeat and mixes the two colours there.
ARGB LinearGradientBrush::colourAt(REAL x, REAL y) const {
  double radians = double(angle_) * kPi / 180.0;
  if (scalable_ && rect_.Width > 0 && rect_.Height > 0) {
    // A scalable angle is bent to the rectangle's proportions. With 45 degrees in a rectangle 200
    // wide and 100 high, atan2 sees a slope of 1/2 and the direction becomes about 26.6 degrees,
    // along the diagonal.
    radians = std::atan2(std::sin(radians) * rect_.Height / rect_.Width, std::cos(radians));
  }
  const double dx = std::cos(radians), dy = std::sin(radians);
  // The corners' projections on the direction: the first and last give the ends of the gradient.
  const double corners[4] = {rect_.X * dx + rect_.Y * dy, (rect_.X + rect_.Width) * dx + rect_.Y * dy,
                             rect_.X * dx + (rect_.Y + rect_.Height) * dy,
                             (rect_.X + rect_.Width) * dx + (rect_.Y + rect_.Height) * dy};
  const double start = *std::min_element(corners, corners + 4), end = *std::max_element(corners, corners + 4);
  // A rectangle without extent gets the first colour, which also avoids dividing by zero.
  if (end - start <= 0) return from_.GetValue();
  // At angle 0 over a rectangle from x = 0 to 100, x = 25 gives t = 0.25 and x = 125 gives 1.25;
  // tiling brings the latter back to 0.25.
  double t = (x * dx + y * dy - start) / (end - start);
  if (wrap_ == WrapModeTile) {
    t -= std::floor(t);
  } else {
    // The number of the repeat, odd or even, decides the mirroring, and fabs makes this work left
    // of the start too. t = 1.25 lies in repeat 1 and becomes 0.75; t = -0.25 lies in repeat -1
    // and becomes 0.25.
    const double period = std::fmod(std::fabs(std::floor(t)), 2.0);
    t -= std::floor(t);
    if (period != 0) t = 1 - t;  // the flip modes mirror every other repeat
  }
  return lerp(from_.GetValue(), to_.GetValue(), t);
}

// Takes the address of the context's target bitmap once. That bitmap must outlive this object, and
// a different one selected later is not noticed.
Graphics::Graphics(HDC dc) {
  HDC__* context = Korb::findDc(dc);
  HBITMAP__* target = context != nullptr ? context->target() : nullptr;
  if (target == nullptr || target->pixels == nullptr) {
    status_ = InvalidParameter;
    return;
  }
  // The distance between the first two lines is the step to the next row, and it is negative when
  // the lines run downwards in memory. A bitmap one line high has no second line to measure.
  surface_ = {target->line(0), target->height > 1 ? target->line(1) - target->line(0) : target->stride,
              target->width, target->height};
}

Graphics::Graphics(Bitmap* bitmap) {
  if (bitmap == nullptr || bitmap->GetLastStatus() != Ok) {
    status_ = InvalidParameter;
    return;
  }
  // The pixels must be defined before drawing starts; otherwise a later makeDefined, as in
  // GetHBITMAP, would clear what had been drawn.
  bitmap->makeDefined();
  surface_ = {bitmap->pixels_.get(), std::ptrdiff_t(bitmap->width_) * 4, bitmap->width_, bitmap->height_};
}

// The start count is checked at each drawing call, not in the constructors, so an object made
// before GdiplusStartup can draw after it.
Status Graphics::ready() const {
  if (startCount.load() <= 0) return GdiplusNotInitialized;
  return status_;
}

Status Graphics::Clear(const Color& color) {
  const SolidBrush fill(color);
  return FillRectangle(&fill, 0, 0, surface_.width, surface_.height);
}

// The other overloads convert their arguments and end here. A pixel is painted when its centre
// lies in the rectangle, and the brush is asked for the colour at that same centre.
Status Graphics::FillRectangle(const Brush* brush, const RectF& rect) {
  if (const Status status = ready(); status != Ok) return status;
  if (brush == nullptr) return InvalidParameter;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  spanOf(rect.X, rect.X + rect.Width, surface_.width, x0, x1);
  spanOf(rect.Y, rect.Y + rect.Height, surface_.height, y0, y1);
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* row = surface_.top + std::ptrdiff_t(y) * surface_.stride;
    for (int x = x0; x < x1; ++x) blend(row + 4 * x, brush->colourAt(REAL(x) + 0.5f, REAL(y) + 0.5f));
  }
  return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, const Rect& rect) {
  return FillRectangle(brush, RectF(REAL(rect.X), REAL(rect.Y), REAL(rect.Width), REAL(rect.Height)));
}
Status Graphics::FillRectangle(const Brush* brush, int x, int y, int width, int height) {
  return FillRectangle(brush, RectF(REAL(x), REAL(y), REAL(width), REAL(height)));
}
Status Graphics::FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
  return FillRectangle(brush, RectF(x, y, width, height));
}

Status Graphics::DrawRectangle(const Pen* pen, const RectF& rect) {
  if (const Status status = ready(); status != Ok) return status;
  if (pen == nullptr) return InvalidParameter;
  const SolidBrush ink{Color(pen->colour())};
  const REAL left = std::round(rect.X), top = std::round(rect.Y);
  const REAL right = std::round(rect.X + rect.Width), bottom = std::round(rect.Y + rect.Height);
  // The outline is four one-pixel strips, with the right and bottom edges included: (0, 0, 10, 5)
  // covers columns 0 to 10 and rows 0 to 5. The sides start below the top strip and stop above the
  // bottom one, so that a translucent pen does not blend the corners twice.
  FillRectangle(&ink, RectF(left, top, right - left + 1, 1));
  FillRectangle(&ink, RectF(left, bottom, right - left + 1, 1));
  FillRectangle(&ink, RectF(left, top + 1, 1, bottom - top - 1));
  return FillRectangle(&ink, RectF(right, top + 1, 1, bottom - top - 1));
}
Status Graphics::DrawRectangle(const Pen* pen, int x, int y, int width, int height) {
  return DrawRectangle(pen, RectF(REAL(x), REAL(y), REAL(width), REAL(height)));
}
Status Graphics::DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
  return DrawRectangle(pen, RectF(x, y, width, height));
}

// Each target pixel whose centre lies in the parallelogram takes the nearest source pixel of the
// matching place of the source rectangle.
Status Graphics::drawMapped(const Bitmap& image, const PointF& p0, const PointF& p1, const PointF& p2,
                            const RectF& source) {
  if (const Status status = ready(); status != Ok) return status;
  // A locked image is refused because the holder of the lock may still be changing its pixels.
  if (image.GetLastStatus() != Ok || image.locked_) return InvalidParameter;
  // a and b are the parallelogram's edges from p0, and det is its signed area, negative when the
  // picture is mirrored.
  const double ax = p1.X - p0.X, ay = p1.Y - p0.Y, bx = p2.X - p0.X, by = p2.Y - p0.Y;
  const double det = ax * by - ay * bx;
  if (std::fabs(det) < 1e-9) return Ok;  // a flat parallelogram covers no pixel
  // The fourth corner is p1 + b. The box around the corners only limits the search; the test on s
  // and t decides whether a pixel is covered.
  const REAL xs[4] = {p0.X, p1.X, p2.X, REAL(p1.X + bx)}, ys[4] = {p0.Y, p1.Y, p2.Y, REAL(p1.Y + by)};
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  spanOf(*std::min_element(xs, xs + 4), *std::max_element(xs, xs + 4), surface_.width, x0, x1);
  spanOf(*std::min_element(ys, ys + 4), *std::max_element(ys, ys + 4), surface_.height, y0, y1);
  const bool alpha = image.format_ == PixelFormat32bppARGB;
  const auto* pixels = image.pixels_.get();
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* row = surface_.top + std::ptrdiff_t(y) * surface_.stride;
    for (int x = x0; x < x1; ++x) {
      const double px = x + 0.5 - p0.X, py = y + 0.5 - p0.Y;
      // Solves p = s * a + t * b for the pixel's centre. With edges (10, 0) and (0, 20), det is
      // 200 and pixel (2, 4) has its centre at (2.5, 4.5), giving s = 0.25 and t = 0.225. In a 4
      // by 40 source from the origin that is column 1, row 9.
      const double s = (px * by - py * bx) / det, t = (ax * py - ay * px) / det;
      // The upper ends are excluded, so that s and t stay inside the source rectangle and
      // neighbouring pictures do not share pixels.
      if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
      const int u = int(std::floor(source.X + s * source.Width));
      const int v = int(std::floor(source.Y + t * source.Height));
      // Where the source rectangle reaches beyond the image, the target keeps its pixels.
      if (u < 0 || v < 0 || u >= image.width_ || v >= image.height_) continue;
      const std::uint8_t* from = pixels + (std::size_t(v) * std::size_t(image.width_) + std::size_t(u)) * 4;
      // The fourth byte of an RGB image carries no alpha, so it is replaced by opaque.
      const ARGB colour =
          (ARGB(alpha ? from[3] : 0xFF) << 24) | (ARGB(from[2]) << 16) | (ARGB(from[1]) << 8) | from[0];
      blend(row + 4 * x, colour);
    }
  }
  return Ok;
}

// The three points are where the image's top left, top right and bottom left corners go; the
// fourth follows from them.
Status Graphics::DrawImage(Bitmap* image, const PointF* points, int count) {
  if (image == nullptr || points == nullptr || count != 3) return InvalidParameter;
  return drawMapped(*image, points[0], points[1], points[2],
                    RectF(0, 0, REAL(image->GetWidth()), REAL(image->GetHeight())));
}

Status Graphics::DrawImage(Bitmap* image, const Point* points, int count) {
  // The points are read just below, so they are checked here; a null image is left to the overload
  // called.
  if (points == nullptr || count != 3) return InvalidParameter;
  const PointF real[3] = {PointF(REAL(points[0].X), REAL(points[0].Y)),
                          PointF(REAL(points[1].X), REAL(points[1].Y)),
                          PointF(REAL(points[2].X), REAL(points[2].Y))};
  return DrawImage(image, real, 3);
}

Status Graphics::DrawImage(Bitmap* image, const RectF& target, REAL srcX, REAL srcY, REAL srcWidth,
                           REAL srcHeight, Unit srcUnit) {
  if (image == nullptr || srcUnit != UnitPixel) return InvalidParameter;
  // A negative target width puts p1 to the left of p0, which draws the picture mirrored.
  return drawMapped(*image, PointF(target.X, target.Y), PointF(target.X + target.Width, target.Y),
                    PointF(target.X, target.Y + target.Height), RectF(srcX, srcY, srcWidth, srcHeight));
}

Status Graphics::DrawImage(Bitmap* image, const Rect& target, int srcX, int srcY, int srcWidth, int srcHeight,
                           Unit srcUnit) {
  return DrawImage(image, RectF(REAL(target.X), REAL(target.Y), REAL(target.Width), REAL(target.Height)),
                   REAL(srcX), REAL(srcY), REAL(srcWidth), REAL(srcHeight), srcUnit);
}

Status Graphics::DrawImage(Bitmap* image, const RectF& target) {
  // The image is asked for its size before the next overload could check it, so null is refused
  // here.
  if (image == nullptr) return InvalidParameter;
  return DrawImage(image, target, 0, 0, REAL(image->GetWidth()), REAL(image->GetHeight()), UnitPixel);
}

Status Graphics::DrawImage(Bitmap* image, int x, int y, int width, int height) {
  return DrawImage(image, RectF(REAL(x), REAL(y), REAL(width), REAL(height)));
}

Status Graphics::DrawImage(Bitmap* image, int x, int y) {
  if (image == nullptr) return InvalidParameter;
  return DrawImage(image, x, y, int(image->GetWidth()), int(image->GetHeight()));
}

// Each success adds one start that a GdiplusShutdown must take back, and gives a new token
// counting from 1. A refused call changes neither counter.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* /*output*/) {
  if (token == nullptr || input == nullptr) return InvalidParameter;
  ++startCount;
  *token = ++lastToken;
  return Ok;
}

void GdiplusShutdown(ULONG_PTR token) {
  if (token == 0) return;
  int count = startCount.load();
  // A failed exchange reloads count, so the loop tries again with the current value and stops at
  // zero. Shutdowns on several threads, or more shutdowns than starts, cannot make the count
  // negative.
  while (count > 0 && !startCount.compare_exchange_weak(count, count - 1)) {
  }
}

int GdiplusStartCount() {
  return startCount.load();
}

}  // namespace Gdiplus
