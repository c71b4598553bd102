#pragma once
// Floyd-Steinberg error diffusion along one row: the error of a pixel goes 7/16 to the next
// pixel, 3/16, 5/16 and 1/16 to the three below it. Errors are kept in sixteenths; the row below
// is written whole, cell by cell, so it needs no clearing, and the right neighbour's share is
// carried in a register.
#include <cstdint>
#include <vector>

namespace RivoFilters {

// Errors for the row being diffused and the row below, with a spare cell at each end (cell 0
// stands left of pixel 0). An error is one channel's int, or a small vector of every channel's.
template <typename Error = int>
class DiffusionRows {
 public:
  explicit DiffusionRows(int width)
      : current_(static_cast<std::size_t>(width) + 2, Error{}), next_(current_.size(), Error{}) {}

  // The errors carried into the row from the row above, in sixteenths, indexed by pixel.
  const Error* above() const { return current_.data() + 1; }
  // The cells of the row below, indexed by pixel + 1.
  Error* below() { return next_.data(); }
  void nextRow() { current_.swap(next_); }

 private:
  std::vector<Error> current_;
  std::vector<Error> next_;
};

// The state of a channel (or of every channel side by side) while one row is walked from left to
// right.
template <typename Error = int>
struct DiffusionCarry {
  Error right{};      // 7/16 share for the next pixel
  Error belowLeft{};  // the cell below the previous pixel, still waiting for the current pixel's 3/16
  Error below{};      // the cell below the current pixel so far (1/16 of the previous one)

  // Adds the error of pixel x; completes the cell below pixel x - 1.
  void spread(Error error, Error* belowRow, int x) {
    right = error * 7;
    belowRow[x] = belowLeft + error * 3;  // cell x is below pixel x - 1
    belowLeft = below + error * 5;
    below = error;
  }
  // Completes the last cells of the row below.
  void finish(Error* belowRow, int width) {
    belowRow[width] = belowLeft;
    belowRow[width + 1] = below;
  }
};

}  // namespace RivoFilters
