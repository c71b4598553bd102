/*
 * Keeps the process's viewport reactors and its graphics viewports, and tells the first about
 * changes in the second. refreshGraphicsViewports compares the viewports that the open documents
 * want with those kept, drops the outdated ones and then makes the missing ones. The viewports are
 * owned here. Reactors are plain pointers owned elsewhere, so each must be removed before its
 * object is destroyed.
 */
#include "host/ed/viewport_reactors.h"

#include <algorithm>
#include <memory>

#include "host/testkit/event_log.h"
#include "hostapi/db/database.h"
#include "hostapi/db/viewport.h"
#include "hostapi/ed/document.h"
#include "hostapi/status.h"

NyViewportReactor::~NyViewportReactor() = default;

namespace {

// Kept for the whole process: modules remove their reactors from it at exit, after the host's
// function-local statics may have gone.
std::vector<NyViewportReactor*>& reactorList() {
  static auto* const reactors = new std::vector<NyViewportReactor*>();
  return *reactors;
}

// Each viewport is allocated on its own, so pointers handed out stay good when the vector grows or
// closes a gap.
std::vector<std::unique_ptr<NyViewport>>& viewportList() {
  static auto* const viewports = new std::vector<std::unique_ptr<NyViewport>>();
  return *viewports;
}

// Both ids are compared because a wanted viewport carries only one of them: a model-space viewport
// has the record, a layout viewport the entity, and the other is null.
bool sameViewport(const NyViewport& a, const NyViewport& b) {
  return a.vportEntityId() == b.vportEntityId() && a.vpRecId() == b.vpRecId();
}

// What the open drawings show: each one's model-space record, then its layout's viewports.
std::vector<NyViewport> wantedViewports() {
  std::vector<NyViewport> wanted;
  for (const NyApDocument* document : nyDocManagerPtr()->documents()) {
    const NyDbDatabase* database = document->database();
    if (database == nullptr) continue;
    if (const NyDbObjectId record = database->currentViewportTableRecordId(); !record.isNull())
      wanted.emplace_back(NyDbObjectId(), record);
    for (const NyDbObjectId& entity : nydbLayoutViewports(database))
      wanted.emplace_back(entity, NyDbObjectId());
  }
  return wanted;
}

// The loop runs over a copy, so reactors may add or remove entries while being told. One added
// during the round is first told at the next notice.
template <typename Notice>
void tellReactors(Notice notice) {
  const auto reactors = reactorList();  // a reactor may remove itself
  for (NyViewportReactor* reactor : reactors) {
    // The live list is checked before each call, because an earlier reactor may have removed this
    // one and destroyed it.
    if (std::find(reactorList().begin(), reactorList().end(), reactor) != reactorList().end())
      notice(reactor);
  }
}

}  // namespace

int nyedNyViewportAddReactor(NyViewportReactor* reactor) {
  if (reactor == nullptr) return Korb::eNullPtr;
  auto& reactors = reactorList();
  // Refusing a duplicate means that a reactor is told once per change and that one removal is
  // enough.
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

// The pointers stay owned by the list and are good until a refresh drops their viewport.
std::vector<NyViewport*> getAllViewports() {
  std::vector<NyViewport*> all;
  for (const auto& viewport : viewportList()) all.push_back(viewport.get());
  return all;
}

namespace Korb {

std::vector<NyViewportReactor*> viewportReactors() {
  return reactorList();
}

void refreshGraphicsViewports() {
  const std::vector<NyViewport> wanted = wantedViewports();
  auto& kept = viewportList();
  for (auto it = kept.begin(); it != kept.end();) {
    const bool stays =
        std::any_of(wanted.begin(), wanted.end(), [&](const NyViewport& w) { return sameViewport(w, **it); });
    if (stays) {
      ++it;
      continue;
    }
    NyViewport* going = it->get();
    // Reactors are told before the erase, while the viewport still exists and getAllViewports
    // still lists it.
    tellReactors([&](NyViewportReactor* r) { r->viewportToBeDestroyed(going); });
    it = kept.erase(it);
  }
  for (const NyViewport& w : wanted) {
    // The search covers viewports added earlier in this loop, so an entry wanted twice is made
    // once.
    const bool known =
        std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return sameViewport(w, *k); });
    if (known) continue;
    // The viewport joins the list before the notice, so a reactor that calls getAllViewports finds
    // it there.
    kept.push_back(std::make_unique<NyViewport>(w));
    NyViewport* made = kept.back().get();
    tellReactors([&](NyViewportReactor* r) { r->viewportCreated(made); });
  }
}

}  // namespace Korb
