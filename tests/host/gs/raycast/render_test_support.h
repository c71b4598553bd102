#pragma once
// Helpers of the renderer's tests: rendering a request into a fresh image, finding where a point of
// the drawing lands in the frame, reading brightness.
#include <cmath>

#include "host/gs/raycast/renderer.h"
#include "tests/host/gs/recording_render_monitor.h"

namespace RenderTest {

using namespace Korb::Render;

struct Rendered {
  RenderImage image;
  int outcome = 0;
};

inline Rendered render(RenderRequest request, NyGsRenderProgressMonitor& monitor) {
  Rendered out{RenderImage(request.view.imageWidth, request.view.imageHeight), 0};
  request.target = out.image.target();
  Renderer renderer;
  out.outcome = renderAndWait(renderer, std::move(request), monitor);
  return out;
}

inline Rendered render(RenderRequest request) {
  RecordingRenderMonitor monitor;
  return render(std::move(request), monitor);
}

// Where a point lands in a perspective view with a lens: frame pixels, x right, y up.
struct FramePoint {
  int x = 0, y = 0;
};

inline FramePoint project(const ViewParameters& view, Vec3d point) {
  const Vec3d eye = view.target + view.viewDirection;
  const Vec3d forward = normalized(view.viewDirection) * -1.0;
  const Vec3d right = normalized(cross(forward, view.up));
  const Vec3d up = cross(right, forward);
  const Vec3d relative = point - eye;
  const double depth = dot(relative, forward);
  const double halfDiagonal = kFilmDiagonalMm / 2 / view.lensLength;
  const double pixels = std::hypot(view.imageWidth, view.imageHeight);
  const double sx = dot(relative, right) / depth / (halfDiagonal * view.imageWidth / pixels);
  const double sy = dot(relative, up) / depth / (halfDiagonal * view.imageHeight / pixels);
  return {int((sx + 1) / 2 * view.imageWidth), int((sy + 1) / 2 * view.imageHeight)};
}

inline double luminance(Bgra p) {
  return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b;
}

// The mean luminance of the 3 x 3 pixels around a frame point of a frame-sized image.
inline double brightnessAt(const RenderImage& image, FramePoint at) {
  double sum = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx)
      sum += luminance(image.pixel(at.x + dx, image.height() - 1 - (at.y + dy)));
  }
  return sum / 9;
}

inline Bgra framePixel(const RenderImage& image, FramePoint at) {
  return image.pixel(at.x, image.height() - 1 - at.y);
}

inline double meanDifference(const RenderImage& a, const RenderImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width() * 4; ++x) sum += std::abs(int(a.row(y)[x]) - int(b.row(y)[x]));
  }
  return sum / (double(a.width()) * a.height() * 4);
}

inline bool samePixels(const RenderImage& a, const RenderImage& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  return std::equal(a.data(), a.data() + a.stride() * a.height(), b.data());
}

}  // namespace RenderTest
