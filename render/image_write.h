#pragma once
// The one algorithm that the six writers share, driven by what differs per format.
#include <memory>
#include <string>

#include "render/image_formats.h"

bool writeImage(const ImageFormat& format, const Rivo::Image* image, const std::wstring& path,
                const CImageOption* option);
