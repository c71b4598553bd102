// GIF files through giflib: the first frame (giflib hands interlaced rows back in picture order),
// placed on the logical screen (the background colour around it), with its transparent index clear.
#include <gif_lib.h>

#include <memory>

#include "host/img/image_readers.h"

namespace Korb::Img {
namespace {

// Lets unique_ptr close the file on every return path. DGifCloseFile wants somewhere to put an
// error code, which is dropped because nothing is left to undo.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

}  // namespace

// The picture is built in a local and moved into image at the end, so a failure leaves image
// empty.
bool readGifFile(const std::filesystem::path& path, DecodedImage& image, std::string& error) {
  image = DecodedImage();
  int status = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpenFileName(path.c_str(), &status));
  if (!gif) {
    error = status == D_GIF_ERR_OPEN_FAILED ? "cannot open the file" : "not a GIF image";
    return false;
  }
  // Must come before DGifSlurp, which decodes every frame into memory; opening the file has
  // already read the screen size.
  if (gif->SWidth <= 0 || gif->SHeight <= 0 || gif->SWidth > kLargestReadSide ||
      gif->SHeight > kLargestReadSide) {
    error = "the image's size is out of range";
    return false;
  }
  if (DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) {
    error = "the GIF image is cut short or damaged";
    return false;
  }
  const SavedImage& frame = gif->SavedImages[0];
  const GifImageDesc& place = frame.ImageDesc;
  // A frame's own colour table takes precedence over the file's shared one; either may be absent.
  const ColorMapObject* colours = place.ColorMap != nullptr ? place.ColorMap : gif->SColorMap;
  if (colours == nullptr || frame.RasterBits == nullptr) {
    error = "the GIF image has no colours";
    return false;
  }
  GraphicsControlBlock control{};
  // Stands when the frame has no graphics control block, which is why the result of the next call
  // can be ignored. The value is negative, so no raster byte equals it.
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(gif.get(), 0, &control);

  DecodedImage read;
  read.width = gif->SWidth;
  read.height = gif->SHeight;
  read.bitsPerPixel = 8;
  read.hasPalette = true;
  read.hasAlpha = control.TransparentColor != NO_TRANSPARENT_COLOR;
  read.interlaced = place.Interlace;
  read.rgba.assign(std::size_t(read.width) * std::size_t(read.height) * 4, 0);
  // Writes one opaque pixel, or nothing for the transparent index, leaving the zeros from assign.
  // An index beyond the colour table is drawn as colour 0 to keep the lookup inside the table.
  const auto put = [&](std::uint8_t* out, int index) {
    if (index == control.TransparentColor) return;  // stays clear
    if (index < 0 || index >= colours->ColorCount) index = 0;
    const GifColorType& c = colours->Colors[index];
    out[0] = c.Red, out[1] = c.Green, out[2] = c.Blue, out[3] = 0xFF;
  };
  // With a transparent index the area around the frame stays clear; otherwise it is filled with
  // the background colour.
  for (std::size_t at = 0; at < read.rgba.size() && !read.hasAlpha; at += 4)
    put(&read.rgba[at], gif->SBackGroundColor);
  // The frame may reach past the screen, so each pixel is clipped. On a screen 10 wide, a frame
  // with Left 8 and Width 4 fills columns 8 and 9 and drops 10 and 11.
  for (int y = 0; y < place.Height; ++y) {
    const int row = place.Top + y;
    if (row < 0 || row >= read.height) continue;
    for (int x = 0; x < place.Width; ++x) {
      const int column = place.Left + x;
      if (column < 0 || column >= read.width) continue;
      // The two offsets use different widths: the screen's for the output, the frame's for the
      // raster. With screen width 10, Left 8 and Top 1, frame pixel x 1, y 0 goes from raster byte
      // 1 to output byte (10 + 9) * 4 = 76.
      put(&read.rgba[(std::size_t(row) * std::size_t(read.width) + std::size_t(column)) * 4],
          frame.RasterBits[std::size_t(y) * std::size_t(place.Width) + std::size_t(x)]);
    }
  }
  image = std::move(read);
  return true;
}

}  // namespace Korb::Img
