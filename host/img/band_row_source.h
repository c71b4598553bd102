#pragma once
// Base of the filters that convert a band of rows at once, so that the rows of a band can be worked
// on side by side: the source's rows are copied in (a source may reuse its row buffer), the band is
// converted, and its rows are handed out one by one.
#include <cstring>
#include <memory>
#include <vector>

#include "hostapi/img/rivo_row_source.h"

namespace RivoFilters {

class BandRowSource : public Rivo::RowSource {
 public:
  BandRowSource(std::unique_ptr<Rivo::RowSource> source, Rivo::DataModel model, int bandRows)
      : source_(std::move(source)),
        model_(std::move(model)),
        inBytes_(source_->dataModel().rowBytes(source_->size().width)),
        outBytes_(model_.rowBytes(source_->size().width)),
        in_(inBytes_ * static_cast<std::size_t>(bandRows)),
        out_(outBytes_ * static_cast<std::size_t>(bandRows)),
        bandRows_(bandRows) {}

  const Rivo::DataModel& dataModel() const override { return model_; }
  Rivo::Size size() const override { return source_->size(); }
  bool bottomUp() const override { return source_->bottomUp(); }
  const std::uint8_t* nextRow() override {
    if (next_ == filled_ && !fillBand()) {
      return nullptr;
    }
    return out_.data() + outBytes_ * static_cast<std::size_t>(next_++);
  }

 protected:
  const Rivo::DataModel& sourceModel() const { return source_->dataModel(); }
  int width() const { return source_->size().width; }
  // Converts `rows` rows (1 to the band's size) of source bytes, one after another, into as many
  // rows of the filter's model.
  virtual void convertBand(const std::uint8_t* in, std::uint8_t* out, int rows) = 0;

 private:
  bool fillBand() {
    filled_ = 0;
    next_ = 0;
    while (filled_ < bandRows_) {
      const std::uint8_t* row = source_->nextRow();
      if (row == nullptr) {
        break;
      }
      std::memcpy(in_.data() + inBytes_ * static_cast<std::size_t>(filled_), row, inBytes_);
      ++filled_;
    }
    if (filled_ == 0) {
      return false;
    }
    convertBand(in_.data(), out_.data(), filled_);
    return true;
  }

  std::unique_ptr<Rivo::RowSource> source_;
  Rivo::DataModel model_;
  std::size_t inBytes_;
  std::size_t outBytes_;
  std::vector<std::uint8_t> in_;
  std::vector<std::uint8_t> out_;
  int bandRows_;
  int filled_ = 0;
  int next_ = 0;
};

}  // namespace RivoFilters
