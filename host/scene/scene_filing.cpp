/*
 * Converts colours, non-negative numbers and directions between a filer's record and the scene
 * objects, and turns entity colours into the fractions used for display. The readers share one
 * pattern: fetch the value, check it, and assign to the caller's variable last. A bad value is
 * reported through the filer's fail() with its key, so the caller just passes the status on.
 */
#include "host/scene/scene_filing.h"

#include "hostapi/ed/color_palette.h"

namespace Korb::Scene {

// A true colour as [red, green, blue]; a colour by index as {"index": n}, which drawings saved before
// colours by index never hold, so they read as they always did.
void writeColour(NyDbDwgFiler& filer, const char* key, const NyCmEntityColor& colour) {
  if (colour.isByACI()) {
    filer.writeJson(key, NyDbJson{{"index", colour.colorIndex()}});
    return;
  }
  filer.writeJson(key, NyDbJson::array({colour.red(), colour.green(), colour.blue()}));
}

Korb::ErrorStatus readColour(NyDbDwgFiler& filer, const char* key, NyCmEntityColor& colour) {
  if (!filer.hasKey(key)) return Korb::eOk;
  NyDbJson value;
  if (const Korb::ErrorStatus es = filer.readJson(key, value); es != Korb::eOk) return es;
  // The integer test comes first, so 1.5 or a string is refused before a number is taken from it.
  const auto isByte = [](const NyDbJson& v) {
    return v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 255;
  };
  if (value.is_object()) {
    const auto index = value.find("index");
    // The object must hold the index and nothing else. 0 is a byte but no valid index here, so it
    // is refused apart; 256 already fails the byte test.
    if (value.size() != 1 || index == value.end() || !isByte(*index) || index->get<int>() == 0) {
      return filer.fail(key, L"a colour index from 1 to 255 was expected");
    }
    colour = NyCmEntityColor::fromIndex(index->get<std::int16_t>());
    return Korb::eOk;
  }
  if (!value.is_array() || value.size() != 3 || !isByte(value[0]) || !isByte(value[1]) || !isByte(value[2])) {
    return filer.fail(key, L"red, green and blue from 0 to 255 were expected");
  }
  colour.setRGB(value[0].get<std::uint8_t>(), value[1].get<std::uint8_t>(), value[2].get<std::uint8_t>());
  return Korb::eOk;
}

Korb::ErrorStatus readNonNegative(NyDbDwgFiler& filer, const char* key, double& value) {
  // Reading into a local keeps a refused number, such as -1, out of the caller's variable.
  double read = value;
  if (const Korb::ErrorStatus es = filer.readDouble(key, read); es != Korb::eOk) return es;
  if (!isNonNegative(read)) return filer.fail(key, L"a number of 0 or more was expected");
  value = read;
  return Korb::eOk;
}

Korb::ErrorStatus readDirection(NyDbDwgFiler& filer, const char* key, NyGeVector3d& value) {
  NyGeVector3d read = value;
  if (const Korb::ErrorStatus es = filer.readVector3d(key, read); es != Korb::eOk) return es;
  if (!isDirection(read)) return filer.fail(key, L"a direction (a vector of some length) was expected");
  value = read;
  return Korb::eOk;
}

NyGsColour gsColourOf(const NyCmEntityColor& colour) {
  if (colour.isByACI()) {
    const unsigned long rgb = nyedGetRGB(colour.colorIndex());
    // The palette packs red in the lowest byte and blue in the third: 0x0000FF is full red and
    // gives 1, 0, 0.
    return {(rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0};
  }
  return {colour.red() / 255.0, colour.green() / 255.0, colour.blue() / 255.0};
}

bool isDirection(const NyGeVector3d& v) {
  const double length = v.length();
  // A NaN or infinite component makes the length non-finite too, so this one test covers the three
  // components.
  return std::isfinite(length) && length > 0;
}

}  // namespace Korb::Scene
