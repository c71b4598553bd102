#pragma once
// The tool catalog's images: a picture of a tool (32-bit pixels, B, G, R, A, rows from the top)
// and the list of a tool's pictures by size.
#include <cstdint>
#include <vector>

#include "hostapi/korb_api.h"
#include "hostapi/win/gdi_bitmap.h"

class KORB_API NyTcImage {
 public:
  // The pixel formats a tool image is kept in.
  enum Format : int { kNone = 0, kFormat32bppRgb = 5, kFormat32bppArgb = 6 };

  // A copy of a GDI bitmap's pixels, opaque; false (the image unchanged) for a handle that is no
  // bitmap.
  bool Load(HBITMAP bitmap);
  // The image in another format: false for a format the catalog does not keep or an empty image.
  bool ConvertTo(int format, int flags);

  bool IsNull() const { return width_ == 0; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  int GetFormat() const { return format_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  int format_ = kNone;
  std::vector<std::uint8_t> pixels_;
};

class KORB_API NyTcImageList {
 public:
  int GetImageCount() const { return int(images_.size()); }
  // Null outside the list.
  const NyTcImage* GetImage(int index) const;
  // Replaces image `index`; false outside the list.
  bool SetImage(int index, const NyTcImage& image);
  // Answers the new image's index.
  int AddImage(const NyTcImage& image);
  void RemoveAll() { images_.clear(); }

 private:
  std::vector<NyTcImage> images_;
};
