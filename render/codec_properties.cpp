/*
 * Fills in codec properties on a write descriptor and picks the compression value for TIFF files.
 */
#include "render/codec_properties.h"

#include "render/image_option.h"

namespace {
constexpr int kResolutionUnitInch = 2;
}

void applyCodecProperties(Rivo::FileWriteDescriptor& descriptor, int horizontalDpi, int verticalDpi) {
  if (auto resolution = descriptor.getProperty(Rivo::kPropertyResolution)) {
    resolution->value = Rivo::Resolution{kResolutionUnitInch, static_cast<double>(horizontalDpi),
                                         static_cast<double>(verticalDpi)};
    descriptor.setProperty(*resolution);
  }
}

void checkRequiredProperties(Rivo::FileWriteDescriptor& descriptor) {
  // The list is walked only when the descriptor reports that something required is missing.
  if (descriptor.hasRequiredProperties()) {
    return;
  }
  for (const auto& property : descriptor.propertiesToSet()) {
    descriptor.setProperty(property);
  }
}

// The switch comes before the depth: a monochrome image gets 0 with compression off and 4 with it
// on, and any other depth gets 5 with it on.
int TiffCompression::selectCompression(bool compressed, int depthIndex) {
  if (!compressed) {
    return kNone;
  }
  return depthIndex == kDepthMonochrome ? kCcittGroup4 : kLzw;
}
