#pragma once
// Where an image background lands on the screen: one rule for the renderer and every preview.
#include "hostapi/korb_api.h"

// A rectangle in view units, y growing downward.
struct NyGsRectF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// How an image is placed: 1 centred at its scale, 2 stretched over the screen, 3 tiled.
enum NyGsImagePosition : int { kGsImageCentre = 1, kGsImageStretch = 2, kGsImageTile = 3 };

struct NyGsImagePlacement {
  int position = kGsImageCentre;
  float xScale = 1;  // a negative scale mirrors that axis
  float yScale = 1;
  float xOffset = 0;  // view units at scale 1; a positive y offset moves the image up
  float yOffset = 0;
  float imageWidth = 800;  // pixels of the image file
  float imageHeight = 600;
};

// The screen the image is shown on and the image on it (for tiles the first tile), in view units.
struct NyGsImageLayout {
  int position = kGsImageCentre;
  NyGsRectF screen;
  NyGsRectF image;
};

constexpr float kGsImageScreenWidth = 1024.0f;
constexpr float kGsImageScreenHeight = 600.0f;
constexpr float kGsImageMinimumTile = 32.0f;

// The position an image background asks for: tiling wins over fitting to the screen.
KORB_API int nyGsImagePositionOf(bool fitToScreen, bool tiling);

KORB_API NyGsImageLayout nyGsLayoutBackgroundImage(const NyGsImagePlacement& placement,
                                                   float screenWidth = kGsImageScreenWidth,
                                                   float screenHeight = kGsImageScreenHeight);

// The point of the image (u, v from 0 to 1, from its top left, mirrored as the scales ask) seen at
// the point (x, y) of the screen; false where the screen shows no image.
KORB_API bool nyGsBackgroundImagePointAt(const NyGsImageLayout& layout, const NyGsImagePlacement& placement,
                                         float x, float y, float& u, float& v);
