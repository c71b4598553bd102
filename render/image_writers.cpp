// The six writers: the shared algorithm with the row of their format.
#include "render/image_formats.h"
#include "render/image_write.h"
#include "render/image_writer.h"

// The table stores this function as the writer of the kFormatJpeg row, and the function looks up
// that same row. The id here and the row that names the function must agree, or the file would get
// another format's codec; this holds for all six writers.
bool writeJpegImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option) {
  return writeImage(imageFormat(kFormatJpeg), image, path, option);
}

bool writePngImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option) {
  return writeImage(imageFormat(kFormatPng), image, path, option);
}

bool writeBmpImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option) {
  return writeImage(imageFormat(kFormatBmp), image, path, option);
}

// Without a PCX option the row's default applies, which is 8-bit gray.
bool writePcxImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option) {
  return writeImage(imageFormat(kFormatPcx), image, path, option);
}

bool writeTgaImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option) {
  return writeImage(imageFormat(kFormatTga), image, path, option);
}

bool writeTifImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option) {
  return writeImage(imageFormat(kFormatTif), image, path, option);
}

// Hands out the writer stored in the table, so ".jpg" and ".jpeg" both give writeJpegImage.
ImageWriter imageWriterForExtension(std::wstring_view extension) {
  const ImageFormat* format = imageFormatOfExtension(extension);
  return format != nullptr ? format->writer : nullptr;
}
