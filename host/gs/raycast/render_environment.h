#pragma once
// Image-based lighting: an equirectangular environment picture that is seen where rays leave the
// scene and lights the scene. Its light is sampled by median cut (Debevec 2005): the picture is cut
// into regions of equal light, each given to one distant light at the region's centre of light, so
// the environment casts shadows and a render stays free of noise.
//
// The picture's columns go round the horizon counter-clockwise seen from above, the left edge of the
// first towards +X; its rows go from the zenith (+Z) at the top edge to the nadir at the bottom edge.
#include <memory>
#include <vector>

#include "host/gs/raycast/render_math.h"
#include "host/img/rgbe_file.h"

namespace Korb::Render {

struct Environment {
  std::shared_ptr<const Img::HdrImage> image;  // linear radiance
  // The view's tone operator as a factor a channel on everything the render sees.
  Vec3 tone{1, 1, 1};
  bool castsShadows = true;
};

// The way a point (u, v) of the picture (0 to 1 from its left and top edges) looks out, and back.
Vec3d environmentDirection(double u, double v);
void environmentCoordinates(Vec3 direction, float& u, float& v);

// Whether the picture holds its width times height pixels of finite values.
bool environmentIsValid(const Environment& environment);

// The tone factor of a brightness (65 neutral, 10 a stop) and a white point in kelvin (6500 neutral).
Vec3 toneOf(double brightness, double whitePoint);

struct EnvironmentLight {
  Vec3 towardsLight;  // unit
  Vec3 radiance;      // what a surface facing it receives, as the shader adds its lights
};

inline constexpr int kEnvironmentLightCount = 64;

class PreparedEnvironment {
 public:
  explicit PreparedEnvironment(const Environment& environment, int lightCount = kEnvironmentLightCount);

  // The radiance seen along a direction, bilinear between pixels.
  Vec3 radianceTowards(Vec3 direction) const;
  const std::vector<EnvironmentLight>& lights() const { return lights_; }
  Vec3 tone() const { return tone_; }
  bool castsShadows() const { return castsShadows_; }

 private:
  std::shared_ptr<const Img::HdrImage> image_;
  std::vector<EnvironmentLight> lights_;
  Vec3 tone_;
  bool castsShadows_ = true;
};

}  // namespace Korb::Render
