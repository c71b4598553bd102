/*
 * Checks that the pixel buffer matches the size, then lets libpng encode it into a newly created
 * file. The inner `write` reports failure by its result alone. `writeRgbaPngFile` turns that into
 * a reason, and it closes the file before it removes what was partly written.
 */
#include "host/img/rgba_png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace Korb::Img {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

class PngWriteHandles {
 public:
  PngWriteHandles() {
    // The null error function leaves libpng's own handler in place, which jumps to the `setjmp` in
    // `write`; the empty function only silences warnings.
    png_ =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, [](png_structp, png_const_charp) {});
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
  }
  ~PngWriteHandles() { png_destroy_write_struct(&png_, info_ != nullptr ? &info_ : nullptr); }
  PngWriteHandles(const PngWriteHandles&) = delete;
  PngWriteHandles& operator=(const PngWriteHandles&) = delete;
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

bool write(std::FILE* file, int width, int height, const std::vector<std::uint8_t>& rgba) {
  PngWriteHandles handles;
  // The info struct is created only after the write struct, so this one test covers both
  // allocations.
  if (handles.info() == nullptr) return false;
  std::vector<png_const_bytep> rows;
  for (int y = 0; y < height; ++y) rows.push_back(rgba.data() + size_t(y) * size_t(width) * 4);
  // An error in the libpng calls below lands here; the handles and rows already exist, so
  // returning releases them normally.
  if (setjmp(png_jmpbuf(handles.png()))) return false;
  png_init_io(handles.png(), file);
  png_set_IHDR(handles.png(), handles.info(), png_uint_32(width), png_uint_32(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(handles.png(), handles.info());
  png_write_image(handles.png(), const_cast<png_bytepp>(rows.data()));
  png_write_end(handles.png(), nullptr);
  return true;
}

}  // namespace

bool writeRgbaPngFile(const std::filesystem::path& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba, std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
    error = "the pixels do not fill the picture";
    return false;
  }
  bool written = false;
  {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
      error = "cannot create the file";
      return false;
    }
    // Buffered bytes may fail only when flushed, and `FileCloser` drops the result of `fclose`.
    written = write(file.get(), width, height, rgba) && std::fflush(file.get()) == 0;
  }
  if (!written) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    error = "cannot write the file";
  }
  return written;
}

}  // namespace Korb::Img
