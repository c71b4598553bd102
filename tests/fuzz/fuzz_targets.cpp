/*
 * Maps each target name to the function that runs it, so that a driver can look one up by its
 * command-line or build-time name, and starts the one host session that targets share.
 */
#include "fuzz_targets.h"

#include <cstring>
#include <memory>

#include "host/testkit/host_session.h"

namespace Korb::Fuzz {

void fuzzDrawingLoader(const std::uint8_t* data, std::size_t size);
void fuzzScriptReader(const std::uint8_t* data, std::size_t size);
void fuzzToolMaterial(const std::uint8_t* data, std::size_t size);
void fuzzWebFile(const std::uint8_t* data, std::size_t size);

std::span<const FuzzTarget> fuzzTargets() {
  // Static, because the returned span and the pointers from findFuzzTarget refer to these rows
  // after the call.
  static const FuzzTarget kTargets[] = {
      {"drawing", &fuzzDrawingLoader},
      {"script", &fuzzScriptReader},
      {"tool", &fuzzToolMaterial},
      {"web", &fuzzWebFile},
  };
  return kTargets;
}

const FuzzTarget* findFuzzTarget(const char* name) {
  for (const FuzzTarget& target : fuzzTargets()) {
    if (std::strcmp(target.name, name) == 0) return &target;
  }
  return nullptr;
}

void startFuzzHost() {
  // The first call builds the session and loads the module; later calls find it made. It is kept
  // until the process ends.
  static const auto session = [] {
    auto made = std::make_unique<Testkit::HostSession>();
    made->loadModule(L"NySceneOE.dbx");
    return made;
  }();
}

}  // namespace Korb::Fuzz
