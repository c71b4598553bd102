#pragma once
// Copies of a rendered image, for whoever changes or keeps pixels apart from the job's own image.
#include <memory>

class RyIntImgServices;

namespace Rivo {
class Image;
}

// A new image of the services over a new buffer of width x 4 x height bytes holding the pixels of
// the 32-bit image, with its size and its meaning of the fourth byte; none for an image that is not
// a valid 32-bit RGB image.
std::unique_ptr<Rivo::Image> copyRenderImage(RyIntImgServices& services, const Rivo::Image& image);
