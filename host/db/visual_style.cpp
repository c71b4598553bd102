/*
 * Stores a visual style's description, and reads or sets the style of the current viewport. The
 * two free functions start from the host's working database, find its current viewport record and
 * open that for read or write. The style id itself lives in the viewport record, not here.
 */
#include "hostapi/db/visual_style.h"

#include "hostapi/db/database.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbVisualStyle, NyDbObject)

NyDbVisualStyle::NyDbVisualStyle() = default;
NyDbVisualStyle::~NyDbVisualStyle() = default;

Korb::ErrorStatus NyDbVisualStyle::setDescription(const std::wstring& description) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  description_ = description;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbVisualStyle::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbVisualStyle::desc());
  filer->writeString("description", description_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbVisualStyle::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbVisualStyle::desc());
  return filer->readString("description", description_);
}

namespace {

// Tells no working database (eNoDatabase) from a database without a current viewport
// (eKeyNotFound). In the second case id has been overwritten with null.
Korb::ErrorStatus currentViewportId(NyDbObjectId& id) {
  const NyDbDatabase* database = nydbHostApplicationServices()->workingDatabase();
  if (database == nullptr) {
    return Korb::eNoDatabase;
  }
  id = database->currentViewportTableRecordId();
  return id.isNull() ? Korb::eKeyNotFound : Korb::eOk;
}

}  // namespace

Korb::ErrorStatus nydbGetViewportVisualStyle(NyDbObjectId& visualStyleId) {
  NyDbObjectId viewportId;
  if (const Korb::ErrorStatus es = currentViewportId(viewportId); es != Korb::eOk) return es;
  NyDbObjectPointer<NyDbViewportTableRecord> viewport(viewportId, NyDb::kForRead);
  // The open can still fail with a valid id, and its own status is passed on.
  if (!viewport) return viewport.openStatus();
  // Reached only on success, so a failed call leaves the caller's id alone.
  visualStyleId = viewport->visualStyle();
  return Korb::eOk;
}

Korb::ErrorStatus nydbSetViewportVisualStyle(const NyDbObjectId& visualStyleId) {
  NyDbObjectId viewportId;
  if (const Korb::ErrorStatus es = currentViewportId(viewportId); es != Korb::eOk) return es;
  NyDbObjectPointer<NyDbViewportTableRecord> viewport(viewportId, NyDb::kForWrite);
  if (!viewport) return viewport.openStatus();
  // The record's setter decides whether the id is acceptable, and its status becomes the result.
  return viewport->setVisualStyle(visualStyleId);
}
