#include "host/ed/viewport_reactors.h"

#include <algorithm>

#include "host/testkit/event_log.h"
#include "hostapi/status.h"

NyViewportReactor::~NyViewportReactor() = default;

namespace {

// Kept for the whole process: modules remove their reactors from it at exit, after the host's
// function-local statics may have gone.
std::vector<NyViewportReactor*>& reactorList() {
  static auto* const reactors = new std::vector<NyViewportReactor*>();
  return *reactors;
}

}  // namespace

int nyedNyViewportAddReactor(NyViewportReactor* reactor) {
  if (reactor == nullptr) return Korb::eNullPtr;
  auto& reactors = reactorList();
  if (std::find(reactors.begin(), reactors.end(), reactor) != reactors.end()) return Korb::eInvalidKey;
  reactors.push_back(reactor);
  Korb::Testkit::recordEvent(L"viewport.addReactor");
  return Korb::eOk;
}

int nyedNyViewportRemoveReactor(NyViewportReactor* reactor) {
  if (reactor == nullptr) return Korb::eNullPtr;
  if (std::erase(reactorList(), reactor) == 0) return Korb::eInvalidKey;
  Korb::Testkit::recordEvent(L"viewport.removeReactor");
  return Korb::eOk;
}

namespace Korb {

std::vector<NyViewportReactor*> viewportReactors() {
  return reactorList();
}

}  // namespace Korb
