#pragma once
// The render window's ear on a document's renders: progress for the host's progress line, and the
// pixels of the last render, kept as the window shows them.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "hostapi/mgd/render_data_reactor.h"

namespace Rivo {
class Image;
}

namespace Korb::RenderWindow {

class RenderWindowReactor final : public RenderDataReactor {
 public:
  // A new render of width x height: the pixels and the progress start again.
  void start(int width, int height);
  int lastStatus() const;
  float renderSeconds() const;
  // A copy of the last render's pixels (32-bit BGRA, top row first); none before any render.
  std::unique_ptr<Rivo::Image> image() const;

  void valueEChanged(std::int32_t) override {}
  void phaseChanged(std::int32_t) override {}
  bool valueAChanged(float value) override;
  void valueDChanged(float) override {}
  void valueBChanged(std::int32_t value) override;
  void valueCReached(std::int32_t value) override;
  void tileRendered(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                    const unsigned char* pixels) override;
  void statusChanged(std::int32_t status) override;
  void statisticsReported(const void* statistics) override;

 private:
  mutable std::mutex mutex_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  float percent_ = 0;
  int tiles_ = 0;
  int status_ = 0;
  float seconds_ = 0;
};

}  // namespace Korb::RenderWindow
