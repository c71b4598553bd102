#pragma once
// What other host modules register with a document's render context to follow its renders. Each
// notice comes on the thread that reports it (often one of the graphics system's threads). The
// module never deletes a reactor.
#include <cstdint>

class RenderDataReactor {
 public:
  virtual void valueEChanged(std::int32_t value) = 0;
  virtual void phaseChanged(std::int32_t phase) = 0;
  // True asks the render to stop.
  virtual bool valueAChanged(float value) = 0;
  virtual void valueDChanged(float value) = 0;
  virtual void valueBChanged(std::int32_t value) = 0;
  virtual void valueCReached(std::int32_t value) = 0;
  // The tile exactly as the graphics system gave it.
  virtual void tileRendered(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                            const unsigned char* pixels) = 0;
  virtual void statusChanged(std::int32_t status) = 0;
  // The monitor's 40-byte copy of the graphics system's statistics record.
  virtual void statisticsReported(const void* statistics) = 0;

 protected:
  ~RenderDataReactor() = default;
};
