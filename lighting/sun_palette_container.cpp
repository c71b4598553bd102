/*
 * Answers the questions of the sun properties from the host's current state: the working database,
 * the active viewport's sun and background, and system variables. Nothing is kept between calls,
 * so a change of drawing, viewport or projection shows at the next question. The two sky status
 * conversions mirror each other and must change together.
 */
#include "lighting/sun_palette_container.h"

#include <new>

#include "core/host_helpers.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/ed/document.h"
#include "lighting/background/scene_db_functions.h"
#include "lighting/viewport_monitor.h"

namespace {

constexpr int kNoActiveSun = 15;  // no monitor, or no sun it could find or make
constexpr int kNoSunMade = 337;

}  // namespace

bool SunPaletteContainer::isPhotometric() {
  const int units = getIntSysVar(L"LIGHTINGUNITS");
  return units == 1 || units == 2;
}

NyDbDatabase* SunPaletteContainer::database() {
  return nydbHostApplicationServices()->workingDatabase();
}

// Asks for the sun with creation allowed. Success with an invalid id counts as no sun, so status 0
// with a null id gives 15, while an unrelated error passes through unchanged.
int SunPaletteContainer::sunId(NyDbObjectId& id) {
  if (NyViewportMonitor::instance() == nullptr) return kNoActiveSun;
  const int status = NyViewportMonitor::getActiveSun(id, true);
  if (status == 0 && id.isValid()) return 0;
  return status == 0 || status == Korb::eInvalidObjectId ? kNoActiveSun : status;
}

int SunPaletteContainer::openSun(NyDbObjectPointer<NyDbSun>& sun) {
  NyApDocument* active = nyDocManagerPtr()->mdiActiveDocument();
  if (active == nullptr || active->database() != database()) return Korb::eNoDatabase;
  NyDbObjectId id;
  const int status = NyViewportMonitor::getActiveSun(id, false);
  if (status != 0 && status != Korb::eInvalidObjectId) return status;
  if (status == 0 && sun.open(id, NyDb::kForRead) == 0) return 0;
  // A viewport without a sun shows one that is switched off and belongs to no drawing.
  auto* shown = new (std::nothrow) NyDbSun();
  if (shown == nullptr) return kNoSunMade;
  shown->setOn(false);
  sun = NyDbObjectPointer<NyDbSun>(shown);
  return 0;
}

bool SunPaletteContainer::backgroundType(unsigned& type) {
  // A viewport without a background keeps the type the caller started from.
  return GetViewportBackgroundType(type) == 1;
}

void SunPaletteContainer::setBackgroundType(unsigned type) {
  SetViewportBackgroundType(type);
}

unsigned SunPaletteContainer::skyStatusCount() {
  return getIntSysVar(L"PERSPECTIVE") != 0 ? 3 : 1;
}

bool SunPaletteContainer::isSkyStatusReadOnly() {
  return getIntSysVar(L"PERSPECTIVE") == 0;
}

// In perspective, type 11 gives 2 with illumination and 1 without; everything else gives 0, the
// one status left when skyStatusCount is 1.
unsigned SunPaletteContainer::skyStatusIndexFromType(int type, bool illumination) {
  if (getIntSysVar(L"PERSPECTIVE") != 0 && type == static_cast<int>(kSkyBackgroundType))
    return illumination ? 2 : 1;
  return 0;
}

// Index 0 leaves illumination as the caller had it, and an index outside 0 to 2 leaves both values
// alone.
void SunPaletteContainer::typeFromSkyStatusIndex(int index, unsigned& type, bool& illumination) {
  switch (index) {
    case 0:
      type = 0;
      break;
    case 1:
      type = kSkyBackgroundType;
      illumination = false;
      break;
    case 2:
      type = kSkyBackgroundType;
      illumination = true;
      break;
    default:
      break;
  }
}
