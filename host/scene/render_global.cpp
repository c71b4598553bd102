/*
 * Keeps the output settings of a render: what is rendered, where it is shown, the size in pixels
 * and the file to save to. Setters that restrict their argument check it first and ask for write
 * access second, so a refused value changes nothing. Writing and reading use the same keys in the
 * same order, after the base class's fields. Reading repeats the range checks on its own and holds
 * the size to a tighter limit when the source is a drawing file.
 */
#include "hostapi/scene/render_global.h"

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbRenderGlobal, NyDbObject)

NyDbRenderGlobal::NyDbRenderGlobal() = default;
NyDbRenderGlobal::~NyDbRenderGlobal() = default;

namespace {

// The checks take 64-bit values so that numbers from a filer can be tested before they are
// narrowed to int. This range test relies on the procedure constants being consecutive.
bool isProcedure(std::int64_t value) {
  return value >= NyDbRenderGlobal::kView && value <= NyDbRenderGlobal::kSelected;
}
bool isDestination(std::int64_t value) {
  return value == NyDbRenderGlobal::kWindow || value == NyDbRenderGlobal::kViewport;
}
bool isPixelCount(std::int64_t value) {
  // The upper limit is the largest 32-bit int, so a size that passes survives the later cast
  // unchanged.
  return value >= 1 && value <= 0x7FFFFFFF;
}

// A drawing file brings in only the sides the render commands take; larger ones are for callers
// that set them on purpose (and copies of what they set).
constexpr std::int64_t kLargestSavedSide = 4096;

bool isSavedPixelCount(std::int64_t value) {
  return value >= 1 && value <= kLargestSavedSide;
}

}  // namespace

Korb::ErrorStatus NyDbRenderGlobal::setProcedure(int procedure) {
  if (!isProcedure(procedure)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  procedure_ = procedure;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbRenderGlobal::setDestination(int destination) {
  if (!isDestination(destination)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  destination_ = destination;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbRenderGlobal::setDimensions(int width, int height) {
  // Both sides are checked before either is stored: 800 by 0 leaves the old width as well as the
  // old height.
  if (!isPixelCount(width) || !isPixelCount(height)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  width_ = width;
  height_ = height;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbRenderGlobal::setSaveEnabled(bool enabled) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  saveEnabled_ = enabled;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbRenderGlobal::setSaveFileName(const wchar_t* fileName) {
  // Null is refused, while an empty name is accepted.
  if (fileName == nullptr) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  saveFileName_ = fileName;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbRenderGlobal::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbRenderGlobal::desc());
  filer->writeInt("procedure", procedure_);
  filer->writeInt("destination", destination_);
  filer->writeInt("width", width_);
  filer->writeInt("height", height_);
  filer->writeBool("saveEnabled", saveEnabled_);
  filer->writeString("saveFileName", saveFileName_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbRenderGlobal::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbRenderGlobal::desc());
  // A number too wide for int has to reach the checks whole: 4294967297 cut to 32 bits would be 1
  // and pass as a width.
  std::int64_t procedure = procedure_;
  std::int64_t destination = destination_;
  std::int64_t width = width_;
  std::int64_t height = height_;
  // The braced list runs its six reads from left to right before the loop starts; the loop then
  // returns the earliest failure.
  for (const Korb::ErrorStatus es :
       {filer->readInt("procedure", procedure), filer->readInt("destination", destination),
        filer->readInt("width", width), filer->readInt("height", height),
        filer->readBool("saveEnabled", saveEnabled_), filer->readString("saveFileName", saveFileName_)}) {
    if (es != Korb::eOk) return es;
  }
  // A value out of range is refused with the record named, rather than taken into the drawing.
  if (!isProcedure(procedure)) return filer->fail("procedure", L"is not 0 (view), 1 (crop) or 2 (selection)");
  if (!isDestination(destination)) return filer->fail("destination", L"is not 0 (window) or 1 (viewport)");
  // A width of 8192 set by a caller passes through the other filers, but the same width in a
  // drawing file is refused.
  const bool fromFile = filer->filerType() == NyDb::kFileFiler;
  const auto isSide = fromFile ? isSavedPixelCount : isPixelCount;
  const wchar_t* sides =
      fromFile ? L"is not a number of pixels from 1 to 4096" : L"is not a number of pixels of at least 1";
  if (!isSide(width)) return filer->fail("width", sides);
  if (!isSide(height)) return filer->fail("height", sides);
  // These four members change together, after the last check has passed.
  procedure_ = static_cast<int>(procedure);
  destination_ = static_cast<int>(destination);
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  return Korb::eOk;
}
