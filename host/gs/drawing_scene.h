#pragma once
// The scene a view renders, read from the drawing on the calling thread: the triangles of its mesh
// entities (3D solids, sub-D meshes) in world coordinates with their materials, the lights among its
// drawables, and the sun and background of its viewport record.
//
// Drawables are block records (every entity of the block) or single entities. Entities that are
// invisible or on a layer that is off or frozen are left out, and so are lights that are off. A
// drawing with no light on and no sun is lit by the host's default light: a distant light from over
// the viewer's left shoulder, without shadows (the statistics count it as a light), unless an
// environment lights it. Without a background, or with an image-based-lighting background that is
// switched off, the frame shows the drawing view's own colour.
#include <optional>
#include <vector>

#include "host/gs/raycast/render_camera.h"
#include "host/gs/raycast/render_scene.h"
#include "hostapi/db/object_id.h"

namespace Korb::Gs {

// The drawing view's colour behind a viewport without background.
inline constexpr Render::Rgb kDrawingViewColour{33 / 255.0f, 40 / 255.0f, 48 / 255.0f};

struct DrawingSceneRequest {
  std::vector<NyDbObjectId> drawables;
  NyDbObjectId viewportId;      // its sun and background; null for none
  Render::ViewParameters view;  // where the default light comes from
  bool shadows = true;          // false: no light casts shadows (the fast shaded draw)
  // The view's own background in place of the viewport record's: a null id shows none. A sky given
  // so lights the scene with its sun when there is no viewport record.
  std::optional<NyDbObjectId> background{};
};

Render::RenderScene buildDrawingScene(const DrawingSceneRequest& request);

}  // namespace Korb::Gs
