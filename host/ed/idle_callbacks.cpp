/*
 * Holds the registered idle functions in one list and calls them at idle time, after the
 * main-thread queue has run and dirty palettes are refreshed. Null and duplicates are refused on
 * registration, so a single removal is enough to stop a function.
 */
#include "host/ed/idle_callbacks.h"

#include <algorithm>
#include <vector>

#include "host/ed/main_thread_service.h"
#include "hostapi/ui/esw_object_reactor.h"

namespace {
std::vector<NyedIdleFunction>& idleFunctions() {
  static std::vector<NyedIdleFunction> functions;
  return functions;
}
}  // namespace

bool nyedRegisterIdleCallback(NyedIdleFunction function) {
  auto& functions = idleFunctions();
  if (function == nullptr || std::find(functions.begin(), functions.end(), function) != functions.end()) {
    return false;
  }
  functions.push_back(function);
  return true;
}

bool nyedRemoveIdleCallback(NyedIdleFunction function) {
  auto& functions = idleFunctions();
  const auto before = functions.size();
  std::erase(functions, function);
  return functions.size() < before;
}

namespace Korb {

void runIdleCallbacks() {
  runMainThreadQueue();
  nyuiRefreshDirtyPalettes();
  // A callback may remove itself or others while it runs.
  for (NyedIdleFunction function : std::vector(idleFunctions())) {
    // The loop walks a copy, so changes to the list cannot invalidate it. This lookup in the live
    // list skips a function removed earlier in the round; one added during the round first runs in
    // the next.
    if (std::find(idleFunctions().begin(), idleFunctions().end(), function) != idleFunctions().end()) {
      function();
    }
  }
}

void clearIdleCallbacks() {
  idleFunctions().clear();
}

}  // namespace Korb
