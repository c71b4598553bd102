#pragma once
// Expected pixels of a written image: the source reduced to the option's depth, each pixel
// widened to red, green, blue, alpha independently of the toolkit's own row conversions.
#include <cmath>
#include <cstdint>
#include <vector>

#include "hostapi/img/rivo_image.h"
#include "hostapi/img/rivo_row_source.h"
#include "render/image_depth_conversion.h"

namespace imagetest {

inline std::vector<std::uint8_t> expectedRgba(const Rivo::Image& image, const CImageOption& option) {
  auto rows = convertImageDepth(image.rowSource(), option);
  const Rivo::DataModel& model = rows->dataModel();
  const int width = image.size().width;
  std::vector<std::uint8_t> out;
  while (const std::uint8_t* row = rows->nextRow()) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t r = 0, g = 0, b = 0, a = 255;
      if (model.kind() == Rivo::DataModel::kGray && model.bitsPerPixel() == 1) {
        r = g = b = ((row[x / 8] >> (7 - x % 8)) & 1) ? 255 : 0;
      } else if (model.kind() == Rivo::DataModel::kGray) {
        r = g = b = row[x];
      } else if (model.kind() == Rivo::DataModel::kPalette) {
        const Rivo::Rgb& c = (*model.palette())[row[x]];
        r = c.red;
        g = c.green;
        b = c.blue;
      } else if (model.bitsPerPixel() == 16) {
        const unsigned w = row[2 * x] + 256u * row[2 * x + 1];
        // 5-bit channels widen by repeating their top bits, as bitmap readers do.
        const auto widen = [](unsigned v) { return static_cast<std::uint8_t>(v * 8 + v / 4); };
        r = widen((w >> 10) & 31);
        g = widen((w >> 5) & 31);
        b = widen(w & 31);
      } else {
        const int n = model.bitsPerPixel() / 8;
        b = row[n * x];
        g = row[n * x + 1];
        r = row[n * x + 2];
        a = n == 4 ? row[4 * x + 3] : 255;
      }
      out.insert(out.end(), {r, g, b, a});
    }
  }
  return out;
}

// Peak signal-to-noise ratio of the colour channels, in decibels.
inline double psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  double sum = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (i % 4 == 3) {
      continue;
    }
    const double d = double(a[i]) - double(b[i]);
    sum += d * d;
    ++count;
  }
  const double mse = sum / double(count ? count : 1);
  return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

}  // namespace imagetest
