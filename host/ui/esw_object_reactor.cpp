/*
 * Keeps a list that reactors join in their constructor and leave in their destructor, and
 * refreshes on request those that are initialized, enabled and dirty.
 */
#include "hostapi/ui/esw_object_reactor.h"

#include "host/testkit/event_log.h"

#include <algorithm>

namespace {
std::vector<NyESWObjectReactor*>& liveReactors() {
  static std::vector<NyESWObjectReactor*> reactors;
  return reactors;
}
}  // namespace

NyESWObjectReactor::NyESWObjectReactor(int mode) : mode_(mode) { liveReactors().push_back(this); }

NyESWObjectReactor::~NyESWObjectReactor() { std::erase(liveReactors(), this); }

int NyESWObjectReactor::init() {
  Korb::Testkit::recordEvent(L"paletteReactor.init");
  initialized_ = true;
  return 0;
}

int NyESWObjectReactor::getObjectIds(std::vector<NyDbObjectId>& /*ids*/, NyDbDatabase* /*database*/) { return 0; }

void NyESWObjectReactor::refreshPalette() {}

void nyuiRefreshDirtyPalettes() {
  // Walks a copy, since a reactor constructed during a refresh would grow the list and could break
  // the iteration.
  for (NyESWObjectReactor* reactor : std::vector(liveReactors())) {
    if (reactor->isInitialized() && reactor->isEnabled() && reactor->isDirty()) {
      // Cleared first, so that a change marked during the refresh stays for the next call.
      reactor->setDirty(false);
      reactor->refreshPalette();
    }
  }
}
