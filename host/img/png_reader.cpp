/*
 * Reads a PNG file through libpng into a DecodedImage of 8-bit RGBA, along with facts about how
 * the file stored it. readPngFile owns the file, the libpng structures and the buffers, while
 * decode makes the libpng calls that can fail. Within decode the stored facts must be read before
 * the conversions are requested, and the pixel buffer is sized after that.
 */
#include <png.h>

#include <cstdio>
#include <memory>

#include "host/img/image_readers.h"

namespace Korb::Img {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng's read structures, destroyed together.
class PngReadHandles {
 public:
  PngReadHandles() {
    // With no error handler given, libpng's own one jumps to the point set in decode; the empty
    // callback keeps warnings silent.
    png_ =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, [](png_structp, png_const_charp) {});
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
  }
  ~PngReadHandles() { png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr); }
  PngReadHandles(const PngReadHandles&) = delete;
  PngReadHandles& operator=(const PngReadHandles&) = delete;
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

void readHeaderFacts(png_structp png, png_infop info, DecodedImage& image) {
  const int type = png_get_color_type(png, info);
  const int samples = type == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                      : type == PNG_COLOR_TYPE_RGB        ? 3
                      : type == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                          : 1;
  // Describes the stored form, so 16-bit RGB with alpha gives 64 and a 4-bit palette gives 4.
  // After png_read_update_info the same queries would describe the converted rows.
  image.bitsPerPixel = png_get_bit_depth(png, info) * samples;
  image.hasAlpha = (type & PNG_COLOR_MASK_ALPHA) != 0;
  image.hasPalette = type == PNG_COLOR_TYPE_PALETTE;
  image.grayscale = type == PNG_COLOR_TYPE_GRAY;
  image.interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
  png_uint_32 resX = 0, resY = 0;
  int unit = 0;
  // Without a unit the two numbers give only an aspect ratio, so the resolution keeps its default.
  // 11811 pixels per metre become about 300 dpi.
  if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER) {
    image.dpiX = resX * 0.0254;
    image.dpiY = resY * 0.0254;
  }
}

// Every stored form becomes 8-bit RGBA.
void requestRgba(png_structp png, png_infop info) {
  // Turns palette entries into RGB, widens grey below 8 bits and makes a tRNS chunk into alpha,
  // which is why opaque alpha is added below only when neither source of alpha exists.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  if ((png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) == 0 &&
      !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// libpng reports its errors by a long jump back into this frame, whose locals never change after
// setjmp; what is read lives in the caller's objects.
bool decode(std::FILE* file, const PngReadHandles& handles, DecodedImage& read,
            std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(handles.png()))) return false;
  // Set before the header is read, so that an image with too long a side fails there, ahead of the
  // allocation sized from it.
  png_set_user_limits(handles.png(), kLargestReadSide, kLargestReadSide);
  png_init_io(handles.png(), file);
  png_read_info(handles.png(), handles.info());
  readHeaderFacts(handles.png(), handles.info(), read);
  requestRgba(handles.png(), handles.info());
  read.width = int(png_get_image_width(handles.png(), handles.info()));
  read.height = int(png_get_image_height(handles.png(), handles.info()));
  read.rgba.assign(size_t(read.width) * size_t(read.height) * 4, 0);
  // These pointers go into read.rgba, which must not be resized until libpng has filled it.
  for (int y = 0; y < read.height; ++y) rows.push_back(read.rgba.data() + size_t(y) * size_t(read.width) * 4);
  png_read_image(handles.png(), rows.data());
  png_read_end(handles.png(), nullptr);
  return true;
}

}  // namespace

bool readPngFile(const std::filesystem::path& path, DecodedImage& image, std::string& error) {
  image = DecodedImage();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open the file";
    return false;
  }
  const PngReadHandles handles;
  // Also covers a failed read structure, since info is then never created.
  if (handles.info() == nullptr) {
    error = "no memory for libpng";
    return false;
  }
  // Declared here because a long jump out of decode would skip the destructors of its own locals.
  // A half-filled result is dropped, and the caller's image stays in its reset state.
  DecodedImage read;
  std::vector<png_bytep> rows;
  if (!decode(file.get(), handles, read, rows)) {
    error = "not a readable PNG image";
    return false;
  }
  image = std::move(read);
  return true;
}

}  // namespace Korb::Img
