#pragma once
// Floyd-Steinberg error diffusion along one row: the error of a pixel goes 7/16 to the next
// pixel, 3/16, 5/16 and 1/16 to the three below it. Errors are kept in sixteenths; the row below
// is written whole, cell by cell, so it needs no clearing, and the right neighbour's share is
// carried in a register.
#include <algorithm>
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

// A band of rows diffused side by side, so that the processor works on several rows' carried
// errors at once: at step t, row r is at pixel t - kLag * r, behind the row above it, which has by
// then completed the errors it hands down; a row that reaches its end is finished (its last cells
// below) before the row below needs them. Between the stagger at either end every row is inside
// the image, and those steps need no checks.
template <int kRows, int kLag, typename Walk, typename Step, typename Finish>
void diffuseStaggered(Walk* walks, int width, Step& step, Finish& finish) {
  constexpr int kStagger = kLag * (kRows - 1);
  const auto checkedStep = [&](int t) {
    for (int r = 0; r < kRows; ++r) {
      const int x = t - kLag * r;
      if (x >= 0 && x < width) {
        step(walks[r], x);
      }
      if (x == width - 1) {
        finish(walks[r], width);
      }
    }
  };
  int t = 0;
  for (; t < std::min(kStagger, width + kStagger); ++t) {
    checkedStep(t);
  }
  for (; t < width - 1; ++t) {
#pragma GCC unroll 8
    for (int r = 0; r < kRows; ++r) {
      step(walks[r], t - kLag * r);
    }
  }
  for (; t < width + kStagger; ++t) {
    checkedStep(t);
  }
}

// The same for a band of 1 to kMaxRows rows (fewer at the image's end). step(walk, x) diffuses
// pixel x of a row; finish(walk, width) completes the row.
template <int kMaxRows, int kLag, typename Walk, typename Step, typename Finish>
void diffuseBand(Walk* walks, int rows, int width, Step step, Finish finish) {
  if constexpr (kMaxRows > 1) {
    if (rows < kMaxRows) {
      diffuseBand<kMaxRows - 1, kLag>(walks, rows, width, step, finish);
      return;
    }
  }
  diffuseStaggered<kMaxRows, kLag>(walks, width, step, finish);
}

}  // namespace RivoFilters
