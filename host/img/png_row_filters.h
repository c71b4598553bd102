#pragma once
// The filters of PNG image rows: each row is written as its filter type byte and its bytes less a
// prediction from the byte a pixel to the left, the one above, their average or the Paeth
// predictor. The adaptive choice takes, row by row, the filter whose output has the smallest sum of
// magnitudes (bytes read as signed), the usual heuristic of PNG encoders.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Rivo {

class PngRowFilter {
 public:
  // rowBytes: bytes of one row; bytesPerPixel: bytes of a whole pixel, at least 1. Not adaptive,
  // every row is written unfiltered (type 0), as encoders do for palette and sub-byte rows.
  PngRowFilter(std::size_t rowBytes, std::size_t bytesPerPixel, bool adaptive);

  // Writes 1 + rowBytes bytes to out; above is the row before, null for the first row.
  void filter(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out);

 private:
  std::size_t rowBytes_;
  std::size_t bytesPerPixel_;
  bool adaptive_;
  std::vector<std::uint8_t> zeroRow_;
  std::array<std::vector<std::uint8_t>, 5> candidates_;
};

}  // namespace Rivo
