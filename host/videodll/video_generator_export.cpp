// The library's one export: the host's loader finds it by name.
#include <new>

#include "host/videodll/recording_generator.h"
#include "hostapi/korb_api.h"

KORB_EXPORT CVideoGenerator* InitializeCVideoGenerator() {
  return new (std::nothrow) Korb::Video::RecordingGenerator();
}
