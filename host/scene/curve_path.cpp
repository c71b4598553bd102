/*
 * Lets a named path follow a curve entity by keeping the curve's id. The geometry is read from the
 * curve at each request and not stored here, so a curve that cannot be opened shows up as the
 * status of that call.
 */
#include "hostapi/scene/curve_path.h"

#include "hostapi/db/curve.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/open_object.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbCurvePath, NyDbNamedPath)

NyDbCurvePath::NyDbCurvePath() = default;
NyDbCurvePath::~NyDbCurvePath() = default;

Korb::ErrorStatus NyDbCurvePath::setEntityId(const NyDbObjectId& curveId) {
  // This test and the next come before the curve is opened, and entityId_ changes only after all
  // the checks have passed.
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (curveId.isNull()) return Korb::eNullObjectId;
  {
    // A notify open checks the kind without being refused by an open for write elsewhere.
    NyDbObjectPointer<NyDbCurve> curve(curveId, NyDb::kForNotify);
    if (!curve) return curve.openStatus();
  }
  requireWriteEnabled();
  entityId_ = curveId;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCurvePath::getGeometry(NyDbPathGeometry& geometry) const {
  NyDbObjectPointer<NyDbCurve> curve(entityId_, NyDb::kForRead);
  if (!curve) return curve.openStatus();
  // Filled in a local first, so a failure halfway leaves the caller's geometry as it was.
  NyDbPathGeometry read;
  if (const Korb::ErrorStatus es = curve->getStartPoint(read.startPoint); es != Korb::eOk) return es;
  if (const Korb::ErrorStatus es = curve->getEndPoint(read.endPoint); es != Korb::eOk) return es;
  read.closed = curve->isClosed();
  geometry = read;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbCurvePath::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbNamedPath::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbCurvePath::desc());
  filer->writeObjectId("entity", entityId_);
  return Korb::eOk;
}

// Must read in the order dwgOutFields writes: the base class's fields, the class, then the id.
Korb::ErrorStatus NyDbCurvePath::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbNamedPath::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbCurvePath::desc());
  return filer->readObjectId("entity", entityId_);
}
