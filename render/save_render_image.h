#pragma once
// Saving a render job's image under its output name.
#include <optional>
#include <string>

#include "render/image_option.h"

namespace Rivo {
class Image;
}

// Saves the job's image through the writer of the target's extension, with the image option
// stored in the job's render context (made as 32-bit PNG at 150 DPI when there is none). The
// target is the path as it is when asIs is set; otherwise a non-empty path first becomes the save
// file name of the job's render global, and the target is that name. A target without extension
// is saved as PNG. saveFileName is none when the job has no render global. A failed save prints
// message 3457 and leaves an existing file of the target's name as it was.
bool saveRenderImage(const Rivo::Image* image, std::wstring* saveFileName,
                     std::optional<CImageOption>& storedOption, const std::wstring& path, bool asIs);
