/*
 * Computes a repeatable picture of a shaded sphere before a gradient, and converts it to other
 * pixel formats. The second function draws the first one's picture, pulls it row by row through a
 * filter chosen by the wanted model, and stores the converted rows in an image of that model.
 */
#include "host/testkit/test_images.h"

#include <algorithm>
#include <cmath>

#include "hostapi/img/rivo_filters.h"

namespace Korb::Testkit {

std::unique_ptr<Rivo::Image> makeRenderedLookingImage(int width, int height, std::uint32_t seed) {
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  auto pixels = std::make_unique<std::uint8_t[]>(stride * static_cast<std::size_t>(height > 0 ? height : 0));
  // The noise depends on the seed alone and wraps modulo 2^32, so equal arguments give equal
  // pixels on each run.
  std::uint32_t noise = seed * 2654435761u + 1;
  const double cx = width * 0.5;
  const double cy = height * 0.55;
  const double radius = 0.35 * (width < height ? width : height);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = pixels.get() + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < width; ++x) {
      noise = noise * 1664525u + 1013904223u;
      // The top byte modulo 13, less 6, gives a grain from -6 to 6.
      const int grain = static_cast<int>((noise >> 24) % 13) - 6;
      const double dx = (x - cx) / radius;
      const double dy = (y - cy) / radius;
      // The squared distance in units of the radius: below 1 is inside the sphere. A 100 by 100
      // image has its centre at (50, 55) and a radius of 35.
      const double d2 = dx * dx + dy * dy;
      int r, g, b, a;
      if (d2 < 1.0) {
        // A shaded sphere lit from the upper left.
        const double light = std::max(0.0, -0.5 * dx - 0.6 * dy + 0.62 * std::sqrt(1.0 - d2));
        r = static_cast<int>(40 + 200 * light);
        g = static_cast<int>(70 + 150 * light);
        b = static_cast<int>(160 + 90 * light);
        a = 255;
      } else {
        // Sky-like background gradient, partly transparent towards the top.
        r = 90 + 120 * y / (height > 1 ? height - 1 : 1);
        g = 140 + 80 * x / (width > 1 ? width - 1 : 1);
        b = 230 - 60 * y / (height > 1 ? height - 1 : 1);
        // Alpha rises from 64 in the top row to 255 in the bottom row. The divisor is kept at 1 or
        // more, so an image one row high doesn't divide by zero.
        a = 64 + 191 * y / (height > 1 ? height - 1 : 1);
      }
      auto clamp = [](int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
      // Bytes are stored blue, green, red, alpha. The same grain goes to the three colours, and
      // alpha gets none, so the sphere stays fully opaque.
      row[4 * x] = clamp(b + grain);
      row[4 * x + 1] = clamp(g + grain);
      row[4 * x + 2] = clamp(r + grain);
      row[4 * x + 3] = static_cast<std::uint8_t>(a);
    }
  }
  auto image =
      std::make_unique<Rivo::Image>(std::move(pixels), Rivo::Size{width, height}, stride, Rivo::RgbModel(32));
  image->setAlphaIsTransparency(true);
  return image;
}

std::unique_ptr<Rivo::Image> makeImageOfModel(const Rivo::DataModel& model, int width, int height) {
  const auto source = makeRenderedLookingImage(width, height);
  // Filters are chained by moving the row source into them; the source image stays in scope until
  // the last row has been read.
  RivoFilters::RowSourcePtr rows = source->rowSource();
  if (model.kind() == Rivo::DataModel::kRgb) {
    rows = RivoFilters::PromoteDataModel(std::move(rows), Rivo::RgbModel(model.bitsPerPixel()));
  } else if (model.kind() == Rivo::DataModel::kPalette) {
    rows = RivoFilters::DiffuseRgbToPalette(std::move(rows), *model.palette());
  } else if (model.bitsPerPixel() == 1) {
    rows = RivoFilters::DiffuseGrayToBitonal(std::move(rows));
  } else {
    rows = RivoFilters::ConvertToGray(std::move(rows));
  }
  // The size of a row comes from the target model, so it must match what the chosen filter
  // delivers.
  const std::size_t stride = model.rowBytes(width);
  auto pixels = std::make_unique<std::uint8_t[]>(stride * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // Rows come in sequence from the top, so this must be called exactly once per row.
    const std::uint8_t* row = rows->nextRow();
    std::copy(row, row + stride, pixels.get() + stride * static_cast<std::size_t>(y));
  }
  return std::make_unique<Rivo::Image>(std::move(pixels), Rivo::Size{width, height}, stride, model);
}

}  // namespace Korb::Testkit
