/*
 * Turns editor, document and database events into calls on the monitor. attachToCurrentViewport
 * registers this reactor on the current viewport and its sun and keeps their ids in viewportId_
 * and sunId_; refresh repeats that after a switch of document, layout or CVPORT. Modifications go
 * to the clients at once unless isHeldBack finds an undo or save in the way; then the id is queued
 * until commandEnded replays it. SUNSTATUS is handled in two halves: before the change a missing
 * sun is made, after it the sun is switched to match.
 */
#include "lighting/vm_sun_reactor.h"

#include <memory>

#include "core/doc_lock.h"
#include "core/host_helpers.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/modal_ui.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/scene/sun.h"
#include "hostapi/status.h"
#include "hostapi/ui/task_dialog.h"
#include "hostapi/win/text.h"
#include "lighting/viewport_monitor.h"

namespace {

bool isOneOf(const wchar_t* name, std::initializer_list<const wchar_t*> names) {
  if (name == nullptr) return false;
  for (const wchar_t* candidate : names) {
    if (Korb::equalsNoCase(name, candidate)) return true;
  }
  return false;
}

bool isUndoCommand(const wchar_t* name) {
  return isOneOf(name, {L"UNDO", L"U", L"MREDO"});
}
bool isSaveCommand(const wchar_t* name) {
  return isOneOf(name, {L"SAVE", L"QSAVE", L"SAVEAS"});
}

template <typename View>
int sunIdOf(const NyDbObjectId& viewId, NyDbObjectId& sunId) {
  NyDbObjectPointer<View> view(viewId, NyDb::kForRead);
  if (view.openStatus() != Korb::eOk) return view.openStatus();
  sunId = view->sunId();
  return Korb::eOk;
}

// Model space (TILEMODE 1) shows a viewport table record, a layout a viewport entity.
int sunIdOfView(const NyDbObjectId& viewId, NyDbObjectId& sunId) {
  return getIntSysVar(L"TILEMODE") != 0 ? sunIdOf<NyDbViewportTableRecord>(viewId, sunId)
                                        : sunIdOf<NyDbViewport>(viewId, sunId);
}

}  // namespace

// Registers for editor and document events only; the viewport and sun are watched once
// attachToCurrentViewport has run.
NyDbVMSunReactor::NyDbVMSunReactor(NyViewportMonitor* monitor) : monitor_(monitor) {
  if (NyEditor* editor = nyedEditor()) editor->addReactor(this);
  if (NyApDocManager* documents = nyDocManagerPtr()) documents->addReactor(this);
}

NyDbVMSunReactor::~NyDbVMSunReactor() {
  detachAll();
  if (NyEditor* editor = nyedEditor()) editor->removeReactor(this);
  if (NyApDocManager* documents = nyDocManagerPtr()) documents->removeReactor(this);
}

namespace {

// Waits for the command line and the document manager, then focuses the command line and opens the
// sun properties palette again when it was open; one round only.
void RestoreSunPropertiesTimerProc(HWND frame, UINT /*message*/, UINT_PTR /*id*/, DWORD /*time*/) {
  const HWND commandLine = nyedGetCommandLineWindow();
  if (commandLine == nullptr || nyDocManagerPtr() == nullptr) return;  // the timer fires again
  PostMessageW(commandLine, WM_SETFOCUS, 0, 0);
  if (getIntSysVar(L"SUNPROPERTIESSTATE") == 1) {
    nyDocManagerPtr()->sendStringToExecute(curDoc(), L"SUNPROPERTIES\n", true, false, true);
  }
  // Reached only after a complete round. The early return above leaves the timer running, so the
  // wait goes on in steps of 300 ms.
  KillTimer(frame, kRestoreSunPropertiesTimer);
}

}  // namespace

void NyDbVMSunReactor::documentCreated(NyApDocument* /*document*/) {
  if (const HWND frame = nyedGetMainWindow()) {
    // Setting a timer with the same window and id replaces the old one, so two documents created
    // within 300 ms lead to one round, not two.
    SetTimer(frame, kRestoreSunPropertiesTimer, kRestoreSunPropertiesDelayMs, RestoreSunPropertiesTimerProc);
  }
}

void NyDbVMSunReactor::documentActivated(NyApDocument* document) {
  if (document != nullptr) refresh();
}

// Moves this reactor from the object in slot to the object id; a null id only detaches. The slot
// names the object the reactor is registered on, and the early return for an equal id prevents a
// second registration.
int NyDbVMSunReactor::attachToObject(const NyDbObjectId& id, NyDbObjectId& slot) {
  if (id == slot) return Korb::eOk;
  if (slot.isValid()) {
    NyDbObjectPointer<NyDbObject> old(slot, NyDb::kForRead, true);
    // During objectModified the object may still be open for write, where only an open for notify
    // gets through.
    if (old.openStatus() == Korb::eWasOpenForWrite) old.open(slot, NyDb::kForNotify, true);
    if (old.openStatus() == Korb::eOk) old->removeReactor(this);
  }
  // Cleared before the new object is tried, so a failure below leaves null and not the id of the
  // old object.
  slot = NyDbObjectId::kNull;
  if (id.isNull()) return Korb::eOk;
  if (!id.isValid()) return Korb::eInvalidObjectId;
  NyDbObjectPointer<NyDbObject> object(id, NyDb::kForRead, true);
  if (object.openStatus() == Korb::eWasOpenForWrite) object.open(id, NyDb::kForNotify, true);
  if (object.openStatus() != Korb::eOk) return object.openStatus();
  object->addReactor(this);
  slot = id;
  return Korb::eOk;
}

