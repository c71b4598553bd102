#pragma once
// A small GDI+: bitmaps in memory whose pixels are reached through LockBits, and turned into GDI
// bitmaps. Only 32-bit RGB bitmaps are made (the fourth byte of a pixel is not used as alpha).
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
};

using PixelFormat = INT_PTR;
inline constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;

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

 private:
  ARGB argb_ = 0xFF000000;
};

struct Rect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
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
  // A bitmap of black pixels, rows from the top. A size that is not positive, a format other than
  // PixelFormat32bppRGB or a size beyond memory make a bitmap whose GetLastStatus is not Ok and that
  // refuses every call. The memory is made black only when something could read it before it is
  // written (a lock that reads or covers part of the bitmap, GetHBITMAP): a write-only lock of the
  // whole bitmap, as GDI+ gives it, hands out a buffer of undefined content that the caller fills.
  Bitmap(int width, int height, PixelFormat format);
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  // A bitmap of an image file (PNG, JPEG or TIFF, told by its content), its pixels made opaque; one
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

}  // namespace Gdiplus
