/*
 * Gives view-like objects one way to take ownership of a sun, and to keep and store their previous
 * backgrounds and tone settings. The functions hold no state: callers pass their own members in by
 * reference. The readers build a local result and assign it only when the whole value is good, so
 * a failed read leaves the caller's member as it was.
 */
#include "host/db/view_parts.h"

#include "host/db/object_access.h"
#include "host/testkit/failures.h"
#include "hostapi/db/object.h"

namespace Korb::Db {

Korb::ErrorStatus takeSun(NyDbObject& view, NyDbObjectId& slot, NyDbObjectId& sunId, NyDbObject* sun,
                          bool eraseOldSun) {
  // Cleared first, so a refused call hands back a null id.
  sunId = NyDbObjectId();
  if (!view.isWriteEnabled()) return Korb::eNotOpenForWrite;
  if (!view.isDatabaseResident()) return Korb::eNoDatabase;
  if (sun == nullptr) return Korb::eNullPtr;
  // A sun that is already resident must belong to the view's own database; a new one passes here
  // and is added below.
  if (sun->isDatabaseResident() && sun->database() != view.database()) return Korb::eInvalidObjectId;
  // Comes after the checks and before the first change, so a failure here leaves the view and its
  // slot as they were.
  if (Korb::Testkit::shouldFail(L"setSun")) return Korb::eInvalidInput;
  view.assertWriteEnabled();
  // Setting the current sun again must not erase it, hence the old != sun test. Without
  // eraseOldSun the former sun stays in the database and only the slot moves on.
  if (NyDbObject* old = NyDbObjectAccess::findLive(slot); old != nullptr && old != sun && eraseOldSun) {
    NyDbObjectAccess::setErased(old, true);
  }
  sunId = sun->isDatabaseResident() ? sun->objectId()
                                    : NyDbObjectAccess::add(view.database(), sun, view.objectId());
  // A resident sun skips add, so its owner has to be set here.
  NyDbObjectAccess::setOwner(sun, view.objectId());
  slot = sunId;
  return Korb::eOk;
}

NyDbObjectId previousBackgroundOf(const PreviousBackgrounds& backgrounds, int drawableType) {
  const auto found = backgrounds.find(drawableType);
  return found != backgrounds.end() ? found->second : NyDbObjectId();
}

void setPreviousBackgroundOf(PreviousBackgrounds& backgrounds, const NyDbObjectId& id, int drawableType) {
  if (id.isNull()) {
    backgrounds.erase(drawableType);
  } else {
    backgrounds[drawableType] = id;
  }
}

void writePreviousBackgrounds(NyDbDwgFiler& filer, const PreviousBackgrounds& backgrounds) {
  if (backgrounds.empty()) return;
  NyDbJson list = NyDbJson::array();
  for (const auto& [type, id] : backgrounds) list.push_back(NyDbJson::array({type, filer.idValue(id)}));
  filer.writeJson("previousBackgrounds", std::move(list));
}

Korb::ErrorStatus readPreviousBackgrounds(NyDbDwgFiler& filer, PreviousBackgrounds& backgrounds) {
  NyDbJson list;
  if (const Korb::ErrorStatus es = filer.readJson("previousBackgrounds", list); es != Korb::eOk) return es;
  // Nothing was read, which is no error: the map keeps what it holds.
  if (list.is_null()) return Korb::eOk;
  if (!list.is_array()) return filer.fail("previousBackgrounds", L"a list of [type, handle] was expected");
  PreviousBackgrounds read;
  for (const NyDbJson& entry : list) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number_integer()) {
      return filer.fail("previousBackgrounds", L"a list of [type, handle] was expected");
    }
    NyDbObjectId id;
    if (const Korb::ErrorStatus es = filer.idFromValue(entry[1], id, "previousBackgrounds"); es != Korb::eOk)
      return es;
    // Goes through the setter, so a null id stores no entry and a repeated type keeps its last id:
    // [[1, a], [1, b]] ends as 1 to b.
    setPreviousBackgroundOf(read, id, entry[0].get<int>());
  }
  backgrounds = std::move(read);
  return Korb::eOk;
}

void writeToneParameters(NyDbDwgFiler& filer, const NyGiPhotographicExposureParameters& tone) {
  // Both values are left out together; if one differs from its default, both are written.
  if (tone == NyGiPhotographicExposureParameters()) return;
  filer.writeDouble("brightness", tone.brightness());
  filer.writeDouble("whitePoint", tone.whitePoint());
}

Korb::ErrorStatus readToneParameters(NyDbDwgFiler& filer, NyGiPhotographicExposureParameters& tone) {
  NyGiPhotographicExposureParameters read;
  // Starting from the defaults gives a missing field its default, not the value tone had before.
  double brightness = read.brightness(), whitePoint = read.whitePoint();
  if (const Korb::ErrorStatus es = filer.readDouble("brightness", brightness); es != Korb::eOk) return es;
  if (const Korb::ErrorStatus es = filer.readDouble("whitePoint", whitePoint); es != Korb::eOk) return es;
  // The setter does the range check, and its refusal is reported under the field's name.
  if (read.setBrightness(brightness) != Korb::eOk) return filer.fail("brightness", L"is not from 0 to 200");
  if (read.setWhitePoint(whitePoint) != Korb::eOk)
    return filer.fail("whitePoint", L"is not from 1000 to 40000 kelvin");
  tone = read;
  return Korb::eOk;
}

}  // namespace Korb::Db
