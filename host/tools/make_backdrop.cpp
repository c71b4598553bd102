// Draws the example backdrop image: a sky over hills with a sun at the upper left, framed, so a
// render shows at a glance where the image lands, how it tiles and whether it is mirrored.
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "host/img/rgba_png_file.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

struct Colour {
  double r, g, b;
};

Colour mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour pixelAt(int x, int y) {
  if (x < 4 || y < 4 || x >= kWidth - 4 || y >= kHeight - 4) return {0.55, 0.25, 0.10};
  const double hill = kHeight * (0.68 + 0.08 * std::sin(x * 0.035) + 0.04 * std::sin(x * 0.11 + 1.3));
  if (y > hill) return mix({0.35, 0.62, 0.22}, {0.16, 0.36, 0.12}, (y - hill) / (kHeight - hill));
  const double dx = x - kWidth * 0.2, dy = y - kHeight * 0.25;
  if (dx * dx + dy * dy < 22.0 * 22.0) return {1.0, 0.85, 0.25};
  return mix({0.22, 0.42, 0.82}, {0.78, 0.88, 0.98}, y / hill);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::cerr << "usage: korb-make-backdrop FILE.png\n";
    return 2;
  }
  std::vector<std::uint8_t> rgba(size_t(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Colour c = pixelAt(x, y);
      std::uint8_t* p = &rgba[(size_t(y) * kWidth + size_t(x)) * 4];
      p[0] = std::uint8_t(std::lround(c.r * 255));
      p[1] = std::uint8_t(std::lround(c.g * 255));
      p[2] = std::uint8_t(std::lround(c.b * 255));
      p[3] = 255;
    }
  }
  std::string error;
  if (!Korb::Img::writeRgbaPngFile(argv[1], kWidth, kHeight, rgba, error)) {
    std::cerr << "korb-make-backdrop: " << error << "\n";
    return 1;
  }
  return 0;
}
