#include "host/gs/raycast/render_attenuation.h"

#include <algorithm>

namespace Korb::Render {

float attenuationAt(const Attenuation& attenuation, float distance) {
  if (attenuation.useLimits && (distance < attenuation.start || distance > attenuation.end)) return 0;
  // Within one unit a light gives its full intensity, so a surface next to it does not blow out.
  const float d = std::max(distance, 1.0f);
  switch (attenuation.kind) {
    case AttenuationKind::InverseLinear:
      return 1 / d;
    case AttenuationKind::InverseSquare:
      return 1 / (d * d);
    case AttenuationKind::None:
      break;
  }
  return 1;
}

}  // namespace Korb::Render
