/*
 * Keeps one monitor that follows the sun of the current viewport and passes changes on to
 * registered clients. instance() builds it together with its sun reactor, which calls
 * notifySunChanged and the fire methods when the drawing changes. The static sun lookups need no
 * monitor: they go from CVPORT to a viewport id to its sun id, and on request add a sun under a
 * document lock. destroy() tells the clients before it takes the sun reactor down.
 */
#include "lighting/viewport_monitor.h"

#include <utility>
#include <vector>

#include "core/doc_lock.h"
#include "core/host_helpers.h"
#include "hostapi/db/database.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/document.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/scene/sun.h"
#include "hostapi/status.h"
#include "lighting/light_palette_sets.h"
#include "lighting/sun_property_esw.h"
#include "lighting/vm_sun_reactor.h"

NyViewportMonitor* NyViewportMonitor::theMonitor = nullptr;
NyViewportMonitor* NyViewportMonitor::dyingMonitor = nullptr;
int NyViewportMonitor::made = 0;

NyViewportMonitor::NyViewportMonitor() {
  ++made;
}

int NyViewportMonitor::madeCount() {
  return made;
}

NyViewportMonitor* NyViewportMonitor::instance() {
  if (theMonitor != nullptr) return theMonitor;
  theMonitor = new NyViewportMonitor();
  // A viewport without a sun, or no open document, still counts as success here; an unusable
  // CVPORT or a failed open does not, and the caller then gets null.
  if (theMonitor->createSunReactor() != Korb::eOk) {
    destroy();  // the next caller tries again
  }
  return theMonitor;
}

NyViewportMonitor* NyViewportMonitor::existing() {
  return theMonitor;
}

// The global is cleared first: a client told that the monitor goes away finds none, and asking for
// one then would make a new monitor.
void NyViewportMonitor::destroy() {
  NyViewportMonitor* const dying = std::exchange(theMonitor, nullptr);
  // Lets a client that is told of the end still reach this monitor to remove itself, since
  // theMonitor is already null.
  dyingMonitor = dying;
  delete dying;
  dyingMonitor = nullptr;
}

NyViewportMonitor* NyViewportMonitor::beingDestroyed() {
  return dyingMonitor;
}

NyViewportMonitor::~NyViewportMonitor() {
  // A client may remove itself while it is told: step past it first.
  for (auto it = clients_.begin(); it != clients_.end();) {
    // Erasing from a std::set invalidates only the erased element's iterator, so a client may
    // remove itself here but must not remove the one after it.
    NyViewportMonitorReactor* client = *it++;
    client->monitorDestroyed();
  }
  clients_.clear();
  // The reactor holds a raw pointer to this monitor; its destructor takes it off the viewport, the
  // sun, the editor and the document manager while the monitor still exists.
  sunReactor_.reset();
}

int NyViewportMonitor::createSunReactor() {
  if (sunReactor_) return Korb::eNotImplementedYet;
  sunReactor_ = std::make_unique<NyDbVMSunReactor>(this);
  return sunReactor_->attachToCurrentViewport();
}

int NyViewportMonitor::addReactor(NyViewportMonitorReactor* client) {
  if (client == nullptr) return Korb::eInvalidInput;
  return clients_.insert(client).second ? Korb::eOk : Korb::eInvalidKey;
}

int NyViewportMonitor::removeReactor(NyViewportMonitorReactor* client) {
  if (client == nullptr) return Korb::eInvalidInput;
  return clients_.erase(client) != 0 ? Korb::eOk : Korb::eInvalidKey;
}

