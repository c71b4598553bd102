/*
 * Builds the table of property rows through which a light is shown and edited. A row's reader
 * turns a value of the light into a VARIANT; its writer, where it has one, converts a VARIANT and
 * calls the light's setter, answering eInvalidInput when the conversion fails and the setter's
 * status otherwise. One table, built at the first call of rows(), serves all lights, so isSpot and
 * hasPosition decide object by object what applies. addLightPropertyRows attaches it to
 * NyDbLight's class and removeLightPropertyRows takes it off.
 */
#include "host/scene/light_property_rows.h"

#include <cmath>
#include <numbers>

#include "host/ui/object_property_rows.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/ed/color_palette.h"
#include "hostapi/rx/rx_class.h"
#include "hostapi/scene/light.h"
#include "hostapi/ui/color_object.h"

namespace Korb::Scene {
namespace {

constexpr const wchar_t* kGeneral = L"General";
constexpr const wchar_t* kGeometry = L"Geometry";

// Converts through VariantChangeType, so text such as "25" passes as well as a number. Infinity
// and NaN are refused, and `number` is left alone on failure.
bool numberOf(const VARIANT& value, double& number) {
  CComVariant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_R8)) || !std::isfinite(converted.dblVal))
    return false;
  number = converted.dblVal;
  return true;
}

// A fraction is rounded on the way to VT_I4, so 1.2 arrives as 1; a value beyond the range of a
// long fails.
bool longOf(const VARIANT& value, long& number) {
  CComVariant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_I4))) return false;
  number = converted.lVal;
  return true;
}

// Converts nothing, unlike the number readers: a numeric variant is refused, not turned into text.
// The length comes from the BSTR itself, not from a terminating null.
bool textOf(const VARIANT& value, std::wstring& text) {
  if (value.vt != VT_BSTR || value.bstrVal == nullptr) return false;
  text.assign(value.bstrVal, SysStringLen(value.bstrVal));
  return true;
}

