/*
 * Holds the data of a motion path: the ids of a camera path, a target path and a view, with a
 * frame rate and a frame count. The setters change a field only once requireWriteEnabled has
 * agreed. dwgOutFields and dwgInFields file the five values after the base class's own, under the
 * same keys and in the same order, so a change to one needs the same change in the other.
 */
#include "hostapi/scene/motion_path.h"

#include <limits>

#include "hostapi/db/dwg_filer.h"
#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbMotionPath, NyDbObject)

NyDbMotionPath::NyDbMotionPath() = default;
NyDbMotionPath::~NyDbMotionPath() = default;

// The id is stored as given: neither a null id nor the class of the object behind it is checked,
// here or in the other id setters.
Korb::ErrorStatus NyDbMotionPath::setCameraPath(const NyDbObjectId& pathId) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  cameraPath_ = pathId;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMotionPath::setTargetPath(const NyDbObjectId& pathId) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  targetPath_ = pathId;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMotionPath::setFrameRate(std::uint16_t rate) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  frameRate_ = rate;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMotionPath::setFrameCount(std::uint16_t count) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  frameCount_ = count;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMotionPath::setViewTableRecordId(const NyDbObjectId& viewId) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  view_ = viewId;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbMotionPath::dwgOutFields(NyDbDwgFiler* filer) const {
  // The base class's fields go first, as dwgInFields reads them first; if they fail, nothing of
  // this class is written.
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbMotionPath::desc());
  filer->writeObjectId("cameraPath", cameraPath_);
  filer->writeObjectId("targetPath", targetPath_);
  filer->writeInt("frameRate", frameRate_);
  filer->writeInt("frameCount", frameCount_);
  filer->writeObjectId("view", view_);
  return Korb::eOk;
}

namespace {

// Reads through 64 bits so that a value out of range is seen before narrowing: 65536 is reported
// as a failure instead of wrapping to 0. `value` changes only on success.
Korb::ErrorStatus readUnsigned16(NyDbDwgFiler& filer, const char* key, std::uint16_t& value) {
  std::int64_t read = value;
  if (const Korb::ErrorStatus es = filer.readInt(key, read); es != Korb::eOk) return es;
  if (read < 0 || read > std::numeric_limits<std::uint16_t>::max()) {
    return filer.fail(key, L"a value from 0 to 65535 was expected");
  }
  value = static_cast<std::uint16_t>(read);
  return Korb::eOk;
}

}  // namespace

Korb::ErrorStatus NyDbMotionPath::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbMotionPath::desc());
  // Read into locals, so the members take the new rate and count only when all five reads have
  // succeeded.
  std::uint16_t rate = frameRate_;
  std::uint16_t count = frameCount_;
  // A braced list is evaluated from left to right and in full before the loop starts, so all five
  // reads take place even if an early one fails; the first failure in that order is returned.
  for (auto es : {filer->readObjectId("cameraPath", cameraPath_),
                  filer->readObjectId("targetPath", targetPath_), readUnsigned16(*filer, "frameRate", rate),
                  readUnsigned16(*filer, "frameCount", count), filer->readObjectId("view", view_)}) {
    if (es != Korb::eOk) return es;
  }
  frameRate_ = rate;
  frameCount_ = count;
  return Korb::eOk;
}
