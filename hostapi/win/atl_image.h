#pragma once
// ATL's CImage over the host's GDI bitmaps: made at a size, or from a GDI+ bitmap; drawn into another
// image through a device context with StretchBlt, which honours the context's stretch mode (HALFTONE
// averages the source pixels each target pixel covers; any other mode takes the nearest); and the
// counted start-up of GDI+ that the images of a process share.
#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_bitmap.h"
#include "hostapi/win/gdiplus.h"
#include "hostapi/win/types.h"

inline constexpr int BLACKONWHITE = 1;
inline constexpr int COLORONCOLOR = 2;
inline constexpr int HALFTONE = 3;

// The stretch mode of a device context that an image handed out; answers the previous one, 0 for
// a context the host does not know.
KORB_API int SetStretchBltMode(HDC dc, int mode);
KORB_API int GetStretchBltMode(HDC dc);

namespace ATL {

class KORB_API CImage {
 public:
  CImage() = default;
  ~CImage();
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  // A bitmap of the size with 32 bits a pixel (black); FALSE for another depth, a size that is not
  // positive or an image that holds one already.
  BOOL Create(int width, int height, int bitsPerPixel, DWORD flags = 0);
  void Destroy();
  bool IsNull() const { return bitmap_ == nullptr; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetBPP() const { return IsNull() ? 0 : 32; }
  operator HBITMAP() const { return bitmap_; }
  // Takes over a GDI bitmap; the image deletes it.
  void Attach(HBITMAP bitmap);
  // Gives the bitmap up to the caller.
  HBITMAP Detach();

  // A device context that draws into the image, until ReleaseDC.
  HDC GetDC() const;
  void ReleaseDC() const;
  // Copies the source rectangle of this image onto the target rectangle of the context's image;
  // FALSE for an unknown context, an operation other than SRCCOPY or a rectangle outside either.
  BOOL StretchBlt(HDC target, int targetX, int targetY, int targetWidth, int targetHeight, int sourceX,
                  int sourceY, int sourceWidth, int sourceHeight, DWORD operation = 0x00CC0020) const;

  // GDI+ for every image of the process: started by the first Start, shut by the last Release.
  static bool StartGdiplus();
  static void ReleaseGdiplus();
  static int GdiplusUsers();

 private:
  HBITMAP bitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  mutable HDC dc_ = nullptr;
};

}  // namespace ATL
