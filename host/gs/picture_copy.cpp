/*
 * Copies 32-bit pixels from a picture into an image, limited to the area both cover. Both public
 * copies share copyRows() and differ only in the function that maps an image row to a picture row.
 */
#include "host/gs/picture_copy.h"

#include <algorithm>
#include <cstring>

namespace Korb::Gs {
namespace {

template <typename RowOf>
void copyRows(const Render::RenderImage& picture, Rivo::Image& image, int offsetX, RowOf pictureRowOf) {
  // An offset of -5 leaves the first 5 image columns alone; an offset of 30 into a picture 100
  // wide fills no image column past 69. The 64-bit sums keep extreme offsets from overflowing.
  const int64_t firstX = std::max<int64_t>(0, -int64_t(offsetX));
  const int64_t lastX = std::min<int64_t>(image.size().width, int64_t(picture.width()) - offsetX);
  if (firstX >= lastX) return;
  for (int y = 0; y < image.size().height; ++y) {
    const int64_t row = pictureRowOf(y);
    if (row < 0 || row >= picture.height()) continue;
    std::memcpy(image.row(y) + firstX * 4, picture.row(int(row)) + (firstX + offsetX) * 4,
                size_t(lastX - firstX) * 4);
  }
}

}  // namespace

// The copies move 4 bytes a pixel and check no format themselves, so callers test the image here
// first.
bool isImage32(const Rivo::Image* image) {
  return image != nullptr && image->isValid() && image->dataModel().kind() == Rivo::DataModel::kRgb &&
         image->dataModel().bitsPerPixel() == 32;
}

void copyTopDown(const Render::RenderImage& picture, Rivo::Image& image, int offsetX, int offsetTop) {
  copyRows(picture, image, offsetX, [&](int y) { return int64_t(offsetTop) + y; });
}

void copyBottomUp(const Render::RenderImage& picture, Rivo::Image& image, int offsetX, int offsetBottom) {
  copyRows(picture, image, offsetX,
           [&](int y) { return int64_t(picture.height()) - 1 - (int64_t(offsetBottom) + y); });
}

}  // namespace Korb::Gs
