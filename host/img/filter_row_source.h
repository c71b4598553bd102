/*
 * Turns rows of one data model into rows of another, one at a time and on demand: nextRow pulls a
 * row from the source, the derived class's convert fills row_, and the caller gets a pointer to
 * it. The buffer is reused, so a row is good only until the next call. Size and row order pass
 * through unchanged.
 */
#pragma once
// Base of the filters: reads a row from the source it owns and converts it into its own buffer.
#include <memory>
#include <vector>

#include "hostapi/img/rivo_row_source.h"

namespace RivoFilters {

class FilterRowSource : public Rivo::RowSource {
 public:
  // The source must not be null. row_ is sized from the members, not the moved-from parameters, so
  // source_ and model_ must stay declared before it.
  FilterRowSource(std::unique_ptr<Rivo::RowSource> source, Rivo::DataModel model)
      : source_(std::move(source)), model_(std::move(model)), row_(model_.rowBytes(source_->size().width)) {}

  const Rivo::DataModel& dataModel() const override { return model_; }
  Rivo::Size size() const override { return source_->size(); }
  bool bottomUp() const override { return source_->bottomUp(); }
  const std::uint8_t* nextRow() override {
    const std::uint8_t* in = source_->nextRow();
    if (in == nullptr) {
      return nullptr;
    }
    convert(in, row_.data());
    return row_.data();
  }

 protected:
  const Rivo::DataModel& sourceModel() const { return source_->dataModel(); }
  int width() const { return source_->size().width; }
  virtual void convert(const std::uint8_t* in, std::uint8_t* out) = 0;

 private:
  std::unique_ptr<Rivo::RowSource> source_;
  Rivo::DataModel model_;
  std::vector<std::uint8_t> row_;
};

}  // namespace RivoFilters
