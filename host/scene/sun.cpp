/*
 * Holds the drawing's sun: its light settings, the sky's parameters and the clock time from which
 * its place is worked out. The direction is not stored; sunDirection() calculates it at each call
 * from the date, the daylight saving flag and the current place, and sunDescription() hands it on
 * with the light settings. Setters check their argument, then obtain write access, then assign.
 * Reading a record gathers the values in locals first, so a bad field leaves this class's members
 * as they were.
 */
#include "hostapi/scene/sun.h"

#include <cmath>

#include "host/scene/scene_filing.h"
#include "hostapi/db/dwg_filer.h"
#include "hostapi/db/open_object.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/scene/sun_angle_calc.h"

NYRX_DEFINE_MEMBERS_WITH_CONSTRUCTOR(NyDbSun, NyDbObject)

NyDbSun::NyDbSun() = default;
NyDbSun::~NyDbSun() = default;

Korb::ErrorStatus NyDbSun::setOn(bool on) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  on_ = on;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSun::setIntensity(double intensity) {
  // This refuses NaN and infinity as well as negative numbers.
  if (!Korb::Scene::isNonNegative(intensity)) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  intensity_ = intensity;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSun::setSunColor(const NyCmEntityColor& colour) {
  if (!colour.isByColor()) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  colour_ = colour;
  return Korb::eOk;
}

namespace {
// Both ends belong to the range, and NaN lies in none.
bool inRange(double value, double low, double high) {
  return std::isfinite(value) && value >= low && value <= high;
}
}  // namespace

Korb::ErrorStatus NySkyParameters::check() const {
  // One value out of range fails the whole set: a haze of 15 passes, 15.1 does not. Both
  // setSkyParameters() and the record reader depend on this check, so a changed limit also decides
  // which saved skies can be read.
  const bool valid = skyStatus >= 0 && skyStatus <= 2 && inRange(skyIntensity, 0, 25) &&
                     inRange(haze, 0, 15) && nightColor.isByColor() && inRange(horizonHeight, -10, 10) &&
                     inRange(horizonBlur, 0, 10) && groundColor.isByColor() && inRange(sunDiskScale, 0, 25) &&
                     inRange(glowIntensity, 0, 25) && inRange(diskIntensity, 0, 25);
  return valid ? Korb::eOk : Korb::eInvalidInput;
}

Korb::ErrorStatus NyDbSun::setDateTime(const NyDbDate& dateTime) {
  // The check covers year, month and day; the time of day is taken as it stands.
  if (!NyDbDate::isValidDate(dateTime.year(), dateTime.month(), dateTime.day())) return Korb::eInvalidInput;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  dateTime_ = dateTime;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSun::setDayLightSavingsOn(bool on) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  daylightSaving_ = on;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSun::skyParameters(NySkyParameters& parameters) const {
  if (!isReadEnabled()) return Korb::eNotOpenForRead;
  parameters = sky_;
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSun::setSkyParameters(const NySkyParameters& parameters) {
  // The set is checked as a whole before write access is asked for, so sky_ is replaced entirely
  // or not at all.
  if (const Korb::ErrorStatus es = parameters.check(); es != Korb::eOk) return es;
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  sky_ = parameters;
  return Korb::eOk;
}

NyGeVector3d NyDbSun::sunDirection() const {
  NySunAngles angles;
  // The calculation fails when the current place is out of range, such as a latitude of 95. The
  // sun then stands straight overhead, so callers still get a usable unit vector.
  if (LightingUtil::SetSunAngle(*this, angles) != Korb::eOk) return {0, 0, 1};
  return angles.sourceVector;
}

Korb::ErrorStatus NyDbSun::setCastShadows(bool cast) {
  if (const Korb::ErrorStatus es = requireWriteEnabled(); es != Korb::eOk) return es;
  shadows_ = cast;
  return Korb::eOk;
}

namespace {

NyDbJson colourJson(const NyCmEntityColor& colour) {
  return NyDbJson::array({colour.red(), colour.green(), colour.blue()});
}

// The keys here are those readSky() looks for, and some differ from the field names, such as
// diskScale for sunDiskScale. A key renamed on one side alone would be skipped as missing when
// read.
NyDbJson skyJson(const NySkyParameters& sky) {
  return {{"status", sky.skyStatus},
          {"intensity", sky.skyIntensity},
          {"haze", sky.haze},
          {"nightColour", colourJson(sky.nightColor)},
          {"horizonHeight", sky.horizonHeight},
          {"horizonBlur", sky.horizonBlur},
          {"groundColour", colourJson(sky.groundColor)},
          {"diskScale", sky.sunDiskScale},
          {"glowIntensity", sky.glowIntensity},
          {"diskIntensity", sky.diskIntensity}};
}

Korb::ErrorStatus readDateTime(NyDbDwgFiler& filer, NyDbDate& dateTime) {
  // A record without a date keeps the caller's date and is no error.
  if (!filer.hasKey("dateTime")) return Korb::eOk;
  std::wstring text;
  if (const Korb::ErrorStatus es = filer.readString("dateTime", text); es != Korb::eOk) return es;
  if (NyDbDate::fromIsoText(text, dateTime) != Korb::eOk) {
    return filer.fail("dateTime", L"a date and time that exist, as YYYY-MM-DDTHH:MM:SS, were expected");
  }
  return Korb::eOk;
}

// A number, a colour or the status from the sky's own object; a missing member keeps its value.
Korb::ErrorStatus readSkyMember(const NyDbJson& sky, const char* key, double& value) {
  if (!sky.contains(key)) return Korb::eOk;
  // Whole and fractional numbers both pass here; the ranges are left to check(), which sees the
  // finished set.
  if (!sky[key].is_number()) return Korb::eInvalidInput;
  value = sky[key].get<double>();
  return Korb::eOk;
}

Korb::ErrorStatus readSkyMember(const NyDbJson& sky, const char* key, NyCmEntityColor& colour) {
  if (!sky.contains(key)) return Korb::eOk;
  const NyDbJson& v = sky[key];
  const auto isByte = [](const NyDbJson& c) {
    return c.is_number_integer() && c.get<std::int64_t>() >= 0 && c.get<std::int64_t>() <= 255;
  };
  // Exactly three whole numbers from 0 to 255 are required, so a fourth element fails too.
  if (!v.is_array() || v.size() != 3 || !isByte(v[0]) || !isByte(v[1]) || !isByte(v[2]))
    return Korb::eInvalidInput;
  colour.setRGB(v[0].get<std::uint8_t>(), v[1].get<std::uint8_t>(), v[2].get<std::uint8_t>());
  return Korb::eOk;
}

Korb::ErrorStatus readSky(NyDbDwgFiler& filer, NySkyParameters& sky) {
  if (!filer.hasKey("sky")) return Korb::eOk;
  NyDbJson json;
  if (const Korb::ErrorStatus es = filer.readJson("sky", json); es != Korb::eOk) return es;
  // Members are read into a copy that starts from the present sky, so missing ones keep their
  // values and a failure leaves the caller's sky alone.
  NySkyParameters read = sky;
  // The status goes through a double because the helper reads numbers as doubles.
  double status = read.skyStatus;
  bool valid = json.is_object();
  // The list is evaluated in full before the loop, so the remaining members are read whatever the
  // first result was. The failures are merged into one flag and reported once, under the key
  // "sky".
  for (const Korb::ErrorStatus es :
       {valid ? readSkyMember(json, "status", status) : Korb::eInvalidInput,
        readSkyMember(json, "intensity", read.skyIntensity), readSkyMember(json, "haze", read.haze),
        readSkyMember(json, "nightColour", read.nightColor),
        readSkyMember(json, "horizonHeight", read.horizonHeight),
        readSkyMember(json, "horizonBlur", read.horizonBlur),
        readSkyMember(json, "groundColour", read.groundColor),
        readSkyMember(json, "diskScale", read.sunDiskScale),
        readSkyMember(json, "glowIntensity", read.glowIntensity),
        readSkyMember(json, "diskIntensity", read.diskIntensity)}) {
    valid = valid && es == Korb::eOk;
  }
  read.skyStatus = static_cast<int>(status);
  // The comparison catches a fractional status: 1.5 is cut to 1 and no longer equals what was
  // read. A whole but unknown status such as 3 is left to check().
  if (!valid || status != read.skyStatus || read.check() != Korb::eOk) {
    return filer.fail("sky", L"sky values in their ranges were expected");
  }
  sky = read;
  return Korb::eOk;
}

}  // namespace

NyGsSunDescription NyDbSun::sunDescription() const {
  NyGsSunDescription description;
  description.on = on_;
  // sunDirection() points from the scene to the sun, while the description wants the way the light
  // travels. A sun overhead at (0, 0, 1) shines along (0, 0, -1).
  description.direction = -sunDirection();
  description.colour = Korb::Scene::gsColourOf(colour_);
  description.intensity = intensity_;
  description.castsShadows = shadows_;
  return description;
}

Korb::ErrorStatus NyDbSun::dwgOutFields(NyDbDwgFiler* filer) const {
  if (const Korb::ErrorStatus es = NyDbObject::dwgOutFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSun::desc());
  filer->writeBool("on", on_);
  filer->writeDouble("intensity", intensity_);
  Korb::Scene::writeColour(*filer, "colour", colour_);
  filer->writeBool("castShadows", shadows_);
  filer->writeString("dateTime", dateTime_.isoText());
  filer->writeBool("daylightSaving", daylightSaving_);
  filer->writeJson("sky", skyJson(sky_));
  return Korb::eOk;
}

Korb::ErrorStatus NyDbSun::dwgInFields(NyDbDwgFiler* filer) {
  if (const Korb::ErrorStatus es = NyDbObject::dwgInFields(filer); es != Korb::eOk) return es;
  filer->beginClass(NyDbSun::desc());
  // The locals start from the present values, so a field missing from the record can keep its
  // setting.
  bool on = on_, shadows = shadows_;
  double intensity = intensity_;
  NyCmEntityColor colour = colour_;
  bool daylightSaving = daylightSaving_;
  NyDbDate dateTime = dateTime_;
  NySkyParameters sky = sky_;
  // The reads run in list order, and the earliest failure is returned before a member is assigned.
  for (const Korb::ErrorStatus es :
       {filer->readBool("on", on), Korb::Scene::readNonNegative(*filer, "intensity", intensity),
        Korb::Scene::readColour(*filer, "colour", colour), filer->readBool("castShadows", shadows),
        readDateTime(*filer, dateTime), filer->readBool("daylightSaving", daylightSaving),
        readSky(*filer, sky)}) {
    if (es != Korb::eOk) return es;
  }
  // Nothing can be refused from here on, so the seven members change together. A new field needs a
  // local, a read in the list above and an assignment here.
  on_ = on;
  intensity_ = intensity;
  colour_ = colour;
  shadows_ = shadows;
  dateTime_ = dateTime;
  daylightSaving_ = daylightSaving;
  sky_ = sky;
  return Korb::eOk;
}

Korb::ErrorStatus nyedCopyNyDbSun(const NyDbSun* source, NyDbSun* target) {
  if (source == nullptr || target == nullptr) return Korb::eNullPtr;
  return target->copyFrom(source);
}

Korb::ErrorStatus nyedCopyNyDbSun(const NyDbObjectId& sourceId, const NyDbObjectId& targetId) {
  if (sourceId.isNull() || targetId.isNull()) return Korb::eNullObjectId;
  // Copying a sun onto itself changes nothing, and going on would open one object for reading and
  // writing at the same time.
  if (sourceId == targetId) return Korb::eOk;
  NyDbObjectPointer<NyDbSun> source(sourceId, NyDb::kForRead);
  // The source is opened first, so a bad source id is reported before write access to the target
  // is requested.
  if (source.openStatus() != Korb::eOk) return source.openStatus();
  NyDbObjectPointer<NyDbSun> target(targetId, NyDb::kForWrite);
  if (target.openStatus() != Korb::eOk) return target.openStatus();
  return nyedCopyNyDbSun(source.object(), target.object());
}
