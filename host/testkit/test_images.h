#pragma once
// Images for tests and benchmarks that look like renders: smooth gradients, shading and noise,
// with a transparent background around an opaque subject, not a flat fill.
#include <cstdint>
#include <memory>

#include "hostapi/img/rivo_image.h"

namespace Korb::Testkit {

KORB_API std::unique_ptr<Rivo::Image> makeRenderedLookingImage(int width, int height, std::uint32_t seed = 1);
// An image of the given model whose pixels come from a rendered-looking one.
KORB_API std::unique_ptr<Rivo::Image> makeImageOfModel(const Rivo::DataModel& model, int width, int height);

}  // namespace Korb::Testkit
