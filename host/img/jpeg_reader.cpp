/*
 * Decodes a JPEG file into four-byte RGBA pixels with libjpeg. The public function opens the file
 * and owns the decompressor, the error state and a scratch image; decode fills them and returns
 * the outcome as a value. A libjpeg error jumps back into decode, and the caller's objects are
 * then released as usual. The caller's image receives the picture only after a full decode and is
 * left empty otherwise.
 */
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <memory>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "host/img/image_readers.h"

namespace Korb::Img {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct ErrorJump {
  // Must stay the first member: errorExit casts the manager's address, which is all libjpeg hands
  // it, back to the whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void errorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

void silent(j_common_ptr, int) {}

// The decompressor, destroyed whichever way the read ends.
struct Decompressor {
  // Zeroed at the start, so the destructor finds no memory manager to release when creation never
  // ran.
  jpeg_decompress_struct info{};
  ~Decompressor() { jpeg_destroy_decompress(&info); }
};

enum class Decoded { kOk, kBroken, kTooLarge };

// libjpeg reports its errors by a long jump back into this frame, whose locals never change after
// setjmp; what is read lives in the caller's objects.
Decoded decode(std::FILE* file, jpeg_decompress_struct& info, ErrorJump& errors, DecodedImage& read) {
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = errorExit;
  errors.manager.emit_message = silent;
  if (setjmp(errors.jump)) return Decoded::kBroken;
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  // Refused before any pixel memory is sized from the numbers in the file.
  if (info.image_width > unsigned(kLargestReadSide) || info.image_height > unsigned(kLargestReadSide)) {
    return Decoded::kTooLarge;
  }
  read.jpegComponents = info.num_components;
  read.grayscale = info.jpeg_color_space == JCS_GRAYSCALE;
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  read.width = int(info.output_width);
  read.height = int(info.output_height);
  read.rgba.assign(size_t(read.width) * size_t(read.height) * 4, 0);
  while (info.output_scanline < info.output_height) {
    // Rows lie end to end: in a picture 100 pixels wide, row 2 starts at byte 2 x 100 x 4 = 800.
    JSAMPROW row = read.rgba.data() + size_t(info.output_scanline) * size_t(read.width) * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return Decoded::kOk;
}

}  // namespace

bool readJpegFile(const std::filesystem::path& path, DecodedImage& image, std::string& error) {
  image = DecodedImage();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open the file";
    return false;
  }
  Decompressor decompressor;
  ErrorJump errors{};
  DecodedImage read;
  switch (decode(file.get(), decompressor.info, errors, read)) {
    case Decoded::kBroken:
      error = "not a readable JPEG image";
      return false;
    case Decoded::kTooLarge:
      error = "the picture is too large";
      return false;
    case Decoded::kOk:
      break;
  }
  image = std::move(read);
  return true;
}

}  // namespace Korb::Img
