#pragma once
// The host's image services: images made over buffers the caller fills, and given back when done.
#include <cstdint>
#include <memory>

#include "hostapi/img/rivo_image.h"

class KORB_API RyIntImgServices {
 public:
  virtual ~RyIntImgServices() = default;
  // An image of 32 bits per pixel over the buffer, which the image takes over. The last flag
  // tells whether the fourth byte of a pixel is transparency.
  virtual std::unique_ptr<Rivo::Image> createImage(std::unique_ptr<std::uint8_t[]> pixels, int width,
                                                   int height, std::size_t stride,
                                                   bool alphaIsTransparency) = 0;
  // An image of 32 bits per pixel over a zeroed buffer of the services' own; null when there is no
  // memory for it. The buffer is fresh memory of the system that no one has written, so nothing is
  // cleared beforehand: the first to write a row (the renderer's threads) are the first to touch it.
  virtual std::unique_ptr<Rivo::Image> createZeroedImage(int width, int height, bool alphaIsTransparency) = 0;
  // Declares how the fourth byte of a 32-bit image is meant: with true it is transparency and kept;
  // with false it is padding, and the image is made opaque.
  virtual void setAlphaUsage(Rivo::Image& image, bool alphaIsTransparency) = 0;
  // Tells the services that the image's pixels were written directly (drawn into by a view), so
  // that what they keep of the image is made anew from its pixels.
  virtual void refreshImage(Rivo::Image& image) = 0;
};

class KORB_API RyIntImgServices2 {
 public:
  virtual ~RyIntImgServices2() = default;
  // Takes back an image the services made; its buffer is freed.
  virtual void releaseImage(std::unique_ptr<Rivo::Image> image) = 0;
};

// The services, or none when the imaging library is not available (the testkit can take them away:
// operation "getImageServices").
KORB_API RyIntImgServices* getImageServices();
KORB_API RyIntImgServices2* getImageServices2();
