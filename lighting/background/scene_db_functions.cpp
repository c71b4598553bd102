/*
 * Builds, copies and switches the suns, skies and place data of drawing databases.
 * InitPreviewDatabase fills a small scene step by step and stops at the first failing status. The
 * background functions act on the active viewport and use TILEMODE to choose the class it is
 * opened as. A new object belongs to a unique_ptr until the database has taken it and is released
 * only then, so a failed step frees it. New skies enter a database through
 * AppendToNamedDictionary.
 */
#include "lighting/background/scene_db_functions.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "core/host_helpers.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/geo_data.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/viewport.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/ed/current_space.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/drawable_type.h"
#include "hostapi/gs/gs_view.h"
#include "hostapi/scene/background.h"
#include "hostapi/scene/sun.h"
#include "hostapi/status.h"
#include "hostapi/win/gdi_bitmap.h"
#include "lighting/named_dictionary_key.h"
#include "lighting/viewport_monitor.h"

namespace {

// Null input, or an object that cannot be made.
constexpr int kNullInput = 15;

}  // namespace

int AddPreviewSolid(NyDbDatabase* database) {
  if (database == nullptr) return kNullInput;
  // Open for write until the function ends, since appending changes the record.
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(database->modelSpaceId(), NyDb::kForWrite);
  if (modelSpace.openStatus() != Korb::eOk) return modelSpace.openStatus();
  auto box = std::make_unique<NyDb3dSolid>();
  if (const int es = box->createBox(1.0, 1.0, 1.0); es != Korb::eOk) return es;
  if (const int es = modelSpace->appendNyDbEntity(box.get()); es != Korb::eOk) return es;
  // The database owns the box after the append, so it is released and closed, not deleted.
  box.release()->close();
  return Korb::eOk;
}

int AddActiveViewportRecord(NyDbDatabase* database) {
  if (database == nullptr) return kNullInput;
  // Makes model space current, so that the viewport in force is a record of the viewport table,
  // which AddSkyAndSun opens.
  if (const int es = database->setHeaderValue(L"TILEMODE", short{1}); es != Korb::eOk) return es;
  // A database that already has a current record keeps it, so calling this again adds no second
  // one.
  if (!database->currentViewportTableRecordId().isNull()) return Korb::eOk;
  NyDbObjectId tableId = database->viewportTableId();
  if (tableId.isNull()) {
    auto table = std::make_unique<NyDbViewportTable>();
    if (const int es = database->addNyDbObject(tableId, table.get()); es != Korb::eOk) return es;
    // Closed here because the table is opened again for write just below, whether it was new or
    // not.
    table.release()->close();
  }
  NyDbObjectPointer<NyDbViewportTable> table(tableId, NyDb::kForWrite);
  if (table.openStatus() != Korb::eOk) return table.openStatus();
  auto record = std::make_unique<NyDbViewportTableRecord>();
  // Named as the active viewport before it is added, as that name is what marks it as the current
  // one.
  if (const int es = record->setName(NYDB_ACTIVE_VIEWPORT); es != Korb::eOk) return es;
  if (const int es = table->add(record.get()); es != Korb::eOk) return es;
  record.release()->close();
  return Korb::eOk;
}

