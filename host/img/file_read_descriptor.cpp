/*
 * Decodes a picture file once, in the constructor, and answers the later calls from that one BGRA
 * image. A failed decode leaves image_ null and the reason in error_. The other methods test
 * image_ and then fall back to a default size, a 32-bit RGB model or null.
 */
#include <cstring>

#include "host/img/image_readers.h"
#include "hostapi/img/rivo_read.h"
#include "hostapi/win/file_system.h"

namespace Rivo {
namespace {

std::unique_ptr<Image> bgraImageOf(const Korb::Img::DecodedImage& decoded) {
  const std::size_t stride = std::size_t(decoded.width) * 4;
  PixelBuffer pixels(new std::uint8_t[stride * std::size_t(decoded.height)]);
  // Red and blue change places: RGBA 10, 20, 30, 255 becomes 30, 20, 10, 255. The buffer is sized
  // from width and height but the loop follows rgba, so the two must agree.
  for (std::size_t at = 0; at < decoded.rgba.size(); at += 4) {
    pixels[at] = decoded.rgba[at + 2];
    pixels[at + 1] = decoded.rgba[at + 1];
    pixels[at + 2] = decoded.rgba[at];
    pixels[at + 3] = decoded.rgba[at + 3];
  }
  auto image =
      std::make_unique<Image>(std::move(pixels), Size{decoded.width, decoded.height}, stride, RgbModel(32));
  image->setAlphaIsTransparency(decoded.hasAlpha);
  return image;
}

std::unique_ptr<Image> copyOf(const Image& image) {
  // Counts whole strides, so padding at the row ends is copied too and the copy can keep the same
  // stride.
  const std::size_t bytes = image.stride() * std::size_t(image.size().height);
  PixelBuffer pixels(new std::uint8_t[bytes]);
  std::memcpy(pixels.get(), image.row(0), bytes);
  auto copy = std::make_unique<Image>(std::move(pixels), image.size(), image.stride(), image.dataModel());
  copy->setAlphaIsTransparency(image.alphaIsTransparency());
  return copy;
}

}  // namespace

FileReadDescriptor::FileReadDescriptor(const FileSpecifier& file) {
  Korb::Img::DecodedImage decoded;
  if (Korb::Img::readImageByContent(Korb::nativePath(file.hostPath()), decoded, error_)) {
    image_ = bgraImageOf(decoded);
  }
}

FileReadDescriptor::~FileReadDescriptor() = default;

Size FileReadDescriptor::size() const {
  return image_ != nullptr ? image_->size() : Size{};
}

const DataModel& FileReadDescriptor::dataModel() const {
  static const RgbModel kModel(32);
  return image_ != nullptr ? image_->dataModel() : kModel;
}

// Each call gives a new copy, so the caller may change it while image_ stays as decoded.
std::unique_ptr<Image> FileReadDescriptor::readImage(int /*orientation*/, int /*tileSize*/) {
  return image_ != nullptr ? copyOf(*image_) : nullptr;
}

// The source refers to image_ and does not copy it, so the descriptor must outlive the source.
std::unique_ptr<RowSource> FileReadDescriptor::readRows() const {
  return image_ != nullptr ? image_->rowSource() : nullptr;
}

}  // namespace Rivo