namespace {

// The current viewport, as CVPORT names it.
int currentViewportId(NyDbObjectId& id) {
  const int number = getIntSysVar(L"CVPORT");
  if (number < 0) return Korb::eNoXdata;
  id = nygsViewportId(number);
  if (!id.isValid()) return Korb::eInvalidObjectId;
  if (id.database() == nullptr) return Korb::eNoDatabase;
  return Korb::eOk;
}

// Model space (TILEMODE 1) has a viewport table record, a layout viewport entities.
bool inModelSpace() {
  return getIntSysVar(L"TILEMODE") != 0;
}

template <typename View>
int sunIdOf(const NyDbObjectId& viewportId, NyDbObjectId& sunId) {
  NyDbObjectPointer<View> view(viewportId, NyDb::kForRead);
  if (view.openStatus() != Korb::eOk) return view.openStatus();
  // A viewport without a sun gives eOk and a null id, so callers test the id as well as the
  // status.
  sunId = view->sunId();
  return Korb::eOk;
}

int sunIdOfViewport(const NyDbObjectId& viewportId, NyDbObjectId& sunId) {
  return inModelSpace() ? sunIdOf<NyDbViewportTableRecord>(viewportId, sunId)
                        : sunIdOf<NyDbViewport>(viewportId, sunId);
}

// A layer unlocked to give its viewport a sun is locked again on every way out.
class LayerUnlock {
 public:
  LayerUnlock() = default;
  LayerUnlock(const LayerUnlock&) = delete;
  LayerUnlock& operator=(const LayerUnlock&) = delete;
  ~LayerUnlock() {
    if (layerId_.isNull()) return;
    NyDbObjectPointer<NyDbLayerTableRecord> layer(layerId_, NyDb::kForWrite);
    if (layer.openStatus() == Korb::eOk) layer->setIsLocked(true);
  }

  int unlock(const NyDbObjectId& layerId) {
    NyDbObjectPointer<NyDbLayerTableRecord> layer(layerId, NyDb::kForWrite);
    if (layer.openStatus() != Korb::eOk) return layer.openStatus();
    if (const int es = layer->setIsLocked(false); es != Korb::eOk) return es;
    // Remembered only after the unlock worked, so the destructor never locks a layer that this
    // object did not unlock.
    layerId_ = layerId;
    return Korb::eOk;
  }

 private:
  NyDbObjectId layerId_;
};

// Gives the view, open for write, a new sun switched off, and opens it for read again.
template <typename View>
int giveANewSun(NyDbObjectPointer<View>& view, NyDbObjectId& sunId) {
  // Until setSun succeeds the unique_ptr owns the sun and frees it on the early return.
  auto sun = std::make_unique<NyDbSun>();
  if (const int es = view->setSun(sunId, sun.get()); es != Korb::eOk) return es;
  NyDbSun* added = sun.release();  // the view owns it now
  added->setOn(false);
  added->close();
  return view->downgradeOpen();
}

int giveRecordANewSun(const NyDbObjectId& recordId, NyDbObjectId& sunId) {
  NyDbObjectPointer<NyDbViewportTableRecord> record(recordId, NyDb::kForRead);
  if (record.openStatus() != Korb::eOk) return record.openStatus();
  if (const int es = record->upgradeOpen(); es != Korb::eOk) return es;
  return giveANewSun(record, sunId);
}

// A viewport on a locked layer has its layer unlocked for the change.
int giveLayoutViewportANewSun(const NyDbObjectId& viewportId, NyDbObjectId& sunId) {
  LayerUnlock unlocked;  // declared first: the layer is locked again once the viewport is closed
  NyDbObjectPointer<NyDbViewport> viewport(viewportId, NyDb::kForRead);
  if (viewport.openStatus() != Korb::eOk) return viewport.openStatus();
  int es = viewport->upgradeOpen();
  // A locked layer shows up as a failed upgrade. The viewport is still open for read then, so its
  // layer id can be read, the layer unlocked and the upgrade tried once more; any other failure is
  // returned as it is.
  if (es == Korb::eOnLockedLayer) {
    if (const int unlock = unlocked.unlock(viewport->layerId()); unlock != Korb::eOk) return unlock;
    es = viewport->upgradeOpen();
  }
  if (es != Korb::eOk) return es;
  return giveANewSun(viewport, sunId);
}

}  // namespace