void NyDbVMSunReactor::detachAll() {
  // Detaching answers eOk even when the old object could not be opened, so the sun's turn comes
  // too.
  if (attachToObject(NyDbObjectId::kNull, viewportId_) == Korb::eOk)
    attachToObject(NyDbObjectId::kNull, sunId_);
}

int NyDbVMSunReactor::attachToCurrentViewport() {
  // Having nothing to watch is a success, so a monitor can be made before a drawing is open.
  if (curDoc() == nullptr) {
    detachAll();
    return Korb::eOk;
  }
  const int number = getIntSysVar(L"CVPORT");
  if (number < 0) return Korb::eNoXdata;
  const NyDbObjectId viewportId = nygsViewportId(number);
  if (!viewportId.isValid()) return Korb::eInvalidObjectId;
  if (viewportId.database() == nullptr) {
    detachAll();
    return Korb::eNoDatabase;
  }
  if (const int es = attachToObject(viewportId, viewportId_); es != Korb::eOk) return es;
  NyDbObjectId sunId;
  if (const int es = sunIdOfView(viewportId, sunId); es != Korb::eOk) return es;
  // A null sun id is passed on as well: it detaches the former sun and the call still succeeds.
  return attachToObject(sunId, sunId_);
}

void NyDbVMSunReactor::refresh() {
  if (curDoc() == nullptr || monitor_ == nullptr) return;
  // When the viewport has no sun, sunId_ is null and the clients hear of a default sun.
  if (attachToCurrentViewport() == Korb::eOk) monitor_->notifySunChanged(sunId_);
}

// An undo holds back every object. A save holds back only an object whose probe reports that it is
// open for undo; other changes made during the save are told at once.
bool NyDbVMSunReactor::isHeldBack(const NyDbObjectId& id) const {
  if (undoRunning_) return true;
  if (!saveRunning_) return false;
  NyDbObjectPointer<NyDbObject> probe(id, NyDb::kForRead);
  return probe.openStatus() == Korb::eWasOpenForUndo;
}

void NyDbVMSunReactor::objectModified(const NyDbObject* object) {
  if (const auto* sun = NyDbSun::cast(object)) {
    onSunModified(sun);
  } else if (const auto* record = NyDbViewportTableRecord::cast(object)) {
    onViewportRecordModified(record);
  } else if (const auto* viewport = NyDbViewport::cast(object)) {
    onViewportModified(viewport);
  }
}

void NyDbVMSunReactor::objectGoodbye(const NyDbObject* object) {
  // Removed directly and the slot nulled, so a later attachToObject does not try to open an object
  // that is gone.
  object->removeReactor(this);
  if (object->objectId() == sunId_) sunId_ = NyDbObjectId::kNull;
  if (object->objectId() == viewportId_) viewportId_ = NyDbObjectId::kNull;
}

void NyDbVMSunReactor::onSunModified(const NyDbSun* sun) {
  if (isHeldBack(sun->objectId())) {
    // One id is kept per kind, so twenty changes to a sun during an undo become one notification
    // at its end.
    queuedSunId_ = sun->objectId();
    return;
  }
  monitor_->fireSunChanged(sun);
}

void NyDbVMSunReactor::onViewportRecordModified(const NyDbViewportTableRecord* record) {
  if (isHeldBack(record->objectId())) {
    queuedRecordId_ = record->objectId();
    return;
  }
  // Comparing with sunId_ tells a replaced or removed sun from other viewport edits. The new sun
  // is attached and told first, then the viewport change.
  if (record->sunId() != sunId_) onSunReplaced(record->sunId());
  monitor_->fireViewportChanged(record);
}

void NyDbVMSunReactor::onViewportModified(const NyDbViewport* viewport) {
  if (isHeldBack(viewport->objectId())) {
    queuedViewportId_ = viewport->objectId();
    return;
  }
  if (viewport->sunId() != sunId_) onSunReplaced(viewport->sunId());
  monitor_->fireViewportChanged(viewport);
}

void NyDbVMSunReactor::onSunReplaced(const NyDbObjectId& sunId) {
  if (attachToObject(sunId, sunId_) == Korb::eOk) monitor_->notifySunChanged(sunId);
}

void NyDbVMSunReactor::commandWillStart(const wchar_t* name) {
  if (isUndoCommand(name)) undoRunning_ = true;
  if (isSaveCommand(name)) saveRunning_ = true;
}

void NyDbVMSunReactor::commandEnded(const wchar_t* name) {
  if (!isUndoCommand(name) && !isSaveCommand(name)) return;
  // The flags must be cleared before the replay, or the handlers would find the undo still running
  // and queue the same ids again.
  undoRunning_ = saveRunning_ = false;
  replayQueue();
}

