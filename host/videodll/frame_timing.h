#pragma once
// How the frames of a recording map onto the frames of the file.
//
// Most containers take the recording's own rate. MPEG-1 video knows only 23.976, 24, 25, 29.97, 30,
// 50, 59.94 and 60 frames per second, so an MPG file of another rate is written at an allowed rate
// and each frame is repeated for as long as it would have been shown:
// - a rate that is allowed is kept (24, 25, 30, 50, 60);
// - else the smallest of 24, 25, 30, 50 and 60 that is a whole multiple of the rate, every frame
//   repeated evenly (15 → 30 twice each, 12 → 24, 10 → 30, 20 → 60, 1 → 24);
// - else 60, frame i shown from output frame ⌈i × 60 ÷ rate⌉ up to the next one's start (7 fps gives
//   frames of 9 or 8 sixtieths), so that no frame drifts by more than a sixtieth of a second.
// A recording of n frames at rate r then plays ⌈n × R ÷ r⌉ frames at the output rate R, which is n ÷ r
// seconds to within one output frame (exactly when R is a multiple of r).
#include <cstdint>

namespace Korb::Video {

struct FrameTiming {
  int inputRate = 0;
  int outputRate = 0;

  // How many frames of the file show frame `index` of the recording (at least 1).
  int copiesOf(std::int64_t index) const;
  // Frames of the file for a recording of `frames` frames.
  std::int64_t outputFrames(std::int64_t frames) const;
};

// The highest rate a recording may have.
inline constexpr int kMaxFrameRate = 60;

// With `mpegRatesOnly` the rule above, else the rate unchanged. `framesPerSecond` is 1 to kMaxFrameRate.
FrameTiming frameTimingFor(int framesPerSecond, bool mpegRatesOnly);

}  // namespace Korb::Video