// The id is null on return unless a sun was found or made. With create false, a viewport without a
// sun gives eInvalidObjectId, which the SUNSTATUS handling takes as the sign that one has to be
// made.
int NyViewportMonitor::getActiveSun(NyDbObjectId& sunId, bool create) {
  sunId = NyDbObjectId::kNull;
  NyDbObjectId viewportId;
  if (const int es = currentViewportId(viewportId); es != Korb::eOk) return es;
  if (const int es = sunIdOfViewport(viewportId, sunId); es != Korb::eOk) return es;
  if (sunId.isValid()) return Korb::eOk;
  sunId = NyDbObjectId::kNull;
  return create ? createSunForCurrentViewport(sunId) : Korb::eInvalidObjectId;
}

int NyViewportMonitor::createSunForCurrentViewport(NyDbObjectId& sunId) {
  NyDbObjectId viewportId;
  if (const int es = currentViewportId(viewportId); es != Korb::eOk) return es;
  if (const int es = sunIdOfViewport(viewportId, sunId); es != Korb::eOk) return es;
  // Callable without getActiveSun, so it looks for an existing sun itself and keeps it.
  if (!sunId.isNull()) return Korb::eOk;
  NyApDocument* document = curDoc();
  if (document == nullptr) return Korb::eNoDocument;
  // Held until the helper below has closed its objects, since they live inside that call.
  DocLock lock;
  if (const int es = lock.lock(document, NyAp::kWrite, nullptr, nullptr); es != Korb::eOk) return es;
  return inModelSpace() ? giveRecordANewSun(viewportId, sunId) : giveLayoutViewportANewSun(viewportId, sunId);
}

void NyViewportMonitor::notifySunChanged(const NyDbObjectId& sunId) {
  if (!sunId.isValid()) {
    // Lives only for this call, so a client must not keep the pointer.
    const NyDbSun standIn;
    fireSunChanged(&standIn);
    return;
  }
  NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForRead);
  // A sun that is being modified is still open for write and refuses a read; opening it for notify
  // lets the clients see it in the middle of the change. If neither works, no client is told.
  if (sun.openStatus() == Korb::eWasOpenForWrite) sun.open(sunId, NyDb::kForNotify);
  if (sun.openStatus() == Korb::eOk) fireSunChanged(sun.object());
}

void NyViewportMonitor::fireSunChanged(const NyDbSun* sun) {
  // Walks a copy, so clients may register or leave while being told. One that leaves during the
  // round is still called if its turn has not come, so it has to outlive the round.
  const std::vector<NyViewportMonitorReactor*> clients(clients_.begin(), clients_.end());
  for (NyViewportMonitorReactor* client : clients) client->sunChanged(sun);
}

void NyViewportMonitor::fireViewportChanged(const NyDbObject* viewport) {
  const std::vector<NyViewportMonitorReactor*> clients(clients_.begin(), clients_.end());
  for (NyViewportMonitorReactor* client : clients) client->viewportChanged(viewport);
}

void NySunPropVMReactor::sunChanged(const NyDbSun*) {
  if (sunPropertyPaletteSet == nullptr) return;
  CRyUiPalette* palette = sunPropertyPaletteSet->GetActivePalette();
  // Posted rather than sent: the palette refreshes once the message loop runs again, not inside
  // the database notification, where the sun may still be open.
  if (palette != nullptr && palette->m_hWnd != nullptr) palette->PostMessage(WM_SUN_PALETTE_REFRESH, 0, 0);
}

// Never through instance(): that would make a new monitor while the old one goes away.
void NySunPropVMReactor::monitorDestroyed() {
  if (NyViewportMonitor* monitor = NyViewportMonitor::beingDestroyed()) monitor->removeReactor(this);
}
