/*
 * Copies a valid 32-bit image into a packed buffer of its own, which then goes to the services as
 * a new image.
 */
#include "render/render_image_copy.h"

#include <cstring>

#include "hostapi/img/image_services.h"

std::unique_ptr<Rivo::Image> copyRenderImage(RyIntImgServices& services, const Rivo::Image& image) {
  if (!image.isValid() || !image.dataModel().sameLayout(Rivo::RgbModel(32))) {
    return nullptr;
  }
  const Rivo::Size size = image.size();
  const std::size_t rowBytes = static_cast<std::size_t>(size.width) * 4;
  auto pixels = std::make_unique<std::uint8_t[]>(rowBytes * static_cast<std::size_t>(size.height));
  // Each row is fetched by itself, so source rows may lie apart.
  for (int y = 0; y < size.height; ++y) {
    std::memcpy(pixels.get() + rowBytes * static_cast<std::size_t>(y), image.row(y), rowBytes);
  }
  return services.createImage(std::move(pixels), size.width, size.height, rowBytes,
                              image.alphaIsTransparency());
}
