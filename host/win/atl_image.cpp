/*
 * Holds 32-bit images in memory and copies or scales rectangles between them. GetDC enters a
 * context for the image in a shared table, SetStretchBltMode changes the mode stored there, and
 * StretchBlt, called on the source image, finds the target's entry and writes straight into its
 * bitmap. HALFTONE averages the covered pixels and other modes take the nearest one. One mutex
 * guards the table and the GDI+ user count, but it is not held while pixels are copied.
 */
#include "hostapi/win/atl_image.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "host/win/gdi_bitmap_object.h"
#include "host/win/gdi_dc_object.h"
#include "hostapi/win/gdi_object.h"

namespace {

// What a context handed out by an image draws into.
struct ImageContext {
  // Borrowed from the image, which must release the context before it gives the bitmap up.
  HBITMAP bitmap = nullptr;
  int stretchMode = BLACKONWHITE;
};

std::mutex& contextMutex() {
  static std::mutex mutex;
  return mutex;
}
// The entry in this table, not the object the handle points to, is what lookups read and what
// holds the current stretch mode.
std::map<HDC, ImageContext>& contexts() {
  static std::map<HDC, ImageContext> table;
  return table;
}
int& gdiplusUsers() {
  static int users = 0;
  return users;
}

struct Span {
  int first = 0;
  int last = 0;  // exclusive
};

// The weight of source pixel i within the target pixel's span [from, to) of source coordinates.
double coverage(int i, double from, double to) {
  // For the span [0.5, 1.75), pixel 0 counts 0.5 and pixel 1 counts 0.75; a pixel outside the span
  // would come out negative and is raised to 0.
  return std::max(0.0, std::min(to, double(i + 1)) - std::max(from, double(i)));
}

// Each target pixel the mean of the source pixels it covers, weighted by how much of each it covers.
void averageInto(const HBITMAP__& source, int sx, int sy, int sw, int sh, HBITMAP__& target, int tx, int ty,
                 int tw, int th) {
  // Three source pixels onto two give a scale of 1.5: target pixel 0 covers [0, 1.5), so it
  // becomes (p0 + 0.5 * p1) / 1.5.
  const double scaleX = double(sw) / tw;
  const double scaleY = double(sh) / th;
  for (int y = 0; y < th; ++y) {
    const double fromY = sy + y * scaleY;
    const double toY = fromY + scaleY;
    std::uint8_t* out = target.line(ty + y) + 4 * tx;
    for (int x = 0; x < tw; ++x) {
      const double fromX = sx + x * scaleX;
      const double toX = fromX + scaleX;
      double sum[4] = {0, 0, 0, 0};
      double weight = 0;
      // The second bound matters when rounding lifts toY just above the rectangle's end, as ceil
      // would then reach one row too far.
      for (int j = int(std::floor(fromY)); j < int(std::ceil(toY)) && j < sy + sh; ++j) {
        const double wy = coverage(j, fromY, toY);
        const std::uint8_t* row = source.line(j);
        for (int i = int(std::floor(fromX)); i < int(std::ceil(toX)) && i < sx + sw; ++i) {
          const double w = wy * coverage(i, fromX, toX);
          for (int c = 0; c < 4; ++c) sum[c] += w * row[4 * i + c];
          weight += w;
        }
      }
      // Dividing by the weight gathered, not by the nominal area, keeps this a true mean, so the
      // result stays within a byte's range.
      for (int c = 0; c < 4; ++c)
        out[4 * x + c] = std::uint8_t(std::lround(weight > 0 ? sum[c] / weight : 0));
    }
  }
}

void nearestInto(const HBITMAP__& source, int sx, int sy, int sw, int sh, HBITMAP__& target, int tx, int ty,
                 int tw, int th) {
  // Samples at the centre of the target pixel: shrinking 4 pixels to 2 takes source pixels 1 and
  // 3, and growing 2 to 4 takes 0, 0, 1, 1.
  for (int y = 0; y < th; ++y) {
    const std::uint8_t* row = source.line(sy + int((y + 0.5) * sh / th));
    std::uint8_t* out = target.line(ty + y) + 4 * tx;
    for (int x = 0; x < tw; ++x) std::copy_n(row + 4 * (sx + int((x + 0.5) * sw / tw)), 4, out + 4 * x);
  }
}

// Subtracting the size from the bitmap's own avoids the overflow that x + width could have. A
// rectangle larger than the bitmap makes the difference negative, and x >= 0 then fails it.
bool inside(int x, int y, int width, int height, const HBITMAP__& bitmap) {
  return x >= 0 && y >= 0 && width > 0 && height > 0 && x <= bitmap.width - width &&
         y <= bitmap.height - height;
}

}  // namespace

