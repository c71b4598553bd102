/*
 * Holds a path that stays at one finite point and files it after the named path's own fields.
 * Reading goes through the same class section and key as writing, so the two must change together.
 */
#include "hostapi/scene/point_path.h"

#include <cmath>

#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbPointPath, NyDbNamedPath)

namespace {

bool isFinite(const NyGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

NyDbPointPath::NyDbPointPath() = default;
// A constructor has no status to return, so a point with a NaN or infinite coordinate is replaced
// by a default one.
NyDbPointPath::NyDbPointPath(const NyGePoint3d& point) : point_(isFinite(point) ? point : NyGePoint3d()) {}
NyDbPointPath::~NyDbPointPath() = default;

Korb::ErrorStatus NyDbPointPath::setPoint(const NyGePoint3d& point) {
  // Access is tested before the value, so without write access even a bad point gives
  // eNotOpenForWrite.
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!isFinite(point)) return Korb::eInvalidInput;
  requireWriteEnabled();
  point_ = point;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbPointPath::getGeometry(NyDbPathGeometry& geometry) const {
  // Both points are the same one, as the path has no extent.
  geometry = {point_, point_, false};
  return Korb::eOk;
}

Korb::ErrorStatus NyDbPointPath::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbNamedPath::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbPointPath::desc());
  filer->writePoint3d("point", point_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbPointPath::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbNamedPath::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbPointPath::desc());
  return filer->readPoint3d("point", point_);
}