// Joins three objects: the viewport record holds the sun and the background, and the sky refers to
// the same sun. The order follows from the ids, as the sky can be given its sun only after setSun
// has supplied sunId. If a step after the append fails, skyId already names the sky in the
// dictionary.
int AddSkyAndSun(NyDbDatabase* database, NyDbObjectId& skyId) {
  skyId = NyDbObjectId::kNull;
  if (const int es = AddActiveViewportRecord(database); es != Korb::eOk) return es;
  auto sky = std::make_unique<NyDbSkyBackground>();
  if (const int es = AppendToNamedDictionary(sky.get(), kBackgroundDictionary, database, skyId);
      es != Korb::eOk)
    return es;
  sky.release();  // the dictionary owns it now
  NyDbObjectPointer<NyDbViewportTableRecord> record(database->currentViewportTableRecordId(),
                                                    NyDb::kForWrite);
  if (record.openStatus() != Korb::eOk) return record.openStatus();
  auto sun = std::make_unique<NyDbSun>();
  NyDbObjectId sunId;
  // On failure the unique_ptr still owns the sun and deletes it.
  if (const int es = record->setSun(sunId, sun.get()); es != Korb::eOk) return es;
  sun.release()->close();
  NyDbObjectPointer<NyDbSkyBackground> skyOpen(skyId, NyDb::kForWrite);
  if (skyOpen.openStatus() != Korb::eOk) return skyOpen.openStatus();
  if (const int es = skyOpen->setSunId(sunId); es != Korb::eOk) return es;
  return record->setBackground(skyId);
}

int InitPreviewDatabase(NyDbDatabase* database, NyDbObjectId& skyId) {
  if (const int es = AddPreviewSolid(database); es != Korb::eOk) return es;
  return AddSkyAndSun(database, skyId);
}

// Puts the object into a dictionary of the given name below the named objects dictionary, creating
// that dictionary on first use. On success the object is closed and belongs to the database, so
// the caller only lets go of its pointer. On failure id is null, and the object stays open and
// remains the caller's.
int AppendToNamedDictionary(NyDbObject* object, const wchar_t* name, NyDbDatabase* database,
                            NyDbObjectId& id) {
  id = NyDbObjectId::kNull;
  if (object == nullptr || name == nullptr || database == nullptr) return kNullInput;
  NyDbObjectId dictionaryId;
  {
    // Opened for read, as the dictionary usually exists; only a missing one calls for the upgrade
    // to write. The block closes it again before the inner dictionary is opened.
    NyDbObjectPointer<NyDbDictionary> named(database->namedObjectsDictionaryId(), NyDb::kForRead);
    if (named.openStatus() != Korb::eOk) return named.openStatus();
    if (named->getAt(name, dictionaryId) != Korb::eOk) {
      if (const int es = named->upgradeOpen(); es != Korb::eOk) return es;
      auto dictionary = std::make_unique<NyDbDictionary>();
      if (const int es = named->setAt(name, dictionary.get(), dictionaryId); es != Korb::eOk) return es;
      dictionary.release()->close();
    }
  }
  NyDbObjectPointer<NyDbDictionary> dictionary(dictionaryId, NyDb::kForWrite);
  if (dictionary.openStatus() != Korb::eOk) return dictionary.openStatus();
  // The key comes from the database, not from the caller, so callers choose the dictionary but not
  // the entry's name.
  if (const int es = dictionary->setAt(namedDictionaryKey(*database).c_str(), object, id); es != Korb::eOk) {
    id = NyDbObjectId::kNull;
    return es;
  }
  object->close();
  return Korb::eOk;
}

int CopyCurrentViewportSun(const NyDbObjectId& targetSunId) {
  if (targetSunId.isNull() || !targetSunId.isValid()) return kNullInput;
  NyDbObjectPointer<NyDbSun> target(targetSunId, NyDb::kForWrite);
  if (target.openStatus() != Korb::eOk) return target.openStatus();
  NyDbObjectId activeId;
  const int es = NyViewportMonitor::getActiveSun(activeId, true);
  // An invalid-id status is let through, and the null test below decides: a sun that was found all
  // the same is still used.
  if (es != Korb::eOk && es != Korb::eInvalidObjectId) return es;
  if (activeId.isNull()) return Korb::eInvalidObjectId;
  NyDbObjectPointer<NyDbSun> active(activeId, NyDb::kForRead);
  if (active.openStatus() != Korb::eOk) return active.openStatus();
  return nyedCopyNyDbSun(active.object(), target.object());
}

