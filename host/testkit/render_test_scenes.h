#pragma once
// Scenes for tests and benchmarks of the renderer: simple shapes as triangle meshes and two small
// scenes with a view onto each.
#include "host/gs/raycast/render_camera.h"
#include "host/gs/raycast/render_scene.h"

namespace Korb::Testkit {

Render::Mesh boxMesh(Render::Vec3d lower, Render::Vec3d upper, int material);
// A square in the plane z = height, centred on the origin, split into cells by cells squares.
Render::Mesh groundMesh(double halfSize, double height, int cells, int material);
Render::Mesh sphereMesh(Render::Vec3d centre, double radius, int segments, int rings, int material);
Render::Mesh cylinderMesh(Render::Vec3d baseCentre, double radius, double height, int segments, int material);

// A 2 x 2 x 2 box standing on a ground square (z = 0), lit by one point light at (6, -6, 4): its
// front face (y = -1) is lit, its left face (x = -1) turned away, and it casts its shadow towards
// (-x, +y). No sun; a dark blue background; little ambient light.
Render::RenderScene boxOnGroundScene();
// A perspective view from the front left onto that box.
Render::ViewParameters boxOnGroundView(int width, int height);

// A courtyard of some thousands of triangles: ground, walls, boxes, a sphere and a cylinder in
// colours, two lights (a point and a spot) and the sun, over a gradient.
Render::RenderScene courtyardScene();
Render::ViewParameters courtyardView(int width, int height);

}  // namespace Korb::Testkit
