#include "host/videodll/frame_timing.h"

#include <array>

namespace Korb::Video {

namespace {

// The whole-number rates MPEG-1 video allows, lowest first.
constexpr std::array kMpegRates{24, 25, 30, 50, 60};

int mpegRateFor(int framesPerSecond) {
  for (const int rate : kMpegRates) {
    if (rate % framesPerSecond == 0) {
      return rate;
    }
  }
  return kMpegRates.back();
}

// The first output frame that shows recorded frame `index`: ⌈index × output ÷ input⌉.
std::int64_t firstOutputFrame(const FrameTiming& timing, std::int64_t index) {
  return (index * timing.outputRate + timing.inputRate - 1) / timing.inputRate;
}

}  // namespace

int FrameTiming::copiesOf(std::int64_t index) const {
  return static_cast<int>(firstOutputFrame(*this, index + 1) - firstOutputFrame(*this, index));
}

std::int64_t FrameTiming::outputFrames(std::int64_t frames) const {
  return firstOutputFrame(*this, frames);
}

FrameTiming frameTimingFor(int framesPerSecond, bool mpegRatesOnly) {
  return FrameTiming{framesPerSecond, mpegRatesOnly ? mpegRateFor(framesPerSecond) : framesPerSecond};
}

}  // namespace Korb::Video
