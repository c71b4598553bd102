/*
 * Holds the camera, clipping and display settings common to view and viewport table records, and
 * names the record class of the viewport table. Setters check write access and, where a value
 * could be unusable, the value itself before storing it. The filer methods write and read the same
 * named fields after the base class's own, and reading checks direction, lens length and size
 * again because it fills the members without the setters. The sun, previous backgrounds and tone
 * settings are left to helpers shared with layout viewports.
 */
#include "hostapi/db/viewport_table.h"

#include <cmath>

#include "host/db/object_access.h"
#include "host/db/view_parts.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/visual_style.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbAbstractViewTableRecord, NyDbSymbolTableRecord)
NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbViewportTableRecord, NyDbAbstractViewTableRecord)
NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbViewportTable, NyDbSymbolTable)

NyDbAbstractViewTableRecord::NyDbAbstractViewTableRecord() = default;
NyDbAbstractViewTableRecord::~NyDbAbstractViewTableRecord() = default;

// Takes any point, so the one write check that returns a status is enough.
Korb::ErrorStatus NyDbAbstractViewTableRecord::setTarget(const NyGePoint3d& target) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  target_ = target;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbAbstractViewTableRecord::setViewDirection(const NyGeVector3d& direction) {
  // Write access is tested before the value, so a record not open for write reports that first.
  // requireWriteEnabled follows only once the value is accepted, and a refused call changes no
  // member.
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (direction.length() == 0.0) return Korb::eInvalidInput;
  requireWriteEnabled();
  viewDirection_ = direction;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbAbstractViewTableRecord::setLensLength(double length) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  // The negated form also refuses NaN, for which length <= 0.0 would be false.
  if (!(length > 0.0)) return Korb::eInvalidInput;
  requireWriteEnabled();
  lensLength_ = length;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbAbstractViewTableRecord::setPerspectiveEnabled(bool enabled) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  perspective_ = enabled;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbAbstractViewTableRecord::setWidth(double width) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  // Zero, negative and NaN widths are refused; dwgInFields applies the same test.
  if (!(width > 0.0)) return Korb::eInvalidInput;
  requireWriteEnabled();
  width_ = width;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbAbstractViewTableRecord::setHeight(double height) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!(height > 0.0)) return Korb::eInvalidInput;
  requireWriteEnabled();
  height_ = height;
  return Korb::eOk;
}

// Either coordinate may be zero or negative, but both must be finite, and one bad coordinate
// refuses the whole point.
Korb::ErrorStatus NyDbAbstractViewTableRecord::setCenterPoint(const NyGePoint2d& center) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!std::isfinite(center.x) || !std::isfinite(center.y)) return Korb::eInvalidInput;
  requireWriteEnabled();
  center_ = center;
  return Korb::eOk;
}

// The angle is stored as given, with no reduction to a single turn: 7.0 stays 7.0.
Korb::ErrorStatus NyDbAbstractViewTableRecord::setViewTwist(double angle) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!std::isfinite(angle)) return Korb::eInvalidInput;
  requireWriteEnabled();
  twist_ = angle;
  return Korb::eOk;
}

// Switches the flag alone; the stored distance is kept, so clipping can be turned off and on again
// without losing it.
Korb::ErrorStatus NyDbAbstractViewTableRecord::setFrontClipEnabled(bool enabled) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  frontClip_ = enabled;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbAbstractViewTableRecord::setBackClipEnabled(bool enabled) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  backClip_ = enabled;
  return Korb::eOk;
}

// Zero and negative distances are accepted. Setting a distance does not turn the clip on.
Korb::ErrorStatus NyDbAbstractViewTableRecord::setFrontClipDistance(double distance) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!std::isfinite(distance)) return Korb::eInvalidInput;
  requireWriteEnabled();
  frontClipDistance_ = distance;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbAbstractViewTableRecord::setBackClipDistance(double distance) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!std::isfinite(distance)) return Korb::eInvalidInput;
  requireWriteEnabled();
  backClipDistance_ = distance;
  return Korb::eOk;
}

// A null id clears the style. Otherwise a resident record insists on a visual style from its own
// database, and tells an unknown or foreign id (eInvalidObjectId) from an object of another class
// (eWrongObjectType).
Korb::ErrorStatus NyDbAbstractViewTableRecord::setVisualStyle(const NyDbObjectId& visualStyleId) {
  if (!isWriteEnabled()) return Korb::eNotOpenForWrite;
  // A record outside a database has none to compare with, so its id is stored unchecked.
  if (!visualStyleId.isNull() && isDatabaseResident()) {
    const NyDbObject* style = NyDbObjectAccess::find(visualStyleId);
    if (style == nullptr || style->database() != database()) return Korb::eInvalidObjectId;
    if (!style->isKindOf(NyDbVisualStyle::desc())) return Korb::eWrongObjectType;
  }
  requireWriteEnabled();
  visualStyle_ = visualStyleId;
  return Korb::eOk;
}

// Unlike the visual style, the background's class and database are not checked.
Korb::ErrorStatus NyDbAbstractViewTableRecord::setBackground(const NyDbObjectId& backgroundId) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  background_ = backgroundId;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbAbstractViewTableRecord::setToneOperatorParameters(
    const NyGiPhotographicExposureParameters& parameters) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  tone_ = parameters;
  return Korb::eOk;
}

