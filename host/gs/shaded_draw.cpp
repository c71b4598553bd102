/*
 * Draws a scene quickly into an image by building it without shadows and running the ray caster to
 * its end. When the render does not finish, the background alone is painted over the whole image.
 */
#include "host/gs/shaded_draw.h"

#include <cstring>

#include "host/gs/quiet_render_monitor.h"
#include "host/gs/raycast/render_colour.h"
#include "host/gs/raycast/render_shading.h"
#include "host/gs/raycast/renderer.h"

namespace Korb::Gs {
namespace {

void fillBackground(Render::RenderImage& image, const Render::Background& background) {
  const Render::BackgroundFrame frame(background, image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    uint8_t* row = image.row(y);
    for (int x = 0; x < image.width(); ++x) {
      // The frame counts y from the bottom and samples pixel centres: in an image 100 high, row 0
      // is sampled at 99.5.
      const Render::Vec3 c = frame.at(float(x) + 0.5f, float(image.height() - 1 - y) + 0.5f);
      // Blue comes first in the pixel, hence z before x.
      const Render::Bgra pixel{Render::linearToSrgb8(c.z), Render::linearToSrgb8(c.y),
                               Render::linearToSrgb8(c.x), 255};
      std::memcpy(row + 4 * x, &pixel, 4);
    }
  }
}

}  // namespace

Render::RenderImage shadedDraw(const DrawingSceneRequest& request) {
  Render::RenderImage image(request.view.imageWidth, request.view.imageHeight);
  if (image.empty()) return image;
  DrawingSceneRequest fast = request;
  fast.shadows = false;
  Render::RenderRequest render;
  render.scene = buildDrawingScene(fast);
  // Copied now because the scene is moved into the render below.
  const Render::Background background = render.scene.background;
  render.view = request.view;
  render.settings.level = 1;
  render.target = image.target();
  Render::Renderer renderer;
  QuietMonitor monitor;
  if (Render::renderAndWait(renderer, std::move(render), monitor) != kRenderFinished) {
    fillBackground(image, background);
  }
  return image;
}

}  // namespace Korb::Gs
