#pragma once
// The part of the frame a job renders, and the size of the image that holds it.
#include <cstdint>
#include <optional>

#include "hostapi/gs/dc_rect.h"
#include "render/render_job.h"

// The largest image a render makes, in pixels (16384 x 16384, 1 GiB at 32 bits a pixel). Sizes are
// computed in 64 bits, so no rectangle overflows on the way.
inline constexpr std::int64_t kMaxRenderImagePixels = std::int64_t{16384} * 16384;

// The whole frame of width x height; in crop mode the crop window clamped to the frame, or the
// empty marker when nothing of it is left.
NyGsDCRect renderRectangle(int mode, const RenderCropRect& crop, int width, int height);

struct RenderImageSize {
  int width = 0;
  int height = 0;
};

// The image size of the rectangle; none for an empty rectangle (the empty marker among them) and
// for one larger than kMaxRenderImagePixels.
std::optional<RenderImageSize> renderImageSize(const NyGsDCRect& rect);
