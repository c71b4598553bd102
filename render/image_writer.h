#pragma once
// The image writers, one per format. Each writes the image to the path with the option when the
// option is of its own format, else with its own defaults, and answers whether the file was
// written. An existing file of that name is replaced only by a complete new one.
#include <string>
#include <string_view>

#include "render/image_option.h"

namespace Rivo {
class Image;
}

using ImageWriter = bool (*)(const Rivo::Image* image, const std::wstring& path, const CImageOption* option);

bool writeJpegImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option);
bool writePngImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option);
bool writeBmpImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option);
bool writePcxImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option);
bool writeTgaImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option);
bool writeTifImage(const Rivo::Image* image, const std::wstring& path, const CImageOption* option);

// The writer of a file extension with its dot (".png", ".JPG", ...), ignoring case; none when no
// writer takes it.
ImageWriter imageWriterForExtension(std::wstring_view extension);
