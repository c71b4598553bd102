/*
 * Builds three light records and writes them into a drawing's legacy light store.
 * LegacyLightFields gathers keyword and value pairs, tagging each value with a result type code,
 * and its setters return the builder so that one expression can describe a whole light.
 * addLegacyLights opens one store on the database and hands it each finished field set under the
 * light's name. The builders there are temporaries, so the reference from fields() holds only
 * until the write that receives it ends.
 */
#pragma once
// The lights of the legacy-lights example, kept as the legacy render module keeps them: a warm lamp
// that weakens with distance, a spot on the blue sphere and a low evening light from the south-west.
#include "host/legacyrender/legacy_light_store.h"
#include "hostapi/ed/result_codes.h"

namespace Korb::Examples {

class LegacyLightFields {
 public:
  explicit LegacyLightFields(const wchar_t* type) { text(L"TYPE", type); }
  LegacyLightFields& text(const wchar_t* keyword, const wchar_t* value) {
    fields_.set(keyword, {static_cast<short>(RTSTR), std::wstring(value)});
    return *this;
  }
  // The type code is a parameter because angles are doubles too: the spot's HOTSPOT and FALLOFF
  // pass RTANG, while plain numbers keep RTREAL.
  LegacyLightFields& real(const wchar_t* keyword, double value, int type = RTREAL) {
    fields_.set(keyword, {static_cast<short>(type), value});
    return *this;
  }
  // Colours travel this way as well, with red, green and blue in x, y and z, as in {1, 0.9, 0.75}
  // for the lamp.
  LegacyLightFields& point(const wchar_t* keyword, NyGePoint3d value) {
    fields_.set(keyword, {static_cast<short>(RT3DPOINT), value});
    return *this;
  }
  LegacyLightFields& whole(const wchar_t* keyword, short value) {
    fields_.set(keyword, {static_cast<short>(RTSHORT), value});
    return *this;
  }
  const LegacyRender::StoredFields& fields() const { return fields_; }

 private:
  LegacyRender::StoredFields fields_;
};

// Also registers "QEL_RENDER", as the legacy module does with a drawing's first light.
inline void addLegacyLights(NyDbDatabase& database) {
  LegacyRender::LightStore store(database);
  store.write(L"LAMP", LegacyLightFields(L"POINT")
                           .real(L"INTENSITY", 7)
                           .point(L"POSITION", {-4, -8, 6})
                           .point(L"TARGET", {-4, -8, 0})
                           .point(L"COLOR", {1, 0.9, 0.75})
                           .whole(L"MAPSIZE", 512)
                           .real(L"SOFTNESS", 3)
                           .text(L"SHADOWS", L"ON")
                           .whole(L"ATTENUATION", 1)
                           .fields());
  store.write(L"SPOT", LegacyLightFields(L"SPOT")
                           .real(L"INTENSITY", 90)
                           .point(L"POSITION", {7, -7, 8})
                           .point(L"TARGET", {2, -1, 1})
                           .point(L"COLOR", {0.85, 0.9, 1})
                           .whole(L"MAPSIZE", 0)
                           .real(L"HOTSPOT", 30, RTANG)
                           .real(L"FALLOFF", 45, RTANG)
                           .real(L"SOFTNESS", 1)
                           .text(L"SHADOWS", L"ON")
                           .whole(L"ATTENUATION", 2)
                           .fields());
  // From POSITION to TARGET the light covers 20 units across the ground (sides 12 and 16) and
  // drops 10, so it stands about 27 degrees above the horizon.
  store.write(L"DUSK", LegacyLightFields(L"DISTANT")
                           .real(L"INTENSITY", 0.45)
                           .point(L"POSITION", {-12, -16, 10})
                           .point(L"TARGET", {0, 0, 0})
                           .point(L"COLOR", {1, 0.8, 0.6})
                           .whole(L"MAPSIZE", 256)
                           .real(L"SOFTNESS", 2)
                           .text(L"SHADOWS", L"ON")
                           .whole(L"MONTH", 9)
                           .whole(L"DAY", 21)
                           .whole(L"HOUR", 18)
                           .whole(L"MINUTE", 30)
                           .text(L"DAYLIGHT", L"ON")
                           .real(L"LATITUDE", 41.9)
                           .real(L"LONGITUDE", 12.5)
                           .whole(L"TIMEZONE", 1)
                           .fields());
}

}  // namespace Korb::Examples
