/*
 * Keeps one service whose private database holds a sky and its sun, and carries sun and place
 * between that database and the active drawing. The copies in both directions find the preview sun
 * through previewSunId, which makes the sky again when its id is null. The mode only decides what
 * database() answers; the copies do not look at it.
 */
#include "lighting/background/sky_bg_preview_srv.h"

#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/document.h"
#include "hostapi/gs/drawable_type.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/sun.h"
#include "hostapi/status.h"
#include "lighting/background/scene_db_functions.h"

namespace {

// Owned here: set only once instance() has filled the database, and freed by destroy().
NySkyBgPreviewSrv* theService = nullptr;
constexpr int kNoBackgroundType = 5;

NyDbDatabase* activeDrawing() {
  NyApDocManager* documents = nyDocManagerPtr();
  if (documents == nullptr) return nullptr;
  NyApDocument* document =
      documents->mdiActiveDocument() != nullptr ? documents->mdiActiveDocument() : curDoc();
  return document != nullptr ? document->database() : nullptr;
}

}  // namespace

NyDovraneDbService::NyDovraneDbService(std::unique_ptr<NyDbDatabase> database)
    : database_(std::move(database)) {}
NyDovraneDbService::~NyDovraneDbService() = default;

NySkyBgPreviewSrv* NySkyBgPreviewSrv::instance() {
  if (theService != nullptr) return theService;
  auto service = std::unique_ptr<NySkyBgPreviewSrv>(new NySkyBgPreviewSrv());
  service->database_ = std::make_unique<NyDbDatabase>(true);
  // On failure the unfinished service is deleted on return and theService stays null, so a later
  // call starts afresh.
  if (InitPreviewDatabase(service->database_.get(), service->previewSky_) != Korb::eOk) return nullptr;
  theService = service.release();
  return theService;
}

NySkyBgPreviewSrv* NySkyBgPreviewSrv::existing() {
  return theService;
}

void NySkyBgPreviewSrv::destroy() {
  // The pointer is null before the delete runs, so existing() no longer hands out the service
  // while it is being destroyed.
  delete std::exchange(theService, nullptr);
}

void deleteSkyBgPreviewService() {
  NySkyBgPreviewSrv::destroy();
}

NyDbDatabase* NySkyBgPreviewSrv::database() const {
  if (mode_ == kDocumentMode) return activeDrawing();
  return mode_ == kPreviewMode ? database_.get() : nullptr;
}

// Asks for a new sky and sun on each call; previewSunId therefore tests previewSky_ first.
int NySkyBgPreviewSrv::ensureSkyBackground() {
  if (!database_) return Korb::eNoDatabase;
  return AddSkyAndSun(database_.get(), previewSky_);
}

NyDbObjectId& NySkyBgPreviewSrv::previewSunId(NyDbObjectId& sunId) {
  if (!database_) return sunId;
  if (previewSky_.isNull() && ensureSkyBackground() != Korb::eOk) previewSky_ = NyDbObjectId::kNull;
  NyDbObjectPointer<NyDbSkyBackground> sky(previewSky_, NyDb::kForRead);
  if (sky.openStatus() == Korb::eOk) sunId = sky->sunId();
  return sunId;
}

bool NySkyBgPreviewSrv::previewBackgroundType(unsigned int& type) const {
  if (!database_) return false;
  NyDbObjectPointer<NyDbViewportTableRecord> record(database_->currentViewportTableRecordId(),
                                                    NyDb::kForRead);
  if (record.openStatus() != Korb::eOk) return false;
  type = record->background().isNull() ? 0 : kGiSkyBackground;
  return true;
}

// A null sunId also means the active sun. The place is copied last, so when that fails the sun has
// already been changed.
int NySkyBgPreviewSrv::copySunToPreview(const NyDbObjectId& sunId, bool currentViewport) {
  NyDbObjectId previewSun;
  if (previewSunId(previewSun).isNull()) return Korb::eInvalidObjectId;
  const int copied = !currentViewport && !sunId.isNull() ? nyedCopyNyDbSun(sunId, previewSun)
                                                         : CopyCurrentViewportSun(previewSun);
  if (copied != Korb::eOk) return copied;
  return CopyGeoLocation(activeDrawing(), database_.get());
}

int NySkyBgPreviewSrv::copySunFromPreview(const NyDbObjectId& drawingSunId) {
  NyDbObjectId previewSun;
  if (drawingSunId.isNull() || previewSunId(previewSun).isNull()) return Korb::eInvalidObjectId;
  if (const int es = nyedCopyNyDbSun(previewSun, drawingSunId); es != Korb::eOk) return es;
  if (const int es = CopyGeoLocation(database_.get(), activeDrawing()); es != Korb::eOk) return es;
  unsigned int previewType = 0, drawingType = 0;
  if (!previewBackgroundType(previewType) || GetViewportBackgroundType(drawingType) == 0)
    return kNoBackgroundType;
  // Only a sky on exactly one side causes a switch: preview 11 and drawing 0 sets 11, while two
  // backgrounds that are not skies leave the drawing's as it is.
  if ((previewType == kGiSkyBackground) != (drawingType == kGiSkyBackground))
    SetViewportBackgroundType(previewType);
  return Korb::eOk;
}

// Removing also forgets the reactor, so setSunReactor must be called again before the next attach.
// Values other than 0 and 1 change nothing.
bool NySkyBgPreviewSrv::setSunReactorAttached(int attach) {
  if (sunReactor_ == nullptr) return true;
  NyDbObjectId sunId;
  NyDbObjectPointer<NyDbSun> sun(previewSunId(sunId), NyDb::kForRead);
  if (sun.openStatus() != Korb::eOk) return true;
  if (attach == 1) {
    sun->addReactor(sunReactor_);
  } else if (attach == 0) {
    sun->removeReactor(sunReactor_);
    sunReactor_ = nullptr;
  }
  return true;
}

// The sky's id belongs to the database, so it is cleared with it. The service itself stays, and
// instance() returns it without filling a new database.
void NySkyBgPreviewSrv::releasePrivateDatabase() {
  database_.reset();
  previewSky_ = NyDbObjectId::kNull;
}