// Contexts of images are looked up first, then the host's other device contexts. The answer is the
// previous mode, or 0 for a context neither knows.
int SetStretchBltMode(HDC dc, int mode) {
  const std::lock_guard lock(contextMutex());
  const auto found = contexts().find(dc);
  if (found != contexts().end()) return std::exchange(found->second.stretchMode, mode);
  HDC__* context = Korb::findDc(dc);
  return context != nullptr ? std::exchange(context->state.stretchMode, mode) : 0;
}

int GetStretchBltMode(HDC dc) {
  const std::lock_guard lock(contextMutex());
  const auto found = contexts().find(dc);
  if (found != contexts().end()) return found->second.stretchMode;
  const HDC__* context = Korb::findDc(dc);
  return context != nullptr ? context->state.stretchMode : 0;
}

namespace ATL {

CImage::~CImage() {
  Destroy();
}

// Works only on an empty image, so an existing bitmap is never leaked; Destroy has to come first
// to reuse one.
BOOL CImage::Create(int width, int height, int bitsPerPixel, DWORD /*flags*/) {
  if (!IsNull() || bitsPerPixel != 32 || width <= 0 || height <= 0) return FALSE;
  BITMAPINFO info{};
  info.bmiHeader.biWidth = width;
  // A negative height asks for a top-down bitmap, whose row 0 is the top one.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap_ == nullptr) return FALSE;
  width_ = width;
  height_ = height;
  return TRUE;
}

// The context is released while its bitmap still exists, and Detach empties the members before the
// handle is deleted, so a second call does nothing.
void CImage::Destroy() {
  ReleaseDC();
  if (bitmap_ != nullptr) DeleteObject(Detach());
}

// Takes ownership of the bitmap. The old one is gone before the new handle is checked, so an
// unknown handle leaves the image empty.
void CImage::Attach(HBITMAP bitmap) {
  Destroy();
  const HBITMAP__* found = Korb::findBitmap(bitmap);
  if (found == nullptr) return;
  bitmap_ = bitmap;
  width_ = found->width;
  height_ = found->height;
}

// The caller owns the returned bitmap and must delete it; null comes back from an empty image.
HBITMAP CImage::Detach() {
  ReleaseDC();
  width_ = height_ = 0;
  return std::exchange(bitmap_, nullptr);
}

// Repeated calls give the same context, and a single ReleaseDC ends it however often it was asked
// for.
HDC CImage::GetDC() const {
  if (IsNull()) return nullptr;
  if (dc_ == nullptr) {
    const std::lock_guard lock(contextMutex());
    // The allocated object serves as a unique address for the handle; ReleaseDC casts it back to
    // delete it.
    dc_ = reinterpret_cast<HDC>(new ImageContext{bitmap_});
    contexts().emplace(dc_, ImageContext{bitmap_});
  }
  return dc_;
}

void CImage::ReleaseDC() const {
  if (dc_ == nullptr) return;
  const std::lock_guard lock(contextMutex());
  contexts().erase(dc_);
  delete reinterpret_cast<ImageContext*>(dc_);
  dc_ = nullptr;
}

BOOL CImage::StretchBlt(HDC target, int targetX, int targetY, int targetWidth, int targetHeight, int sourceX,
                        int sourceY, int sourceWidth, int sourceHeight, DWORD operation) const {
  const HBITMAP__* source = Korb::findBitmap(bitmap_);
  ImageContext context;
  {
    const std::lock_guard lock(contextMutex());
    const auto found = contexts().find(target);
    if (found == contexts().end()) return FALSE;
    // Copied under the lock, so the mode cannot change halfway through the drawing below.
    context = found->second;
  }
  HBITMAP__* into = Korb::findBitmap(context.bitmap);
  // Nothing is clipped: a rectangle reaching outside either bitmap refuses the whole call before a
  // pixel is written.
  if (source == nullptr || into == nullptr || operation != 0x00CC0020 ||
      !inside(sourceX, sourceY, sourceWidth, sourceHeight, *source) ||
      !inside(targetX, targetY, targetWidth, targetHeight, *into)) {
    return FALSE;
  }
  if (context.stretchMode == HALFTONE) {
    averageInto(*source, sourceX, sourceY, sourceWidth, sourceHeight, *into, targetX, targetY, targetWidth,
                targetHeight);
  } else {
    nearestInto(*source, sourceX, sourceY, sourceWidth, sourceHeight, *into, targetX, targetY, targetWidth,
                targetHeight);
  }
  return TRUE;
}

bool CImage::StartGdiplus() {
  const std::lock_guard lock(contextMutex());
  ++gdiplusUsers();
  return true;
}

void CImage::ReleaseGdiplus() {
  const std::lock_guard lock(contextMutex());
  // A release without a matching start leaves the count at 0.
  if (gdiplusUsers() > 0) --gdiplusUsers();
}

int CImage::GdiplusUsers() {
  const std::lock_guard lock(contextMutex());
  return gdiplusUsers();
}

}  // namespace ATL