namespace {

// Stops at the first setter that fails; the values set before it stay in the destination.
int copyPlace(NyDbDatabase& source, NyDbDatabase& destination) {
  if (const int es = destination.setLatitude(source.latitude()); es != Korb::eOk) return es;
  if (const int es = destination.setLongitude(source.longitude()); es != Korb::eOk) return es;
  if (const int es = destination.setNorthDirection(source.northDirection()); es != Korb::eOk) return es;
  return destination.setTimeZone(source.timeZone());
}

// Makes the destination match the source in four cases. With no data on either side nothing
// happens; data in the destination alone is erased; data on both sides is overwritten in place;
// data in the source alone leads to a new object, filled first and then posted.
int copyGeoData(NyDbDatabase& source, NyDbDatabase& destination) {
  NyDbObjectId sourceId, destinationId;
  const bool sourceHas = nydbGetGeoDataObjId(&source, sourceId) == Korb::eOk;
  const bool destinationHas = nydbGetGeoDataObjId(&destination, destinationId) == Korb::eOk;
  if (!sourceHas) {
    if (!destinationHas) return Korb::eOk;
    NyDbObjectPointer<NyDbGeoData> stale(destinationId, NyDb::kForWrite);
    return stale.openStatus() != Korb::eOk ? stale.openStatus() : stale->eraseFromDb();
  }
  NyDbObjectPointer<NyDbGeoData> from(sourceId, NyDb::kForRead);
  if (from.openStatus() != Korb::eOk) return from.openStatus();
  auto made = destinationHas ? nullptr : std::make_unique<NyDbGeoData>();
  NyDbObjectPointer<NyDbGeoData> to;
  if (destinationHas) to.open(destinationId, NyDb::kForWrite);
  // One pointer serves both the new and the existing object. It is null only when the existing one
  // could not be opened, and the open status is then returned.
  NyDbGeoData* target = made ? made.get() : to.object();
  if (target == nullptr) return to.openStatus();
  // The four setters all run while the list is built, before the first status is looked at. The
  // loop then reports the first failure in that order.
  for (const int es :
       {target->setDesignPoint(from->designPoint()), target->setReferencePoint(from->referencePoint()),
        target->setNorthDirectionVector(from->northDirectionVector()),
        target->setUpDirection(from->upDirection())}) {
    if (es != Korb::eOk) return es;
  }
  // An existing object is already in the database and needs no posting.
  if (!made) return Korb::eOk;
  // Posted once it holds the source's place, which the destination's latitude and longitude then take.
  if (const int es = made->setBlockTableRecordId(destination.modelSpaceId()); es != Korb::eOk) return es;
  if (const int es = made->postToDb(destinationId); es != Korb::eOk) return es;
  made.release()->close();
  return Korb::eOk;
}

}  // namespace

int CopyGeoLocation(NyDbDatabase* source, NyDbDatabase* destination) {
  if (source == nullptr || destination == nullptr) return kNullInput;
  // Only the destination is written to, so only its document is locked, and the lock lasts through
  // both copying steps.
  const NyAxDocLock lock(destination);
  if (lock.lockStatus() != Korb::eOk) return lock.lockStatus();
  if (const int es = copyPlace(*source, *destination); es != Korb::eOk) return es;
  return copyGeoData(*source, *destination);
}

