#pragma once
// Rows of an image handed on one at a time, so that filters and codecs work row by row without
// a copy of the whole image.
#include <cstdint>

#include "hostapi/img/rivo_image.h"

namespace Rivo {

class KORB_API RowSource {
 public:
  virtual ~RowSource() = default;
  virtual const DataModel& dataModel() const = 0;
  virtual Size size() const = 0;
  // True when the rows come from the bottom of the picture up.
  virtual bool bottomUp() const = 0;
  // The next row in the model's layout, valid until the next call; none after the last row.
  virtual const std::uint8_t* nextRow() = 0;
};

}  // namespace Rivo
