#pragma once
// A small GDI+: bitmaps in memory (32-bit RGB, or ARGB whose fourth byte is alpha) whose pixels are
// reached through LockBits and turned into GDI bitmaps; graphics that draw on bitmaps and device
// contexts with solid and linear-gradient brushes and pens, and draw bitmaps into parallelograms.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/types.h"

struct HPALETTE__;

namespace Gdiplus {

enum Status : int {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  GdiplusNotInitialized = 18,
};

using REAL = float;

using PixelFormat = INT_PTR;
inline constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
inline constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;

enum ImageLockMode : UINT {
  ImageLockModeRead = 0x0001,
  ImageLockModeWrite = 0x0002,
  ImageLockModeUserInputBuf = 0x0004,
};

using ARGB = DWORD;

class Color {
 public:
  Color() = default;
  explicit Color(ARGB argb) : argb_(argb) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b)
      : argb_((DWORD(a) << 24) | (DWORD(r) << 16) | (DWORD(g) << 8) | DWORD(b)) {}
  ARGB GetValue() const { return argb_; }
  BYTE GetA() const { return BYTE(argb_ >> 24); }
  BYTE GetR() const { return BYTE(argb_ >> 16); }
  BYTE GetG() const { return BYTE(argb_ >> 8); }
  BYTE GetB() const { return BYTE(argb_); }
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) { return Color(a, r, g, b).GetValue(); }

 private:
  ARGB argb_ = 0xFF000000;
};

struct Rect {
  Rect() = default;
  Rect(int x, int y, int width, int height) : X(x), Y(y), Width(width), Height(height) {}
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

struct RectF {
  RectF() = default;
  RectF(REAL x, REAL y, REAL width, REAL height) : X(x), Y(y), Width(width), Height(height) {}
  REAL X = 0;
  REAL Y = 0;
  REAL Width = 0;
  REAL Height = 0;
  // The common part of a and b into c; false (c empty) unless both sides of it exceed the float
  // epsilon.
  static BOOL Intersect(RectF& c, const RectF& a, const RectF& b);
};

struct Point {
  Point() = default;
  Point(int x, int y) : X(x), Y(y) {}
  int X = 0;
  int Y = 0;
};

struct PointF {
  PointF() = default;
  PointF(REAL x, REAL y) : X(x), Y(y) {}
  REAL X = 0;
  REAL Y = 0;
};

enum Unit : int { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2 };
enum WrapMode : int {
  WrapModeTile = 0,
  WrapModeTileFlipX,
  WrapModeTileFlipY,
  WrapModeTileFlipXY,
  WrapModeClamp
};

// A locked part of a bitmap: Scan0 is its top row, Stride the bytes from one row to the next.
struct BitmapData {
  UINT Width = 0;
  UINT Height = 0;
  int Stride = 0;
  ::Gdiplus::PixelFormat PixelFormat = 0;
  void* Scan0 = nullptr;
  UINT_PTR Reserved = 0;
};

class KORB_API Bitmap {
 public:
  // A bitmap of black pixels (clear ones for ARGB), rows from the top. A size that is not positive,
  // a format other than PixelFormat32bppRGB or PixelFormat32bppARGB or a size beyond memory make a bitmap
  // whose GetLastStatus is not Ok and that refuses every call. The memory is made black only when something
  // could read it before it is written (a lock that reads or covers part of the bitmap, GetHBITMAP): a
  // write-only lock of the whole bitmap, as GDI+ gives it, hands out a buffer of undefined content that the
  // caller fills.
  Bitmap(int width, int height, PixelFormat format);
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  // A bitmap of an image file (PNG, JPEG, TIFF, GIF, BMP or PCX told by its content, TGA by its
  // extension), its pixels made opaque; one
  // whose GetLastStatus is not Ok (InvalidParameter) when the file cannot be read. The caller
  // deletes it.
  static Bitmap* FromFile(const wchar_t* fileName, BOOL useEmbeddedColorManagement = FALSE);
  // A copy of a GDI bitmap's pixels (the palette is not used: every bitmap has 32 bits a pixel);
  // InvalidParameter for a handle that is no bitmap. The caller deletes it.
  static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE__* palette);

  Status GetLastStatus() const { return status_; }
  UINT GetWidth() const { return UINT(width_); }
  UINT GetHeight() const { return UINT(height_); }
  PixelFormat GetPixelFormat() const { return format_; }

  // Locks a rectangle (the whole bitmap for null) inside the bitmap for reading and/or writing in
  // the bitmap's own format; one lock at a time (WrongState while locked). The pixels are reached
  // through data->Scan0 until UnlockBits with the same data. A caller's own buffer
  // (ImageLockModeUserInputBuf) is not taken: InvalidParameter.
  Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data);
  Status UnlockBits(BitmapData* data);

  // A new 32-bit top-down GDI bitmap (a DIB section) of the pixels, each made opaque; the caller
  // deletes it. The bitmap is opaque, so the background shows nowhere. WrongState while locked.
  Status GetHBITMAP(const Color& background, HBITMAP* bitmap);

 private:
  friend class Graphics;
  Status status_ = Ok;
  int width_ = 0;
  int height_ = 0;
  PixelFormat format_ = PixelFormat32bppRGB;
  void makeDefined();

  std::unique_ptr<std::uint8_t[]> pixels_;
  std::size_t bytes_ = 0;
  bool defined_ = false;  // every byte written: cleared, or handed to a write-only lock of the whole
  bool locked_ = false;
  void* lockedScan0_ = nullptr;
};