namespace {

// What a view (a viewport table record or a layout viewport) gives and takes of its backgrounds.
template <typename View>
void switchBackground(const NyDbObjectId& viewId, unsigned int type) {
  NyDbObjectPointer<View> view(viewId, NyDb::kForRead);
  if (view.openStatus() != Korb::eOk) return;
  const NyDbObjectId old = view->background();
  // The view keeps an earlier background for each type, and that one is taken up again. For a type
  // other than the sky a null id is accepted and leaves the view without a background.
  NyDbObjectId wanted = view->previousBackground(static_cast<int>(type));
  if (type == kGiSkyBackground && wanted.isNull()) {
    // The view is not held open while the sky is made, because that may also create a sun for the
    // viewport. It is opened again afterwards, and if no sky came about the view keeps its old
    // background.
    view.close();
    CreateSkyBackgroundForCurrentSun(wanted);
    if (wanted.isNull()) return;
    view.open(viewId, NyDb::kForRead);
    if (view.openStatus() != Korb::eOk) return;
  }
  const NyAxDocLock lock(nydbHostApplicationServices()->workingDatabase());
  // Reading needed no lock; the upgrade to write comes after the lock is taken.
  if (view->upgradeOpen() != Korb::eOk || view->setBackground(wanted) != Korb::eOk) return;
  NyDbObjectId remembered;
  // A sky that is being replaced by another type is remembered, so that switching back to the sky
  // finds it instead of making a new one. In other cases the id stays null, which empties the
  // sky's slot below.
  if (!old.isNull() && type != kGiSkyBackground) {
    NyDbObjectPointer<NyDbBackground> oldBackground(old, NyDb::kForRead);
    if (oldBackground.openStatus() == Korb::eOk && oldBackground->drawableType() == kGiSkyBackground)
      remembered = old;
  }
  // Written only when it differs, sparing the view a needless change.
  if (view->previousBackground(kGiSkyBackground) != remembered) {
    view->setPreviousBackground(remembered, kGiSkyBackground);
  }
}

template <typename View>
bool backgroundOf(const NyDbObjectId& viewId, NyDbObjectId& backgroundId) {
  // False means the view could not be opened; a view without a background still gives true, with a
  // null id.
  NyDbObjectPointer<View> view(viewId, NyDb::kForRead);
  if (view.openStatus() != Korb::eOk) return false;
  backgroundId = view->background();
  return true;
}

bool inModelSpace() {
  // Decides between the two view classes: a viewport table record in model space, a layout
  // viewport otherwise.
  return getIntSysVar(L"TILEMODE") != 0;
}

}  // namespace

void SetViewportBackgroundType(unsigned int drawableType) {
  const NyDbObjectId viewId = nyedActiveViewportId();
  if (viewId.isNull()) return;
  if (inModelSpace()) {
    switchBackground<NyDbViewportTableRecord>(viewId, drawableType);
  } else {
    switchBackground<NyDbViewport>(viewId, drawableType);
  }
}

// Returns 1 for success and 0 for failure, not a status code. A viewport without a background also
// gives 1 but leaves drawableType untouched, so the caller should set it beforehand.
int GetViewportBackgroundType(unsigned int& drawableType) {
  const NyDbObjectId viewId = nyedActiveViewportId();
  NyDbObjectId backgroundId;
  const bool opened = inModelSpace() ? backgroundOf<NyDbViewportTableRecord>(viewId, backgroundId)
                                     : backgroundOf<NyDbViewport>(viewId, backgroundId);
  if (!opened) return 0;
  if (backgroundId.isNull()) return 1;
  NyDbObjectPointer<NyDbBackground> background(backgroundId, NyDb::kForRead);
  if (background.openStatus() != Korb::eOk) return 0;
  drawableType = static_cast<unsigned int>(background->drawableType());
  return 1;
}

void CreateSkyBackgroundForCurrentSun(NyDbObjectId& skyId) {
  skyId = NyDbObjectId::kNull;
  NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return;
  auto sky = std::make_unique<NyDbSkyBackground>();
  NyDbObjectId sunId;
  // Asks for a sun to be created if there is none; without one no sky is made and skyId stays
  // null.
  if (NyViewportMonitor::getActiveSun(sunId, true) != Korb::eOk) return;
  const NyAxDocLock lock(database);
  if (lock.lockStatus() != Korb::eOk) return;
  sky->setSunId(sunId);
  // Released only on success, when the object is already closed; otherwise the unique_ptr deletes
  // the sky.
  if (AppendToNamedDictionary(sky.get(), kBackgroundDictionary, database, skyId) == Korb::eOk) sky.release();
}

