/*
 * Places a background image on the screen and finds the image point under a screen point.
 * nyGsLayoutBackgroundImage turns placement and screen size into two rectangles, from which
 * nyGsBackgroundImagePointAt computes u and v. Points must use the layout's own coordinates: they
 * start at the screen's corner when stretched or tiled, and at its middle when centred.
 */
#include "hostapi/gs/background_image_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// The first tile moved by whole tiles so that it covers the screen's corner at 0.
float wrapTileOrigin(float origin, float size) {
  // fmod keeps the sign of the origin, so a positive remainder is moved back one tile: with size
  // 100, 250 gives 50 and then -50, while -250 gives -50 directly.
  origin = std::fmod(origin, size);
  return origin > 0 ? origin - size : origin;
}

bool coversOrigin(float origin, float size) {
  return origin <= 0 && 0 < origin + size;
}

float wrapUnit(float t) {
  // floor rounds down for negative values too, so -0.25 becomes 0.75.
  return t - std::floor(t);
}

}  // namespace

int nyGsImagePositionOf(bool fitToScreen, bool tiling) {
  if (tiling) return kGsImageTile;
  return fitToScreen ? kGsImageStretch : kGsImageCentre;
}

NyGsImageLayout nyGsLayoutBackgroundImage(const NyGsImagePlacement& placement, float screenWidth,
                                          float screenHeight) {
  // Sizes use the scale without its sign; a negative scale mirrors the image later, in
  // nyGsBackgroundImagePointAt.
  const float sx = std::fabs(placement.xScale), sy = std::fabs(placement.yScale);
  NyGsImageLayout layout;
  layout.position = placement.position;
  switch (placement.position) {
    case kGsImageStretch:
      layout.screen = {0, 0, screenWidth, screenHeight};
      layout.image = layout.screen;
      break;
    case kGsImageTile: {
      const float tw = std::max(kGsImageMinimumTile, sx * placement.imageWidth);
      const float th = std::max(kGsImageMinimumTile, sy * placement.imageHeight);
      float x0 = sx * placement.xOffset, y0 = -sy * placement.yOffset;
      if (!coversOrigin(x0, tw) || !coversOrigin(y0, th)) {
        x0 = wrapTileOrigin(x0, tw);
        y0 = wrapTileOrigin(y0, th);
      }
      layout.screen = {0, 0, screenWidth, screenHeight};
      layout.image = {x0, y0, tw, th};
      break;
    }
    default: {
      // Other position values are laid out as centred, and the layout records that.
      layout.position = kGsImageCentre;
      const float iw = sx * placement.imageWidth, ih = sy * placement.imageHeight;
      layout.screen = {-screenWidth / 2, -screenHeight / 2, screenWidth, screenHeight};
      // An image 200 wide at scale 1 with an x offset of 10 starts at 10 - 100 = -90.
      layout.image = {sx * placement.xOffset - iw / 2, -ih / 2 - sy * placement.yOffset, iw, ih};
      break;
    }
  }
  return layout;
}

bool nyGsBackgroundImagePointAt(const NyGsImageLayout& layout, const NyGsImagePlacement& placement, float x,
                                float y, float& u, float& v) {
  const NyGsRectF& image = layout.image;
  if (image.width <= 0 || image.height <= 0) return false;
  u = (x - image.x) / image.width;
  v = (y - image.y) / image.height;
  if (layout.position == kGsImageTile) {
    u = wrapUnit(u);
    v = wrapUnit(v);
  } else if (u < 0 || u >= 1 || v < 0 || v >= 1) {
    // Outside a single image there is nothing to show; the far edges at 1 count as outside.
    return false;
  }
  if (placement.xScale < 0) u = 1 - u;
  if (placement.yScale < 0) v = 1 - v;
  return true;
}
