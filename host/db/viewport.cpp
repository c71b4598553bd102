/*
 * Keeps the placement and view of a layout viewport, and finds the viewports of a database's paper
 * space. Setters check for write access and refuse unusable sizes before they store anything, and
 * dwgInFields repeats those checks on what it has read. The sun, previous backgrounds and tone
 * settings go through the helpers shared with view records. A viewport's number is not stored but
 * worked out from its position in the layout.
 */
#include "hostapi/db/viewport.h"

#include <cmath>

#include "host/db/object_access.h"
#include "host/db/view_parts.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbViewport, NyDbEntity)

NyDbViewport::NyDbViewport() = default;
NyDbViewport::~NyDbViewport() = default;

namespace {

// Refuses NaN and infinity as well as zero and negative values.
bool isPositive(double value) {
  return std::isfinite(value) && value > 0.0;
}

}  // namespace

// Walks the paper space on each call, so the result can change as viewports come and go. The first
// one found is number 2 and the third is 4; a viewport that is not in the list gets -1.
int NyDbViewport::number() const {
  const std::vector<NyDbObjectId> viewports = nydbLayoutViewports(database());
  for (std::size_t i = 0; i < viewports.size(); ++i) {
    if (viewports[i] == objectId()) return static_cast<int>(i) + 2;
  }
  return -1;
}

Korb::ErrorStatus NyDbViewport::setCenterPoint(const NyGePoint3d& center) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  center_ = center;
  return Korb::eOk;
}

// The value is tested between the two write checks: a viewport not open for write reports that
// even for a bad width, and requireWriteEnabled is not reached with a refused value. The other
// setters that test a value follow the same order.
Korb::ErrorStatus NyDbViewport::setWidth(double width) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!isPositive(width)) return Korb::eInvalidInput;
  requireWriteEnabled();
  width_ = width;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbViewport::setHeight(double height) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!isPositive(height)) return Korb::eInvalidInput;
  requireWriteEnabled();
  height_ = height;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbViewport::setViewTarget(const NyGePoint3d& target) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  target_ = target;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbViewport::setViewDirection(const NyGeVector3d& direction) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  // Written as a negated comparison so that a NaN length is refused along with zero. The vector is
  // stored as given, not scaled to length 1.
  if (!(direction.length() > 0.0)) return Korb::eInvalidInput;
  requireWriteEnabled();
  viewDirection_ = direction;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbViewport::setLensLength(double length) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!isPositive(length)) return Korb::eInvalidInput;
  requireWriteEnabled();
  lensLength_ = length;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbViewport::setPerspective(bool on) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  perspective_ = on;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbViewport::setViewHeight(double height) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!isPositive(height)) return Korb::eInvalidInput;
  requireWriteEnabled();
  viewHeight_ = height;
  return Korb::eOk;
}

// The id is stored unchecked, and a null id is accepted.
Korb::ErrorStatus NyDbViewport::setBackground(const NyDbObjectId& backgroundId) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  background_ = backgroundId;
  return Korb::eOk;
}

NyDbObjectId NyDbViewport::previousBackground(int drawableType) const {
  return Korb::Db::previousBackgroundOf(previousBackgrounds_, drawableType);
}

// A null id removes the entry for that drawable type instead of storing it.
Korb::ErrorStatus NyDbViewport::setPreviousBackground(const NyDbObjectId& backgroundId, int drawableType) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  Korb::Db::setPreviousBackgroundOf(previousBackgrounds_, backgroundId, drawableType);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbViewport::setToneOperatorParameters(
    const NyGiPhotographicExposureParameters& parameters) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  tone_ = parameters;
  return Korb::eOk;
}

// Hands over sun_ itself as the slot, which takeSun changes only when it succeeds. Write access is
// checked there too.
Korb::ErrorStatus NyDbViewport::setSun(NyDbObjectId& sunId, NyDbObject* sun, bool eraseOldSun) {
  return Korb::Db::takeSun(*this, sun_, sunId, sun, eraseOldSun);
}

// Field names must match those in dwgInFields. Backgrounds and tone settings may write nothing, so
// a reader has to accept their absence.
Korb::ErrorStatus NyDbViewport::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbEntity::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbViewport::desc());
  filer->writePoint3d("center", center_);
  filer->writeDouble("width", width_);
  filer->writeDouble("height", height_);
  filer->writePoint3d("viewTarget", target_);
  filer->writeVector3d("viewDirection", viewDirection_);
  filer->writeDouble("lensLength", lensLength_);
  filer->writeBool("perspective", perspective_);
  filer->writeDouble("viewHeight", viewHeight_);
  filer->writeObjectId("background", background_);
  Korb::Db::writePreviousBackgrounds(*filer, previousBackgrounds_);
  Korb::Db::writeToneParameters(*filer, tone_);
  // Only a real save owns the sun; a copy refers to the same sun without owning it.
  filer->writeObjectId("sun", sun_,
                       filer->filerType() == NyDb::kCopyFiler ? NyDb::kPointerRef : NyDb::kOwnershipRef);
  return Korb::eOk;
}

// The reads fill the members directly, so a failure can leave the viewport partly changed.
Korb::ErrorStatus NyDbViewport::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbEntity::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbViewport::desc());
  // The braced list is evaluated in full, left to right, before the loop starts. A failed read
  // therefore does not stop the later ones, and the first failure in list order is the one
  // returned.
  for (const Korb::ErrorStatus es :
       {filer->readPoint3d("center", center_), filer->readDouble("width", width_),
        filer->readDouble("height", height_), filer->readPoint3d("viewTarget", target_),
        filer->readVector3d("viewDirection", viewDirection_), filer->readDouble("lensLength", lensLength_),
        filer->readBool("perspective", perspective_), filer->readDouble("viewHeight", viewHeight_),
        filer->readObjectId("background", background_), filer->readObjectId("sun", sun_),
        Korb::Db::readPreviousBackgrounds(*filer, previousBackgrounds_),
        Korb::Db::readToneParameters(*filer, tone_)}) {
    if (es != Korb::eOk) return es;
  }
  // Holds read values to the rule of the setters, as reading goes round them. The pairs are made
  // after the reads, so they carry the new values, and the key names the faulty field.
  for (const auto& [key, value] :
       {std::pair{"width", width_}, std::pair{"height", height_}, std::pair{"lensLength", lensLength_},
        std::pair{"viewHeight", viewHeight_}}) {
    if (!isPositive(value)) return filer->fail(key, L"a value above 0 was expected");
  }
  if (!(viewDirection_.length() > 0.0))
    return filer->fail("viewDirection", L"a view direction cannot be of length 0");
  return Korb::eOk;
}

// Returns the ids in the iteration order of the paper space block, which number() relies on. With
// no database or no paper space record the list is empty.
std::vector<NyDbObjectId> nydbLayoutViewports(const NyDbDatabase* database) {
  std::vector<NyDbObjectId> viewports;
  if (database == nullptr) return viewports;
  const auto* paperSpace = NyDbBlockTableRecord::cast(NyDbObjectAccess::findLive(database->paperSpaceId()));
  if (paperSpace == nullptr) return viewports;
  for (auto it = paperSpace->newIterator(); !it->done(); it->step()) {
    NyDbObjectId id;
    it->getEntityId(id);
    // Entities of other classes are passed over and take up no number.
    if (NyDbViewport::cast(NyDbObjectAccess::findLive(id)) != nullptr) viewports.push_back(id);
  }
  return viewports;
}