int SyncSunOnState(const NyDbObjectId& firstSunId, const NyDbObjectId& secondSunId) {
  NyDbObjectPointer<NyDbSun> first(firstSunId, NyDb::kForRead);
  if (first.openStatus() != Korb::eOk) return first.openStatus();
  NyDbObjectPointer<NyDbSun> second(secondSunId, NyDb::kForRead);
  if (second.openStatus() != Korb::eOk) return second.openStatus();
  // The question is put only when the first sun is on and the second is off. Only the answer 2
  // then turns the first one off; with another answer both stay as they are.
  if (second->isOn() || !first->isOn()) return Korb::eOk;
  if (DovraneCRX::PopupSunWarningDlg() != 2) return Korb::eOk;
  if (const int es = first->upgradeOpen(); es != Korb::eOk) return es;
  return first->setOn(false);
}

int SetSkyPreviewView(NyGsView* view, const NyDbObjectId& skyId, double distanceFactor) {
  if (skyId.isNull() || !skyId.isValid() || skyId.isErased()) return Korb::eInvalidObjectId;
  if (view == nullptr) return kNullInput;
  NyDbObjectPointer<NyDbSkyBackground> sky(skyId, NyDb::kForRead);
  if (sky.openStatus() != Korb::eOk) return sky.openStatus();
  NyDbObjectPointer<NyDbSun> sun(sky->sunId(), NyDb::kForRead);
  if (sun.openStatus() != Korb::eOk) return sun.openStatus();
  const NyGeVector3d direction = sun->sunDirection();
  // A direction without length cannot be normalised and would give no line of sight.
  if (direction.length() < 1e-99) return Korb::eDegenerateGeometry;
  NyVariableValue lens;
  nyedGetVarValue(L"LENSLENGTH", lens);
  const double* length = std::get_if<double>(&lens);
  // Falls back to 50 when the variable is not a double or not positive.
  const double lensLength = length != nullptr && *length > 0.0 ? *length : 50.0;
  const NyGeVector3d u = direction.normal();
  const NyGePoint3d eye = NyGePoint3d::kOrigin() + u;
  // Eye and target lie on the same ray from the origin. With a lens length of 50 and a factor of 1
  // the eye is 1 unit out and the target 50, so the view looks outwards along the sun's direction.
  // The product has to exceed 1 for that, and at exactly 1 the two points would coincide.
  const NyGePoint3d target = NyGePoint3d::kOrigin() + u * (lensLength * distanceFactor);
  // The cross product is at right angles to the line of sight, as an up vector must be.
  const NyGeVector3d up = u.crossProduct(u.perpVector()).normal();
  view->setView(eye, target, up, 75.0, 50.0, NyGsView::kPerspective);
  return Korb::eOk;
}

// Null arguments leave *copy alone. Otherwise it must be null or point to memory from malloc,
// because the old block is freed, and it ends up null when the allocation fails.
void CopyPackedDib(const void* packedDib, void** copy) {
  if (packedDib == nullptr || copy == nullptr) return;
  BITMAPINFOHEADER header;
  std::memcpy(&header, packedDib, sizeof header);
  // Adds up header, bits and colour table. A 32 by 32 bitmap at 8 bits with a 40-byte header,
  // biSizeImage 1024 and biClrUsed 0 takes 40 + 1024 + 1024 = 2088 bytes; with biClrUsed 16 the
  // table shrinks to 64 and the total to 1128.
  std::size_t size = std::size_t(header.biSize) + header.biSizeImage;
  // A table of fewer colours than the depth allows says so in biClrUsed; reading the full table
  // would run past such a bitmap.
  if (header.biBitCount < 9)
    size += header.biClrUsed != 0 ? std::size_t(4) * header.biClrUsed : std::size_t(4) << header.biBitCount;
  if (size == 0) return;
  std::free(*copy);
  *copy = std::malloc(size);
  if (*copy != nullptr) std::memcpy(*copy, packedDib, size);
}