void NyDbVMSunReactor::commandCancelled(const wchar_t* name) {
  if (!isUndoCommand(name) && !isSaveCommand(name)) return;
  undoRunning_ = saveRunning_ = false;
  // After a cancelled or failed command the held ids are discarded and the clients hear nothing of
  // them.
  dropQueue();
}

void NyDbVMSunReactor::commandFailed(const wchar_t* name) {
  commandCancelled(name);
}

void NyDbVMSunReactor::sysVarWillChange(const wchar_t* name) {
  if (isOneOf(name, {L"SUNSTATUS"})) onSunStatusWillChange();
}

void NyDbVMSunReactor::layoutSwitched(const wchar_t* /*layoutName*/) {
  refresh();
}

void NyDbVMSunReactor::sysVarChanged(const wchar_t* name, bool success) {
  if (!success) return;
  if (isOneOf(name, {L"CVPORT"})) refresh();
  if (isOneOf(name, {L"SUNSTATUS"})) onSunStatusChanged();
}

namespace {

bool hasDrawing() {
  return curDoc() != nullptr && curDoc()->database() != nullptr;
}

void offerExposureSettings() {
  // No dialog is shown while the host forbids modal windows, so the command is not sent either.
  if (!nyedHostAllowsModalUi()) return;
  const std::unique_ptr<RyTaskDialog> dialog = RyTaskDialog::LoadFromFile(
      L"/NyTaskDialogs;component/TaskDialogs.xaml", L"Dovrane.SunlightAndExposure", {});
  if (dialog && dialog->Show(nyedGetMainWindow()) == 1001) {
    nyDocManagerPtr()->sendStringToExecute(curDoc(), L"_RENDEREXPOSURE\n", true, false, true);
  }
}

}  // namespace

void NyDbVMSunReactor::onSunStatusWillChange() {
  // The variable still has its old value here: 0 means the sun is about to be switched on, and
  // anything else needs no preparation.
  if (!hasDrawing() || monitor_ == nullptr || getIntSysVar(L"SUNSTATUS") != 0) return;
  if (DovraneCRX::PopupSunWarningDlg() == 2) return;
  NyDbObjectId sunId;
  // Only eInvalidObjectId goes on to make a sun; eOk means one exists, and other statuses mean the
  // viewport could not be read.
  if (NyViewportMonitor::getActiveSun(sunId, false) != Korb::eInvalidObjectId) return;
  DocLock lock;
  if (lock.lock(curDoc(), NyAp::kWrite, nullptr, nullptr) != Korb::eOk) return;
  NyViewportMonitor::getActiveSun(sunId, true);
}

void NyDbVMSunReactor::onSunStatusChanged() {
  if (!hasDrawing() || monitor_ == nullptr) return;
  DocLock lock;
  if (lock.lock(curDoc(), NyAp::kWrite, nullptr, nullptr) != Korb::eOk) return;
  const bool on = getIntSysVar(L"SUNSTATUS") == 1;
  NyDbObjectId sunId;
  if (NyViewportMonitor::getActiveSun(sunId, false) != Korb::eOk) return;
  {
    // The inner block closes the sun before notifySunChanged opens it again and before the dialog
    // can appear.
    NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForRead);
    if (sun.openStatus() != Korb::eOk) return;
    // Opened for write only when the state differs, so a sun that already matches is not modified.
    if (sun->isOn() != on) {
      if (sun->upgradeOpen() != Korb::eOk) return;
      sun->setOn(on);
    }
  }
  monitor_->notifySunChanged(sunId_);
  if (on) offerExposureSettings();
}

void NyDbVMSunReactor::dropQueue() {
  queuedSunId_ = NyDbObjectId::kNull;
  queuedRecordId_ = NyDbObjectId::kNull;
  queuedViewportId_ = NyDbObjectId::kNull;
}

// The viewports before the sun: a replaced sun is attached before its changes are told.
void NyDbVMSunReactor::replayQueue() {
  // Copied first because dropQueue nulls the members; anything queued during the replay then stays
  // for the next one.
  const NyDbObjectId recordId = queuedRecordId_, viewportId = queuedViewportId_, sunId = queuedSunId_;
  dropQueue();
  // The undo may have erased the object after its id was queued.
  if (recordId.isValid() && !recordId.isErased()) {
    NyDbObjectPointer<NyDbViewportTableRecord> record(recordId, NyDb::kForRead);
    if (record.openStatus() == Korb::eOk) onViewportRecordModified(record.object());
  }
  if (viewportId.isValid() && !viewportId.isErased()) {
    NyDbObjectPointer<NyDbViewport> viewport(viewportId, NyDb::kForRead);
    if (viewport.openStatus() == Korb::eOk) onViewportModified(viewport.object());
  }
  // For example, if an undo swapped sun A for B and then changed B, the viewport step attaches B
  // and this step reports its change.
  if (sunId.isValid() && !sunId.isErased()) {
    NyDbObjectPointer<NyDbSun> sun(sunId, NyDb::kForRead);
    if (sun.openStatus() == Korb::eOk) onSunModified(sun.object());
  }
}
