/*
 * Describes how pixels are laid out and holds an image's buffer together with that description.
 * DataModel gives the row size that Image::isValid checks the stride against, and the row sources
 * walk the buffer in either direction.
 */
#include "host/img/image_row_source.h"
#include "hostapi/img/rivo_image.h"

namespace Rivo {

DataModel DataModel::bitonal() {
  return DataModel(kGray, 1);
}

DataModel DataModel::gray8() {
  return DataModel(kGray, 8);
}

// The palette is copied once into shared, constant storage, so copies of the model can share it.
DataModel DataModel::palette8(const Palette& palette) {
  return DataModel(kPalette, 8, std::make_shared<const Palette>(palette));
}

std::size_t DataModel::rowBytes(int width) const {
  const auto pixels = static_cast<std::size_t>(width < 0 ? 0 : width);
  // Rounds up to whole bytes: 10 pixels of 1 bit give (10 + 7) / 8 = 2 bytes. A negative width
  // counts as 0.
  return (pixels * static_cast<std::size_t>(bitsPerPixel_) + 7) / 8;
}

bool DataModel::isKnown() const {
  switch (kind_) {
    case kGray:
      return bitsPerPixel_ == 1 || bitsPerPixel_ == 8;
    case kPalette:
      return bitsPerPixel_ == 8 && palette_ != nullptr;
    case kRgb:
      return bitsPerPixel_ == 16 || bitsPerPixel_ == 24 || bitsPerPixel_ == 32;
  }
  return false;
}

bool DataModel::sameLayout(const DataModel& other) const {
  if (kind_ != other.kind_ || bitsPerPixel_ != other.bitsPerPixel_) {
    return false;
  }
  // Palettes are compared by their colours, not by pointer; a palette model without a palette
  // matches nothing, not even itself.
  return kind_ != kPalette || (palette_ && other.palette_ && *palette_ == *other.palette_);
}

// Takes over the buffer and checks nothing; isValid tells whether the parts fit together.
Image::Image(PixelBuffer pixels, Size size, std::size_t stride, DataModel model)
    : pixels_(std::move(pixels)), size_(size), stride_(stride), model_(std::move(model)) {}

bool Image::isValid() const {
  return pixels_ != nullptr && size_.width > 0 && size_.height > 0 && model_.isKnown() &&
         stride_ >= model_.rowBytes(size_.width);
}

// The source keeps a reference to this image, which must outlive it.
std::unique_ptr<RowSource> Image::rowSource() const {
  return std::make_unique<ImageRowSource>(*this, false);
}

std::unique_ptr<RowSource> Image::bottomUpRowSource() const {
  return std::make_unique<ImageRowSource>(*this, true);
}

}  // namespace Rivo
