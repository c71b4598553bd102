/*
 * Gathers what a render reports through its callbacks and keeps the last image, status and time
 * for later reading. start() has to come before the tiles, since it sets the size they are clipped
 * to and allocates the buffer they are copied into. Progress values are stored as they arrive and
 * shown together by valueCReached. One mutex guards the fields, so they can be read while
 * callbacks still arrive.
 */
#include "host/mgd/render_window_reactor.h"

#include <algorithm>
#include <cstring>

#include "host/ed/progress_display.h"
#include "hostapi/gs/render_progress_monitor.h"
#include "hostapi/img/rivo_image.h"

namespace Korb::RenderWindow {

namespace {

constexpr int kBytesPerPixel = 4;

}  // namespace

void RenderWindowReactor::start(int width, int height) {
  const std::lock_guard lock(mutex_);
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Widened before multiplying, so a large image does not overflow int; 640 x 480 takes 1,228,800
  // bytes. A zero or negative side leaves the buffer empty, which image() answers with null and
  // tileRendered drops every row for.
  pixels_.assign(static_cast<std::size_t>(width_) * height_ * kBytesPerPixel, 0);
  percent_ = 0;
  tiles_ = 0;
  status_ = kRenderRunning;
  seconds_ = 0;
  ProgressDisplay::instance().end();
}

int RenderWindowReactor::lastStatus() const {
  const std::lock_guard lock(mutex_);
  return status_;
}

float RenderWindowReactor::renderSeconds() const {
  const std::lock_guard lock(mutex_);
  return seconds_;
}

std::unique_ptr<Rivo::Image> RenderWindowReactor::image() const {
  const std::lock_guard lock(mutex_);
  if (pixels_.empty()) {
    return nullptr;
  }
  // A copy of its own, so the image handed out stays as it is when more tiles arrive or start()
  // clears the buffer.
  auto buffer = std::make_unique<std::uint8_t[]>(pixels_.size());
  std::memcpy(buffer.get(), pixels_.data(), pixels_.size());
  return std::make_unique<Rivo::Image>(std::move(buffer), Rivo::Size{width_, height_},
                                       static_cast<std::size_t>(width_) * kBytesPerPixel, Rivo::RgbModel(32));
}

bool RenderWindowReactor::valueAChanged(float value) {
  const std::lock_guard lock(mutex_);
  percent_ = value;
  return false;
}

void RenderWindowReactor::valueBChanged(std::int32_t value) {
  const std::lock_guard lock(mutex_);
  tiles_ = value;
}

// The tile count comes last of a progress report: the line shows the whole report.
void RenderWindowReactor::valueCReached(std::int32_t value) {
  float percent = 0;
  int tiles = 0;
  {
    // The values are copied under the lock and shown after it is released, so drawing the line
    // does not hold up the other callbacks.
    const std::lock_guard lock(mutex_);
    percent = percent_;
    tiles = tiles_;
  }
  ProgressDisplay::instance().show(L"Rendering", percent,
                                   std::to_wstring(value) + L" of " + std::to_wstring(tiles) + L" tiles");
}

// Tiles come with y up from the bottom row and their rows from the top; the kept image has its top
// row first. What falls outside the image is dropped.
void RenderWindowReactor::tileRendered(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                       const unsigned char* pixels) {
  const std::lock_guard lock(mutex_);
  if (pixels == nullptr || x1 < x0 || y1 < y0) {
    return;
  }
  const std::size_t tileRow = static_cast<std::size_t>(x1 - x0 + 1) * kBytesPerPixel;
  // With a width of 100, a tile from x 96 to 111 is cut to 96 to 99: 16 bytes are copied of each
  // 64-byte tile row.
  const int left = std::max(x0, 0);
  const int right = std::min(x1, width_ - 1);
  if (left > right) {
    return;
  }
  for (int y = y1; y >= y0; --y) {
    // With a height of 100, a tile from y 0 to 15 starts with y = 15, its first row in memory,
    // which lands in image row 84; y = 0 lands in row 99.
    const int row = height_ - 1 - y;
    if (row < 0 || row >= height_) {
      continue;
    }
    const unsigned char* from = pixels + static_cast<std::size_t>(y1 - y) * tileRow +
                                static_cast<std::size_t>(left - x0) * kBytesPerPixel;
    std::uint8_t* to = pixels_.data() + (static_cast<std::size_t>(row) * width_ + left) * kBytesPerPixel;
    std::memcpy(to, from, static_cast<std::size_t>(right - left + 1) * kBytesPerPixel);
  }
}

void RenderWindowReactor::statusChanged(std::int32_t status) {
  const std::lock_guard lock(mutex_);
  // The end (2) follows a stop or a failure: the status kept is the one that says why.
  if (status != kRenderFinished || status_ == kRenderRunning) {
    status_ = status;
  }
}

void RenderWindowReactor::statisticsReported(const void* statistics) {
  if (statistics == nullptr) {
    return;
  }
  const std::lock_guard lock(mutex_);
  // Only the number is copied; the pointer is not kept after the call.
  seconds_ = static_cast<const NyGsRenderStatistics*>(statistics)->renderSeconds;
}

}  // namespace Korb::RenderWindow
