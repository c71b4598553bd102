/*
 * Turns a colour index into a packed RGB number, using a table, a hue and shade formula or a grey
 * ramp, depending on the range the index falls in. Channels are worked out as fractions from 0 to
 * 1 and become bytes only when packed.
 */
#include "hostapi/ed/color_palette.h"

#include <array>
#include <cmath>

namespace {

// Red takes the lowest byte, then green, then blue: (1, 0.5, 0) gives 255 | 128 << 8 = 33023.
// Nothing is clamped, so each channel must lie in 0 to 1.
unsigned long pack(double r, double g, double b) {
  const auto byte = [](double v) { return static_cast<unsigned long>(std::lround(v * 255)); };
  return byte(r) | byte(g) << 8 | byte(b) << 16;
}

// The classic layout: 1 to 9 named colours, 10 to 249 twenty-four hues each in five shades, full and
// pale, and 250 to 255 greys.
unsigned long paletteColour(int index) {
  static constexpr std::array<std::array<double, 3>, 10> kNamed = {{{0, 0, 0},
                                                                    {1, 0, 0},
                                                                    {1, 1, 0},
                                                                    {0, 1, 0},
                                                                    {0, 1, 1},
                                                                    {0, 0, 1},
                                                                    {1, 0, 1},
                                                                    {1, 1, 1},
                                                                    {0.5, 0.5, 0.5},
                                                                    {0.75, 0.75, 0.75}}};
  if (index < 10) return pack(kNamed[size_t(index)][0], kNamed[size_t(index)][1], kNamed[size_t(index)][2]);
  if (index >= 250) {
    // Runs from 0.2 at index 250 to 1.0 at 255.
    const double grey = 0.2 + 0.16 * (index - 250);
    return pack(grey, grey, grey);
  }
  static constexpr double kShades[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
  const double hue = (index / 10 - 1) * 15.0;
  const int step = index % 10;
  // Index 13 has step 3, so shade 0.65 at half saturation.
  const double value = kShades[step / 2];
  const double saturation = step % 2 == 0 ? 1.0 : 0.5;
  // Index 30 gives hue 30, h 0.5, c 1, x 0.5 and m 0, hence (1, 0.5, 0).
  const double h = hue / 60.0, c = value * saturation, x = c * (1 - std::abs(std::fmod(h, 2.0) - 1)),
               m = value - c;
  const double sector[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
  const auto& s = sector[int(h) % 6];
  return pack(s[0] + m, s[1] + m, s[2] + m);
}

}  // namespace

unsigned long nyedGetRGB(int colorIndex) {
  return colorIndex >= 0 && colorIndex < 256 ? paletteColour(colorIndex) : 0;
}