// takeSun does the checks and writes sun_; sunId comes back null if it refuses.
Korb::ErrorStatus NyDbAbstractViewTableRecord::setSun(NyDbObjectId& sunId, NyDbObject* sun,
                                                      bool eraseOldSun) {
  return Korb::Db::takeSun(*this, sun_, sunId, sun, eraseOldSun);
}

// Gives a null id for a type that has no entry.
NyDbObjectId NyDbAbstractViewTableRecord::previousBackground(int drawableType) const {
  return Korb::Db::previousBackgroundOf(previousBackgrounds_, drawableType);
}

// The map is changed only after the write check; a null id drops the type's entry.
Korb::ErrorStatus NyDbAbstractViewTableRecord::setPreviousBackground(const NyDbObjectId& backgroundId,
                                                                     int drawableType) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  Korb::Db::setPreviousBackgroundOf(previousBackgrounds_, backgroundId, drawableType);
  return Korb::eOk;
}

// The base class goes first and its failure ends the write. After that, beginClass opens this
// class's section, which dwgInFields must open in the same way before it reads.
Korb::ErrorStatus NyDbAbstractViewTableRecord::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbSymbolTableRecord::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbAbstractViewTableRecord::desc());
  filer->writePoint3d("target", target_);
  filer->writeVector3d("viewDirection", viewDirection_);
  filer->writeDouble("lensLength", lensLength_);
  filer->writeBool("perspective", perspective_);
  filer->writeDouble("width", width_);
  filer->writeDouble("height", height_);
  // Stored as a plain [x, y] array, the form readCenter expects.
  filer->writeJson("center", NyDbJson::array({center_.x, center_.y}));
  filer->writeDouble("twist", twist_);
  filer->writeBool("frontClip", frontClip_);
  filer->writeBool("backClip", backClip_);
  filer->writeDouble("frontClipDistance", frontClipDistance_);
  filer->writeDouble("backClipDistance", backClipDistance_);
  filer->writeObjectId("visualStyle", visualStyle_);
  filer->writeObjectId("background", background_);
  Korb::Db::writePreviousBackgrounds(*filer, previousBackgrounds_);
  Korb::Db::writeToneParameters(*filer, tone_);
  // A copy names the same sun without owning it.
  filer->writeObjectId("sun", sun_,
                       filer->filerType() == NyDb::kCopyFiler ? NyDb::kPointerRef : NyDb::kOwnershipRef);
  return Korb::eOk;
}

namespace {

// A missing centre leaves it as it was.
Korb::ErrorStatus readCenter(NyDbDwgFiler& filer, NyGePoint2d& center) {
  // Seeded with the present centre, so that if the read leaves json alone, the same two numbers
  // pass the test and are stored back.
  NyDbJson json = NyDbJson::array({center.x, center.y});
  if (const Korb::ErrorStatus es = filer.readJson("center", json); es != Korb::eOk) return es;
  // The shape is tested before the elements are converted, so a wrong type is reported under the
  // field's name.
  if (!json.is_array() || json.size() != 2 || !json[0].is_number() || !json[1].is_number()) {
    return filer.fail("center", L"a point [x, y] was expected");
  }
  center = {json[0].get<double>(), json[1].get<double>()};
  return Korb::eOk;
}

}  // namespace

// Members are assigned as they are read, and an error does not put earlier values back. A caller
// that gets a failure should not count on the record's former state.
Korb::ErrorStatus NyDbAbstractViewTableRecord::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbSymbolTableRecord::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbAbstractViewTableRecord::desc());
  // All reads in the braced list run in order before the loop looks at a status. The fields are
  // found by name, so their order here need not be that of dwgOutFields.
  for (auto es :
       {filer->readPoint3d("target", target_), filer->readVector3d("viewDirection", viewDirection_),
        filer->readDouble("lensLength", lensLength_), filer->readBool("perspective", perspective_),
        filer->readDouble("width", width_), filer->readDouble("height", height_),
        filer->readObjectId("background", background_), filer->readObjectId("sun", sun_),
        filer->readDouble("twist", twist_), filer->readBool("frontClip", frontClip_),
        filer->readBool("backClip", backClip_), filer->readDouble("frontClipDistance", frontClipDistance_),
        filer->readDouble("backClipDistance", backClipDistance_),
        filer->readObjectId("visualStyle", visualStyle_),
        Korb::Db::readPreviousBackgrounds(*filer, previousBackgrounds_),
        Korb::Db::readToneParameters(*filer, tone_)}) {
    if (es != Korb::eOk) return es;
  }
  // What the setters refuse cannot be projected: refused here with the field named, not at a render.
  if (viewDirection_.length() == 0.0)
    return filer->fail("viewDirection", L"a view direction cannot be of length 0");
  // As in the setter, the negated test catches NaN too.
  if (!(lensLength_ > 0.0)) return filer->fail("lensLength", L"the lens length must be above 0");
  if (!(width_ > 0.0)) return filer->fail("width", L"the view's width must be above 0");
  if (!(height_ > 0.0)) return filer->fail("height", L"the view's height must be above 0");
  // The centre comes last, so its error shows only when the fields above were accepted.
  return readCenter(*filer, center_);
}

NyDbViewportTableRecord::NyDbViewportTableRecord() = default;
NyDbViewportTableRecord::~NyDbViewportTableRecord() = default;

NyDbViewportTable::NyDbViewportTable() = default;
NyDbViewportTable::~NyDbViewportTable() = default;

// Ties the table to its concrete record class, not to the abstract base that holds the settings.
const NyRxClass* NyDbViewportTable::recordClass() const {
  return NyDbViewportTableRecord::desc();
}
