#pragma once
// What the host's modules (its render window) register with a document's render context to follow
// its renders, and the module's exports they reach it by. Each notice comes on the thread that
// reports it (often one of the graphics system's threads). The module never deletes a reactor.
#include <cstdint>

#include "hostapi/rx/string_array.h"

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

class NyApDocument;
class NyDbRenderGlobal;
class NyDbGlarionRenderSettings;
namespace Rivo {
class Image;
}

// The module's render-job exports that the render window uses, by their export names.
inline constexpr const char* NY_REGISTER_RENDER_DATA_REACTOR = "registerRenderDataReactor";
inline constexpr const char* NY_UNREGISTER_RENDER_DATA_REACTOR = "unregisterRenderDataReactor";
inline constexpr const char* NY_GET_RENDER_JOB_SETTINGS = "getRenderJobSettings";
inline constexpr const char* NY_SAVE_RENDER_JOB_IMAGE = "saveRenderJobImage";
using NyRenderDataReactorFunction = int (*)(RenderDataReactor* reactor, NyApDocument* document);
using NyGetRenderJobSettingsFunction = int (*)(NyDbRenderGlobal* global, NyDbGlarionRenderSettings* settings,
                                               int jobId, NyApDocument* document);
using NySaveRenderJobImageFunction = int (*)(NyString path, NyString options, int jobId,
                                             NyApDocument* document, Rivo::Image* image);