// A true colour, or a palette index taken as its palette colour.
bool colorOf(const VARIANT& value, NyCmEntityColor& colour) {
  CComPtr<INyCmColorObject> object;
  if ((value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) || value.punkVal == nullptr ||
      FAILED(value.punkVal->QueryInterface(&object))) {
    return false;
  }
  long method = 0, index = 0, red = 0, green = 0, blue = 0;
  object->get_ColorMethod(&method);
  if (method == kNyCmColorMethodByIndex) {
    object->get_ColorIndex(&index);
    if (index < 1 || index > 255) return false;
    // Red sits in the lowest byte: 0x204080 gives red 128, green 64 and blue 32.
    const unsigned long rgb = nyedGetRGB(static_cast<int>(index));
    colour.setRGB(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return true;
  }
  // Only the two methods handled here lead to red, green and blue values; with another one the
  // write is refused and the light keeps its colour.
  if (method != kNyCmColorMethodByRGB) return false;
  object->get_Red(&red), object->get_Green(&green), object->get_Blue(&blue);
  colour.setRGB(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                static_cast<std::uint8_t>(blue));
  return true;
}

// The way back from colorOf. The object is set by RGB, so a colour chosen by palette index reads
// back as its red, green and blue. If the object cannot be created, the variant is empty.
CComVariant colorVariant(const NyCmEntityColor& colour) {
  CComPtr<INyCmColorObject> object;
  if (FAILED(object.CoCreateInstance(CLSID_NyCmColorObject))) return {};
  object->SetRGB(colour.red(), colour.green(), colour.blue());
  return CComVariant(static_cast<IDispatch*>(object.get()));
}

// Radians in one degree: the light holds its angles in radians and the rows show degrees, so 45
// typed in a row is stored as about 0.785.
constexpr double kDegree = std::numbers::pi / 180.0;

// The table is the lights' own: every object it is given is a light.
const NyDbLight& lightOf(const NyDbObject& object) {
  // The cast is unchecked. It holds because the table is registered on NyDbLight's class; these
  // rows must not be reused for another class.
  return static_cast<const NyDbLight&>(object);
}
NyDbLight& lightOf(NyDbObject& object) {
  return static_cast<NyDbLight&>(object);
}

bool isSpot(const NyDbObject& object) {
  return lightOf(object).lightType() == NyDbLight::kSpotLight;
}
bool hasPosition(const NyDbObject& object) {
  return lightOf(object).lightType() != NyDbLight::kDistantLight;
}

// With no default label, compilers can warn when a light type is added without a name here; a
// value outside the cases reads as empty text.
const wchar_t* typeName(NyDbLight::LightType type) {
  switch (type) {
    case NyDbLight::kPointLight:
      return L"Point";
    case NyDbLight::kSpotLight:
      return L"Spot";
    case NyDbLight::kDistantLight:
      return L"Distant";
    case NyDbLight::kWebLight:
      return L"Web";
  }
  return L"";
}

// Writers of a point's one coordinate.
template <NyGePoint3d (NyDbLight::*get)() const, Korb::ErrorStatus (NyDbLight::*set)(const NyGePoint3d&),
          double NyGePoint3d::*axis>
Korb::ErrorStatus writeCoordinate(NyDbObject& object, const VARIANT& value) {
  double number = 0;
  if (!numberOf(value, number)) return Korb::eInvalidInput;
  NyDbLight& light = lightOf(object);
  // The whole point is read first so that the other two coordinates survive: writing 5 to the x of
  // (1, 2, 3) sets (5, 2, 3).
  NyGePoint3d point = (light.*get)();
  point.*axis = number;
  return (light.*set)(point);
}
template <NyGePoint3d (NyDbLight::*get)() const, double NyGePoint3d::*axis>
CComVariant readCoordinate(const NyDbObject& object) {
  return CComVariant((lightOf(object).*get)().*axis);
}

template <double NyGePoint3d::*axis>
ObjectPropertyRow positionRow(const wchar_t* name) {
  return {kGeometry,
          name,
          PropertyRowKind::Number,
          {},
          &hasPosition,
          &readCoordinate<&NyDbLight::position, axis>,
          &writeCoordinate<&NyDbLight::position, &NyDbLight::setPosition, axis>,
          nullptr};
}
template <double NyGePoint3d::*axis>
ObjectPropertyRow targetRow(const wchar_t* name) {
  return {kGeometry,
          name,
          PropertyRowKind::Number,
          {},
          &isSpot,
          &readCoordinate<&NyDbLight::targetLocation, axis>,
          &writeCoordinate<&NyDbLight::targetLocation, &NyDbLight::setTargetLocation, axis>,
          nullptr};
}

// The Status and Shadows writers accept exactly these two values, so a change here needs a change
// there.
const std::vector<PropertyRowChoice> kOnOff{{L"On", 1}, {L"Off", 0}};

std::vector<ObjectPropertyRow> makeRows() {
  using K = PropertyRowKind;
  return {
      {kGeneral,
       L"Name",
       K::Text,
       {},
       nullptr,
       [](const NyDbObject& o) {
         const NyDbLight& l = lightOf(o);
         return CComVariant(l.name());
       },
       [](NyDbObject& o, const VARIANT& v) {
         NyDbLight& l = lightOf(o);
         // Only the space character counts as blank: "  " is refused, while " Key" passes and
         // keeps its leading space.
         std::wstring name;
         // A light without a name could not be told apart in the light list.
         if (!textOf(v, name) || name.find_first_not_of(L' ') == std::wstring::npos)
           return Korb::eInvalidInput;
         return l.setName(name.c_str());
       },
       nullptr},
      {kGeneral,
       L"Type",
       K::Text,
       {},
       nullptr,
       [](const NyDbObject& o) {
         const NyDbLight& l = lightOf(o);
         // This row has no writer, so the type can be read through it but not changed.
         return CComVariant(typeName(l.lightType()));
       },
       nullptr,
       nullptr},
      {kGeneral, L"Status", K::Choice, kOnOff, nullptr,
       [](const NyDbObject& o) {
         const NyDbLight& l = lightOf(o);
         // Given as the 1 or 0 of kOnOff; a bool would make a VT_BOOL variant, whose true is -1
         // and matches neither choice.
         return CComVariant(static_cast<std::int32_t>(l.isOn() ? 1 : 0));
       },
       [](NyDbObject& o, const VARIANT& v) {
         NyDbLight& l = lightOf(o);
         long on = 0;
         if (!longOf(v, on) || (on != 0 && on != 1)) return Korb::eInvalidInput;
         return l.setOn(on == 1);
       },
       nullptr},
      {kGeneral, L"Shadows", K::Choice, kOnOff, nullptr,
       [](const NyDbObject& o) {
         const NyDbLight& l = lightOf(o);
         return CComVariant(static_cast<std::int32_t>(l.castShadows() ? 1 : 0));
       },
       [](NyDbObject& o, const VARIANT& v) {
         NyDbLight& l = lightOf(o);
         long on = 0;
         if (!longOf(v, on) || (on != 0 && on != 1)) return Korb::eInvalidInput;
         return l.setCastShadows(on == 1);
       },
       nullptr},
      {kGeneral,
       L"Intensity factor",
       K::Number,
       {},
       nullptr,
       [](const NyDbObject& o) {
         const NyDbLight& l = lightOf(o);
         return CComVariant(l.intensity());
       },
       [](NyDbObject& o, const VARIANT& v) {
         NyDbLight& l = lightOf(o);
         double number = 0;
         // Only finiteness is checked here; any limit on the value is left to setIntensity, whose
         // status is returned.
         return numberOf(v, number) ? l.setIntensity(number) : Korb::eInvalidInput;
       },
       nullptr},
      {kGeneral,
       L"Color",
       K::Color,
       {},
       nullptr,
       [](const NyDbObject& o) {
         const NyDbLight& l = lightOf(o);
         return colorVariant(l.lightColor());
       },
       [](NyDbObject& o, const VARIANT& v) {
         NyDbLight& l = lightOf(o);
         NyCmEntityColor colour;
         return colorOf(v, colour) ? l.setLightColor(colour) : Korb::eInvalidInput;
       },
       nullptr},
      {kGeneral,
       L"Hotspot angle",
       K::Number,
       {},
       &isSpot,
       [](const NyDbObject& o) {
         const NyDbLight& l = lightOf(o);
         return CComVariant(l.hotspotAngle() / kDegree);
       },
       [](NyDbObject& o, const VARIANT& v) {
         NyDbLight& l = lightOf(o);
         double degrees = 0;
         // The light takes both angles in one call, so the falloff is handed back as it stands,
         // still in radians. The two are not compared here; the setter's status tells the outcome.
         return numberOf(v, degrees) ? l.setHotspotAndFalloff(degrees * kDegree, l.falloffAngle())
                                     : Korb::eInvalidInput;
       },
       nullptr},
      {kGeneral,
       L"Falloff angle",
       K::Number,
       {},
       &isSpot,
       [](const NyDbObject& o) {
         const NyDbLight& l = lightOf(o);
         return CComVariant(l.falloffAngle() / kDegree);
       },
       [](NyDbObject& o, const VARIANT& v) {
         NyDbLight& l = lightOf(o);
         double degrees = 0;
         return numberOf(v, degrees) ? l.setHotspotAndFalloff(l.hotspotAngle(), degrees * kDegree)
                                     : Korb::eInvalidInput;
       },
       nullptr},
      {kGeneral,
       L"Glyph display",
       K::Choice,
       {{L"Auto", 0}, {L"On", 1}, {L"Off", 2}},
       nullptr,
       [](const NyDbObject& o) {
         const NyDbLight& l = lightOf(o);
         return CComVariant(static_cast<std::int32_t>(l.glyphDisplay()));
       },
       [](NyDbObject& o, const VARIANT& v) {
         NyDbLight& l = lightOf(o);
         long display = 0;
         // The range is not checked here: 3 goes on to setGlyphDisplay, and its status becomes the
         // answer.
         return longOf(v, display) ? l.setGlyphDisplay(static_cast<int>(display)) : Korb::eInvalidInput;
       },
       nullptr},
      positionRow<&NyGePoint3d::x>(L"Position X"),
      positionRow<&NyGePoint3d::y>(L"Position Y"),
      positionRow<&NyGePoint3d::z>(L"Position Z"),
      targetRow<&NyGePoint3d::x>(L"Target X"),
      targetRow<&NyGePoint3d::y>(L"Target Y"),
      targetRow<&NyGePoint3d::z>(L"Target Z"),
  };
}

}  // namespace

const std::vector<ObjectPropertyRow>& LightPropertyRowsPE::rows() const {
  // The lambda runs once, at the first call, and other threads arriving meanwhile wait for it.
  // Later calls return the same vector.
  static const std::vector<ObjectPropertyRow> rows = [] {
    std::vector<ObjectPropertyRow> all = makeRows();
    for (ObjectPropertyRow& row : photometricLightRows()) all.push_back(std::move(row));
    return all;
  }();
  return rows;
}

void addLightPropertyRows() {
  // Static because the class is given its address, which must stay valid after this function
  // returns, until removeLightPropertyRows.
  static LightPropertyRowsPE extension;
  NyDbLight::desc()->addX(NyObjectPropertyRowsPE::desc(), &extension);
}

void removeLightPropertyRows() {
  NyDbLight::desc()->delX(NyObjectPropertyRowsPE::desc());
}

}  // namespace Korb::Scene
