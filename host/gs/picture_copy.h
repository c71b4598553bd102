#pragma once
// Copies between the graphics system's pictures (rows from the top) and images of the imaging
// toolkit.
#include "host/gs/raycast/render_image.h"
#include "hostapi/img/rivo_image.h"

namespace Korb::Gs {

// A valid image of 32 bits a pixel.
bool isImage32(const Rivo::Image* image);

// Fills the image from the picture: image pixel (x, y) takes picture pixel (offsetX + x, row) where
// row is offsetTop + y top-down, or, bottom-up, the row offsetBottom + y counted from the picture's
// bottom. Image pixels with no picture pixel stay as they are.
void copyTopDown(const Render::RenderImage& picture, Rivo::Image& image, int offsetX, int offsetTop);
void copyBottomUp(const Render::RenderImage& picture, Rivo::Image& image, int offsetX, int offsetBottom);

}  // namespace Korb::Gs
