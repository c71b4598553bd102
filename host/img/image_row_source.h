/*
 * Hands out an image's rows as pointers into its own buffer, once through and without copying, so
 * the image must outlive the source and its rows.
 */
#pragma once
// The rows of an image, straight from its buffer.
#include "hostapi/img/rivo_row_source.h"

namespace Rivo {

class ImageRowSource final : public RowSource {
 public:
  ImageRowSource(const Image& image, bool bottomUp) : image_(image), bottomUp_(bottomUp) {}

  const DataModel& dataModel() const override { return image_.dataModel(); }
  // An image that fails isValid reports a default size, which keeps nextRow from using its claimed
  // height.
  Size size() const override { return image_.isValid() ? image_.size() : Size{}; }
  bool bottomUp() const override { return bottomUp_; }
  const std::uint8_t* nextRow() override {
    const int height = size().height;
    if (next_ >= height) {
      return nullptr;
    }
    // With height 3, bottom-up order gives rows 2, 1, 0.
    const int y = bottomUp_ ? height - 1 - next_ : next_;
    ++next_;
    return image_.row(y);
  }

 private:
  const Image& image_;
  bool bottomUp_;
  int next_ = 0;
};

}  // namespace Rivo
