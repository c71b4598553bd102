#pragma once
// Reads a frame handed in as a GDI bitmap: a DIB section is read where it lies, any other bitmap is
// copied out through GetDIBits into a buffer kept for the next frame.
#include <cstdint>
#include <optional>
#include <vector>

#include "host/videodll/video_file_writer.h"
#include "hostapi/win/gdi_bitmap.h"

namespace Korb::Video {

class BitmapFrameReader {
 public:
  // The bitmap's pixels as the bitmap shows them (its top line first), valid until the next read;
  // null when the handle is not a 32-bit bitmap of exactly width × height.
  std::optional<FramePixels> read(HBITMAP bitmap, int width, int height);

 private:
  std::vector<std::uint8_t> copy_;
};

// The same picture turned upside down.
FramePixels upsideDown(FramePixels picture, int height);

}  // namespace Korb::Video