class KORB_API Brush {
 public:
  virtual ~Brush() = default;
  // The colour the brush gives the point (in the drawing's pixel units).
  virtual ARGB colourAt(REAL x, REAL y) const = 0;
};

class KORB_API SolidBrush final : public Brush {
 public:
  explicit SolidBrush(const Color& color) : color_(color) {}
  ARGB colourAt(REAL, REAL) const override { return color_.GetValue(); }

 private:
  Color color_;
};

// Colour 1 to colour 2 along the direction `angle` degrees from the x axis (clockwise, y points
// down), from the rectangle's corner that lies first in that direction to the one that lies last;
// beyond them the gradient repeats (tile) or keeps its end colours (clamp). With the angle not
// scalable the direction is the angle itself, whatever the rectangle's shape.
class KORB_API LinearGradientBrush final : public Brush {
 public:
  LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, REAL angle,
                      BOOL isAngleScalable = FALSE);
  LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                      BOOL isAngleScalable = FALSE);
  Status SetWrapMode(WrapMode mode);
  WrapMode GetWrapMode() const { return wrap_; }
  REAL angle() const { return angle_; }
  ARGB colourAt(REAL x, REAL y) const override;

 private:
  RectF rect_;
  Color from_;
  Color to_;
  REAL angle_ = 0;
  bool scalable_ = false;
  WrapMode wrap_ = WrapModeTile;
};

class KORB_API Pen {
 public:
  explicit Pen(const Color& color, REAL width = 1.0f) : color_(color), width_(width) {}
  ARGB colour() const { return color_.GetValue(); }
  REAL GetWidth() const { return width_; }

 private:
  Color color_;
  REAL width_;
};

// Drawing on a bitmap or on what a device context draws into (a memory context's bitmap, a
// window's surface), in pixels with no transform. Drawn colours are blended by their alpha.
// Needs GDI+ started (GdiplusStartup); otherwise every call answers GdiplusNotInitialized.
class KORB_API Graphics {
 public:
  explicit Graphics(HDC dc);
  explicit Graphics(Bitmap* bitmap);
  static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }
  static Graphics* FromImage(Bitmap* bitmap) { return new Graphics(bitmap); }
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  Status GetLastStatus() const { return status_; }
  Status Clear(const Color& color);
  Status FillRectangle(const Brush* brush, const RectF& rect);
  Status FillRectangle(const Brush* brush, const Rect& rect);
  Status FillRectangle(const Brush* brush, int x, int y, int width, int height);
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height);
  // The outline of the rectangle, one pixel wide: it covers width + 1 by height + 1 pixels.
  Status DrawRectangle(const Pen* pen, const RectF& rect);
  Status DrawRectangle(const Pen* pen, int x, int y, int width, int height);
  Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height);
  // The whole bitmap onto the parallelogram of three points: where its top-left, top-right and
  // bottom-left corners land.
  Status DrawImage(Bitmap* image, const Point* points, int count);
  Status DrawImage(Bitmap* image, const PointF* points, int count);
  // The part (srcX, srcY, srcWidth, srcHeight) of the bitmap onto the rectangle; a negative source
  // or target size draws that axis mirrored.
  Status DrawImage(Bitmap* image, const RectF& target, REAL srcX, REAL srcY, REAL srcWidth, REAL srcHeight,
                   Unit srcUnit);
  Status DrawImage(Bitmap* image, const Rect& target, int srcX, int srcY, int srcWidth, int srcHeight,
                   Unit srcUnit);
  // The whole bitmap stretched onto the rectangle, or at its own size at (x, y).
  Status DrawImage(Bitmap* image, const RectF& target);
  Status DrawImage(Bitmap* image, int x, int y, int width, int height);
  Status DrawImage(Bitmap* image, int x, int y);

  struct Surface {
    std::uint8_t* top = nullptr;  // row 0
    std::ptrdiff_t stride = 0;    // bytes from a row to the one below (negative for bottom-up memory)
    int width = 0;
    int height = 0;
  };

 private:
  Status ready() const;
  Status drawMapped(const Bitmap& image, const PointF& p0, const PointF& p1, const PointF& p2,
                    const RectF& source);

  Surface surface_;
  Status status_ = Ok;
};

struct GdiplusStartupInput {
  UINT32 GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

// Counted: GDI+ stays started until every start has its shutdown. The token names one start.
KORB_API Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                               GdiplusStartupOutput* output);
KORB_API void GdiplusShutdown(ULONG_PTR token);
// The starts not yet shut down (the host's own count, for tests).
KORB_API int GdiplusStartCount();

}  // namespace Gdiplus
