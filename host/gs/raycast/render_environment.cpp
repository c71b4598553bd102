/*
 * Turns an environment picture into a short list of distant lights and tells what radiance is seen
 * along a direction. The constructor sums the picture's light into a table, cuts the picture
 * recursively into regions of roughly equal light, gathers each lit region into one light and
 * merges lights that point nearly the same way. A lookup goes from a direction to picture
 * coordinates and blends four pixels. The constructor dereferences the image and divides by its
 * size unchecked, so environmentIsValid has to pass first. The tone is only carried along, not
 * applied to the lights or lookups.
 */
#include "host/gs/raycast/render_environment.h"

#include <algorithm>
#include <cmath>

namespace Korb::Render {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Pixels [x0, x1) x [y0, y1) of the picture.
struct Region {
  int x0, y0, x1, y1;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

// Rec. 709 weights for linear RGB. They add up to 1, so a grey pixel's luminance is its channel
// value.
double luminance(const float* rgb) {
  return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

// The solid angle of one pixel of the row.
double pixelSolidAngle(int row, const Img::HdrImage& image) {
  // The band between two polar angles covers 2 pi (cos top - cos bottom) of the sphere, shared
  // equally by the row's pixels. In a 4 x 2 picture each pixel gets 2 pi / 4 = 1.571, and the
  // eight add up to 4 pi.
  const double top = kPi * row / image.height, bottom = kPi * (row + 1) / image.height;
  return 2 * kPi / image.width * (std::cos(top) - std::cos(bottom));
}

// Light (luminance times solid angle) summed over any region in constant time.
class LightTable {
 public:
  // One column and one row larger than the picture: row 0 and column 0 stay zero, so sum() needs
  // no special case at the edges.
  explicit LightTable(const Img::HdrImage& image)
      : width_(image.width), sums_(size_t(image.width + 1) * (image.height + 1)) {
    for (int y = 0; y < image.height; ++y) {
      const double solidAngle = pixelSolidAngle(y, image);
      double row = 0;
      for (int x = 0; x < image.width; ++x) {
        row += luminance(image.pixel(x, y)) * solidAngle;
        // The entry above holds all earlier rows up to this column, and the running row total adds
        // this one.
        at(x + 1, y + 1) = at(x + 1, y) + row;
      }
    }
  }
  double sum(const Region& r) const {
    // The corner above and to the left is subtracted twice, so it is added back once.
    return at(r.x1, r.y1) - at(r.x0, r.y1) - at(r.x1, r.y0) + at(r.x0, r.y0);
  }

 private:
  double& at(int x, int y) { return sums_[size_t(y) * size_t(width_ + 1) + size_t(x)]; }
  double at(int x, int y) const { return sums_[size_t(y) * size_t(width_ + 1) + size_t(x)]; }

  int width_;
  std::vector<double> sums_;
};

// Cuts across the region's longer side, measured as angles on the sphere, where half its light lies
// on either side.
void cutRegion(const Region& region, int depth, const LightTable& table, const Img::HdrImage& image,
               std::vector<Region>& regions) {
  // A single pixel cannot be cut. Otherwise each level at most doubles the count, so there are at
  // most 2^depth regions.
  if (depth == 0 || (region.width() < 2 && region.height() < 2)) {
    regions.push_back(region);
    return;
  }
  const double latitude = kPi / 2 - kPi * (region.y0 + region.y1) / 2.0 / image.height;
  // Circles of latitude shrink towards the poles: at 60 degrees up, 90 degrees of azimuth count as
  // only 45.
  const double across = 2 * kPi * region.width() / image.width * std::cos(latitude);
  const double down = kPi * region.height() / image.height;
  // A side of one pixel is never chosen; the check above ensures that the other side then has at
  // least two.
  const bool alongX = region.height() < 2 || (region.width() >= 2 && across >= down);
  const double half = table.sum(region) / 2;
  // Cuts run from one pixel inside either end, so neither part is ever empty.
  const int first = alongX ? region.x0 + 1 : region.y0 + 1;
  const int last = alongX ? region.x1 - 1 : region.y1 - 1;
  int best = first;
  double bestGap = INFINITY;
  for (int at = first; at <= last; ++at) {
    const Region part =
        alongX ? Region{region.x0, region.y0, at, region.y1} : Region{region.x0, region.y0, region.x1, at};
    const double gap = std::abs(table.sum(part) - half);
    // Strictly smaller, so the first of equal cuts wins. Columns holding 1, 1, 4, 2 have half 4;
    // the cuts miss it by 3, 2 and 2, so the cut falls after the second column. A black region is
    // cut at its first position.
    if (gap < bestGap) {
      bestGap = gap;
      best = at;
    }
  }
  const Region a =
      alongX ? Region{region.x0, region.y0, best, region.y1} : Region{region.x0, region.y0, region.x1, best};
  const Region b =
      alongX ? Region{best, region.y0, region.x1, region.y1} : Region{region.x0, best, region.x1, region.y1};
  cutRegion(a, depth - 1, table, image, regions);
  cutRegion(b, depth - 1, table, image, regions);
}

// The region's light gathered into one distant light at its centre of light. A surface facing a
// light of radiance L over a solid angle w receives L w cos / pi of it as the shader counts light.
bool lightOf(const Region& region, const Img::HdrImage& image, EnvironmentLight& light) {
  double r = 0, g = 0, b = 0;
  Vec3d centre;
  for (int y = region.y0; y < region.y1; ++y) {
    const double solidAngle = pixelSolidAngle(y, image);
    for (int x = region.x0; x < region.x1; ++x) {
      const float* p = image.pixel(x, y);
      r += p[0] * solidAngle;
      g += p[1] * solidAngle;
      b += p[2] * solidAngle;
      const Vec3d direction = environmentDirection((x + 0.5) / image.width, (y + 0.5) / image.height);
      // Directions are weighted by the light they bring, so the sum leans towards the bright
      // pixels of the region.
      centre = centre + direction * (luminance(p) * solidAngle);
    }
  }
  // A black region gives no light. Written as a negation so that a NaN sum is turned away too.
  if (!(r + g + b > 0)) return false;
  // Directions that cancel out leave nothing to normalise, so the middle of the region stands in.
  if (!(length(centre) > 0)) {
    centre = environmentDirection((region.x0 + region.x1) / 2.0 / image.width,
                                  (region.y0 + region.y1) / 2.0 / image.height);
  }
  light.towardsLight = toFloat(normalized(centre));
  // The sums already hold radiance times solid angle; with pi divided out here,
  // environmentIrradiance has only the cosine and visibility to apply.
  light.radiance = {float(r / kPi), float(g / kPi), float(b / kPi)};
  return true;
}

// A bright, small source (a sun) takes many regions of equal light, all looking the same way: such
// lights become one, which casts the same shadow with one ray.
std::vector<EnvironmentLight> mergedLights(const std::vector<EnvironmentLight>& lights) {
  constexpr float kSameWay = 0.99756f;  // within four degrees
  std::vector<EnvironmentLight> merged;
  std::vector<float> weights;
  for (const EnvironmentLight& light : lights) {
    const float weight = light.radiance.x + light.radiance.y + light.radiance.z;
    // Takes the first kept light that is close enough, comparing with its direction as already
    // moved by earlier merges, so the result depends on the order of the lights.
    auto same = std::find_if(merged.begin(), merged.end(), [&](const EnvironmentLight& m) {
      return dot(m.towardsLight, light.towardsLight) > kSameWay;
    });
    if (same == merged.end()) {
      merged.push_back(light);
      // Both vectors grow together: weights[i] belongs to merged[i].
      weights.push_back(weight);
      continue;
    }
    float& kept = weights[size_t(same - merged.begin())];
    // The direction is averaged by weight while the radiances add up, so no light is lost. The old
    // weight must be used before it grows: with 3 kept and 1 arriving, the new light counts for a
    // quarter.
    same->towardsLight = normalized(same->towardsLight * kept + light.towardsLight * weight);
    same->radiance += light.radiance;
    kept += weight;
  }
  return merged;
}

// The largest depth whose 2^depth regions stay within the count: 64 gives 6, 100 also gives 6, and
// 1 gives 0.
int depthFor(int lightCount) {
  int depth = 0;
  while ((1 << (depth + 1)) <= lightCount) ++depth;
  return depth;
}

// Linear sRGB of black-body light at the temperature (luminance 1), from the Planckian locus in CIE
// 1931 xy as Kang et al. (2002) fit it, 1667 K to 25000 K.
Vec3 blackBodyColour(double kelvin) {
  // The fit does not hold outside this range, so temperatures beyond it take the colour at its
  // nearer end.
  const double t = std::clamp(kelvin, 1667.0, 25000.0);
  const double x = t <= 4000
                       ? -0.2661239e9 / (t * t * t) - 0.2343589e6 / (t * t) + 0.8776956e3 / t + 0.179910
                       : -3.0258469e9 / (t * t * t) + 2.1070379e6 / (t * t) + 0.2226347e3 / t + 0.240390;
  const double y = t <= 2222   ? -1.1063814 * x * x * x - 1.34811020 * x * x + 2.18555832 * x - 0.20219683
                   : t <= 4000 ? -0.9549476 * x * x * x - 1.37418593 * x * x + 2.09137015 * x - 0.16748867
                               : 3.0817580 * x * x * x - 5.87338670 * x * x + 3.75112997 * x - 0.37001483;
  // From chromaticity to XYZ at Y = 1, then by matrix to linear sRGB.
  const double X = x / y, Y = 1, Z = (1 - x - y) / y;
  // Very warm light lies outside sRGB: at 1667 K blue comes out near -0.04. The floor keeps every
  // channel positive, which toneOf needs because it divides by them.
  const auto positive = [](double v) { return float(std::max(v, 1e-4)); };
  return {positive(3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z),
          positive(-0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z),
          positive(0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z)};
}

// Brings any finite value into one turn, so -0.25 becomes 0.75.
float wrap(float t) {
  return t - std::floor(t);
}

}  // namespace

Vec3d environmentDirection(double u, double v) {
  const double azimuth = 2 * kPi * u, polar = kPi * v;
  return {std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar)};
}

void environmentCoordinates(Vec3 direction, float& u, float& v) {
  const Vec3 d = normalized(direction);
  // atan2 gives -pi to pi, thus -0.5 to 0.5 of a turn, before wrapping. Straight up or down has no
  // azimuth and gets the one atan2 returns for zeros.
  u = wrap(float(std::atan2(d.y, d.x) / (2 * kPi)));
  // Rounding can leave z just beyond 1, where acos would return NaN.
  v = float(std::acos(std::clamp(d.z, -1.0f, 1.0f)) / kPi);
}

bool environmentIsValid(const Environment& environment) {
  const Img::HdrImage* image = environment.image.get();
  if (image == nullptr || image->width <= 0 || image->height <= 0) return false;
  // Checked before any pixel is read, and widened before multiplying so that large sides do not
  // overflow int.
  if (image->rgb.size() != size_t(image->width) * size_t(image->height) * 3) return false;
  const Vec3 tone = environment.tone;
  return std::isfinite(tone.x) && std::isfinite(tone.y) && std::isfinite(tone.z) &&
         std::all_of(image->rgb.begin(), image->rgb.end(),
                     [](float c) { return std::isfinite(c) && c >= 0; });
}

Vec3 toneOf(double brightness, double whitePoint) {
  // 75 doubles the light and 55 halves it.
  const float exposure = float(std::exp2((brightness - 65.0) / 10.0));
  const Vec3 neutral = blackBodyColour(6500), light = blackBodyColour(whitePoint);
  // Scales each channel so that light of the white point's colour comes out as the 6500 K neutral;
  // at 6500 all three factors are equal.
  Vec3 balance{neutral.x / light.x, neutral.y / light.y, neutral.z / light.z};
  // Brings the balance back to luminance 1, so the white point shifts the colour while the
  // exposure alone sets the brightness of a grey.
  balance *= 1.0f / (0.2126f * balance.x + 0.7152f * balance.y + 0.0722f * balance.z);
  return balance * exposure;
}

PreparedEnvironment::PreparedEnvironment(const Environment& environment, int lightCount)
    : image_(environment.image), tone_(environment.tone), castsShadows_(environment.castsShadows) {
  const Img::HdrImage& image = *image_;
  const LightTable table(image);
  std::vector<Region> regions;
  // A count of zero or less still gives one region, the whole picture.
  cutRegion({0, 0, image.width, image.height}, depthFor(std::max(lightCount, 1)), table, image, regions);
  std::vector<EnvironmentLight> lights;
  for (const Region& region : regions) {
    EnvironmentLight light;
    // Black regions are dropped, so there can be fewer lights than asked for, and none for a black
    // picture.
    if (lightOf(region, image, light)) lights.push_back(light);
  }
  lights_ = mergedLights(lights);
}

Vec3 PreparedEnvironment::radianceTowards(Vec3 direction) const {
  const Img::HdrImage& image = *image_;
  float u = 0, v = 0;
  environmentCoordinates(direction, u, v);
  // Pixel centres lie at half coordinates, so taking off 0.5 makes whole numbers fall on centres.
  // With width 4 and u = 0, fx is -0.5, which blends columns 3 and 0 equally across the seam.
  const float fx = u * float(image.width) - 0.5f, fy = v * float(image.height) - 0.5f;
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  const float tx = fx - x0f, ty = fy - y0f;
  // The remainder of a negative number is negative in C++, so the width is added before the second
  // remainder: -1 becomes the last column. Rows do not wrap but stop at the poles.
  const auto column = [&](int x) { return ((x % image.width) + image.width) % image.width; };
  const auto row = [&](int y) { return std::clamp(y, 0, image.height - 1); };
  const auto texel = [&](int x, int y) {
    const float* p = image.pixel(column(x), row(y));
    return Vec3{p[0], p[1], p[2]};
  };
  const int x0 = int(x0f), y0 = int(y0f);
  const Vec3 top = texel(x0, y0) * (1 - tx) + texel(x0 + 1, y0) * tx;
  const Vec3 bottom = texel(x0, y0 + 1) * (1 - tx) + texel(x0 + 1, y0 + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

}  // namespace Korb::Render
