#pragma once
// The fast shaded draw of the graphics system (device and view snapshots, the viewport's picture):
// the ray caster at one sample a pixel, no shadows, on the calling thread's behalf (it waits for the
// end). A scene without triangles shows its background alone.
#include "host/gs/drawing_scene.h"
#include "host/gs/raycast/render_image.h"

namespace Korb::Gs {

// An image of the request's view size, rows from the top; empty when the size is not allowed.
Render::RenderImage shadedDraw(const DrawingSceneRequest& request);

}  // namespace Korb::Gs
