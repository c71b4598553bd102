/*
 * Keeps render settings that change only while the object may be written, and saves and loads them
 * through a filer. The setters pass the outcome of requireWriteEnabled on to the caller, so a
 * refused change is reported and not made. renderQuality gathers level, time and target into one
 * NyGsRenderQuality. The two filer methods must agree on keys and order.
 */
#include "hostapi/scene/glarion_render_settings.h"

#include <cmath>
#include <limits>
#include <utility>

#include "hostapi/rx/rx_class.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbGlarionRenderSettings, NyDbRenderSettings)

NyDbGlarionRenderSettings::NyDbGlarionRenderSettings() = default;
NyDbGlarionRenderSettings::~NyDbGlarionRenderSettings() = default;

namespace {

// Sets one field when the object may be written.
template <typename T>
Korb::ErrorStatus assign(Korb::ErrorStatus writable, T& field, T value) {
  // The write check has already run as the caller's first argument. The value is stored as given,
  // with no test of its range.
  if (writable == Korb::eOk) {
    field = value;
  }
  return writable;
}

}  // namespace

Korb::ErrorStatus NyDbGlarionRenderSettings::setLightingModel(int model) {
  return assign(requireWriteEnabled(), lightingModel_, model);
}

Korb::ErrorStatus NyDbGlarionRenderSettings::setRenderLevel(int level) {
  return assign(requireWriteEnabled(), renderLevel_, level);
}

Korb::ErrorStatus NyDbGlarionRenderSettings::setRenderTime(int minutes) {
  return assign(requireWriteEnabled(), renderTime_, minutes);
}

Korb::ErrorStatus NyDbGlarionRenderSettings::setRenderTarget(int target) {
  return assign(requireWriteEnabled(), renderTarget_, target);
}

Korb::ErrorStatus NyDbGlarionRenderSettings::setFilterType(int type) {
  return assign(requireWriteEnabled(), filterType_, type);
}

Korb::ErrorStatus NyDbGlarionRenderSettings::setFilterSize(float width, float height) {
  // Checked once for both sizes, so they change together or not at all.
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  filterWidth_ = width;
  filterHeight_ = height;
  return Korb::eOk;
}

NyGsRenderQuality NyDbGlarionRenderSettings::renderQuality() const {
  NyGsRenderQuality quality;
  // Every target other than kRenderByTime counts as by level. Level and minutes are both passed on
  // whatever the target is.
  quality.target = renderTarget_ == kRenderByTime ? NyGsRenderQuality::kByTime : NyGsRenderQuality::kByLevel;
  quality.level = renderLevel_;
  quality.minutes = renderTime_;
  return quality;
}

Korb::ErrorStatus NyDbGlarionRenderSettings::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbRenderSettings::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbGlarionRenderSettings::desc());
  filer->writeInt("lightingModel", lightingModel_);
  filer->writeInt("renderLevel", renderLevel_);
  filer->writeInt("renderTime", renderTime_);
  filer->writeInt("renderTarget", renderTarget_);
  filer->writeInt("filterType", filterType_);
  filer->writeDouble("filterWidth", filterWidth_);
  filer->writeDouble("filterHeight", filterHeight_);
  return Korb::eOk;
}

Korb::ErrorStatus NyDbGlarionRenderSettings::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbRenderSettings::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbGlarionRenderSettings::desc());
  // The sizes are read into locals and reach the members only after the range test; the integers
  // go straight into theirs.
  double width = filterWidth_;
  double height = filterHeight_;
  // The braced list makes all seven reads, left to right, before the loop looks at the first
  // status. A failure does not stop the reads after it, and the earliest one in the list is
  // returned.
  for (const Korb::ErrorStatus es :
       {filer->readInt("lightingModel", lightingModel_), filer->readInt("renderLevel", renderLevel_),
        filer->readInt("renderTime", renderTime_), filer->readInt("renderTarget", renderTarget_),
        filer->readInt("filterType", filterType_), filer->readDouble("filterWidth", width),
        filer->readDouble("filterHeight", height)}) {
    if (es != Korb::eOk) return es;
  }
  // The filter is kept as float: a size beyond its range would become infinite.
  for (const auto& [key, size] : {std::pair{"filterWidth", width}, std::pair{"filterHeight", height}}) {
    // The negated test also refuses a size that is not a number. 1e39 fails, as the largest float
    // is about 3.4e38.
    if (!(std::fabs(size) <= std::numeric_limits<float>::max())) {
      return filer->fail(key, L"a filter size within the range of a float was expected");
    }
  }
  filterWidth_ = static_cast<float>(width);
  filterHeight_ = static_cast<float>(height);
  return Korb::eOk;
}
