// The background dialog as other host modules run it: for a view, a viewport table record or a
// layout viewport, inside a transaction that Cancel aborts.
#include "core/resource_handle_switch.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/view_table.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/transaction_manager.h"
#include "hostapi/korb_api.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/sun.h"
#include "lighting/background/background_dlg.h"
#include "lighting/lighting_resources.h"

namespace {

// Ends or aborts the document's transaction: aborted unless told to end it.
class DocumentTransaction {
 public:
  DocumentTransaction() {
    NyApDocument* document = curDoc();
    manager_ = document != nullptr ? document->transactionManager() : nullptr;
    if (manager_ != nullptr && manager_->startTransaction() == nullptr) manager_ = nullptr;
  }
  ~DocumentTransaction() {
    if (manager_ != nullptr) manager_->abortTransaction();
  }
  DocumentTransaction(const DocumentTransaction&) = delete;
  DocumentTransaction& operator=(const DocumentTransaction&) = delete;
  void end() {
    if (manager_ != nullptr) manager_->endTransaction();
    manager_ = nullptr;
  }

 private:
  NyTransactionManager* manager_ = nullptr;
};

// The owner's sun, through whichever kind of owner it is.
NyDbObjectId sunOf(NyDbObject* owner) {
  if (auto* record = NyDbAbstractViewTableRecord::cast(owner); record != nullptr) return record->sunId();
  if (auto* viewport = NyDbViewport::cast(owner); viewport != nullptr) return viewport->sunId();
  return NyDbObjectId();
}

// Gives the owner a new sun; its id, null when the owner did not take it.
NyDbObjectId giveNewSun(NyDbObject* owner) {
  auto* sun = new NyDbSun();
  NyDbObjectId id;
  Korb::ErrorStatus status = Korb::eNotThatKindOfClass;
  if (auto* record = NyDbAbstractViewTableRecord::cast(owner); record != nullptr) {
    status = record->setSun(id, sun);
  } else if (auto* viewport = NyDbViewport::cast(owner); viewport != nullptr) {
    status = viewport->setSun(id, sun);
  }
  if (status == Korb::eOk && sun->objectId().isValid()) {
    sun->close();
    return id;
  }
  delete sun;
  return NyDbObjectId();
}

// The returned sky background takes the owner's sun (made when it has none), which takes the
// values of the preview sun; false when the owner took no new sun.
bool bindSkyToOwner(NyDbSkyBackground& sky, const NyDbObjectId& previewSun, NyDbObject* owner) {
  NyDbObjectId sun = sunOf(owner);
  if (!sun.isValid()) sun = giveNewSun(owner);
  if (!sun.isValid()) return false;
  sky.setSunId(sun);
  nyedCopyNyDbSun(previewSun, sun);
  return true;
}

}  // namespace

int RunBackgroundDialogForOwner(int kind, NyDbBackground* background, NyDbBackground** result,
                                NyDbObject* owner) {
  if (result == nullptr || *result != nullptr) return 0;
  const ResourceHandleSwitch resources(lightingResources());
  CBackgroundDlg dialog;
  dialog.setAlternateTitle(kind == -2);
  dialog.setInitialKind(kind >= -2 && kind <= CBackgroundDlg::kSunSky ? kind : CBackgroundDlg::kNone);
  dialog.setInput(background);
  if (owner != nullptr) dialog.setOwnerSun(sunOf(owner));
  DocumentTransaction transaction;
  if (dialog.DoModal() != IDOK) return 0;
  const NyDbBackground* made = dialog.result();
  if (made == nullptr) {
    transaction.end();
    return 1;
  }
  std::unique_ptr<NyDbBackground> clone = copyOf(*made);
  auto* sky = NyDbSkyBackground::cast(clone.get());
  if (sky != nullptr) {
    // A sky without a sun, or one its owner cannot be given, is no answer: the caller gets nothing.
    const NyDbObjectId previewSun = NyDbSkyBackground::cast(made)->sunId();
    if (!previewSun.isValid()) return 0;
    if (owner != nullptr && !bindSkyToOwner(*sky, previewSun, owner)) return 0;
  }
  *result = clone.release();
  transaction.end();
  return 1;
}

KORB_EXPORT int showBackgroundDlg2(int kind, NyDbBackground* background, NyDbBackground** result,
                                   NyDbViewTableRecord* view) {
  return RunBackgroundDialogForOwner(kind, background, result, view);
}

KORB_EXPORT int showBackgroundDlg(int kind, NyDbObjectId* backgroundId, NyDbBackground** result,
                                  NyDbViewTableRecord* view) {
  if (backgroundId == nullptr || backgroundId->isNull())
    return RunBackgroundDialogForOwner(kind, nullptr, result, view);
  NyDbObjectPointer<NyDbBackground> background(*backgroundId, NyDb::kForRead);
  return RunBackgroundDialogForOwner(
      kind, background.openStatus() == Korb::eOk ? background.object() : nullptr, result, view);
}

KORB_EXPORT int customViewportBackground(int kind, NyDbBackground* background, NyDbBackground** result,
                                         NyDbObject* owner) {
  if (NyDbViewportTableRecord::cast(owner) == nullptr && NyDbViewport::cast(owner) == nullptr) return 0;
  return RunBackgroundDialogForOwner(kind, background, result, owner);
}
