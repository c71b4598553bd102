/*
 * Turns legacy colour objects into the host's colour types and compares their brightness. Both
 * conversions go through rgbOf, so clamping and the choice between integer and float colour are
 * the same for each. The helpers that start from a VARIANT or a colour value unwrap it first and
 * end in the same path.
 */
#include "exchange/legacy_colors.h"

#include <algorithm>
#include <cmath>

#include "exchange/legacy_com.h"

using namespace Exchange;

namespace {

// The defaults are the answer when neither kind of colour object is given: white, not taken from
// the object.
struct Rgb {
  int red = 255, green = 255, blue = 255;
  bool byObject = false;
};

// The limit is applied before the cast, so 300 becomes 255 and -5 becomes 0; a plain cast of such
// values would not be defined.
std::uint8_t clamped(double component) {
  if (!(component > 0)) return 0;  // also for a value that is no number
  return static_cast<std::uint8_t>(std::min(component, 255.0));
}

// The integer colour wins when both are given, and the float one is then not read.
Rgb rgbOf(ILegacyColor* integerColour, ILegacyColorF* floatColour) {
  Rgb rgb;
  VARIANT_BOOL byObject = VARIANT_FALSE;
  if (integerColour) {
    LONG r = 0, g = 0, b = 0;
    check(integerColour, integerColour->get_Red(&r));
    check(integerColour, integerColour->get_Green(&g));
    check(integerColour, integerColour->get_Blue(&b));
    rgb = {clamped(r), clamped(g), clamped(b)};
    check(integerColour, integerColour->get_ByObject(&byObject));
  } else if (floatColour) {
    // For example, 0.5 gives 127.5 and so 127, while 1.2 gives 306 and is held at 255.
    FLOAT r = 0, g = 0, b = 0;
    check(floatColour, floatColour->get_Red(&r));
    check(floatColour, floatColour->get_Green(&g));
    check(floatColour, floatColour->get_Blue(&b));
    // Truncated toward zero, then kept within a byte.
    rgb = {clamped(std::trunc(r * 255.0)), clamped(std::trunc(g * 255.0)), clamped(std::trunc(b * 255.0))};
    check(floatColour, floatColour->get_ByObject(&byObject));
  }
  // Set last, because the brace assignments above replace the whole struct and put byObject back
  // to false.
  rgb.byObject = byObject != VARIANT_FALSE;
  return rgb;
}

}  // namespace

void legacyColorToMaterialColor(NyGiMaterialColor& materialColor, ILegacyColor* integerColour,
                                ILegacyColorF* floatColour) {
  const Rgb rgb = rgbOf(integerColour, floatColour);
  // The components are stored even when the method is inherit.
  materialColor = NyGiMaterialColor(
      NyCmEntityColor(static_cast<std::uint8_t>(rgb.red), static_cast<std::uint8_t>(rgb.green),
                      static_cast<std::uint8_t>(rgb.blue)),
      rgb.byObject ? NyGiMaterialColor::kInherit : NyGiMaterialColor::kOverride, 1.0);
}

void legacyColorToCmColor(NyCmEntityColor& colour, ILegacyColor* integerColour, ILegacyColorF* floatColour) {
  const Rgb rgb = rgbOf(integerColour, floatColour);
  colour.setRGB(static_cast<std::uint8_t>(rgb.red), static_cast<std::uint8_t>(rgb.green),
                static_cast<std::uint8_t>(rgb.blue));
}

NyGiMaterialColor materialColorOfHeld(const VARIANT& held) {
  NyGiMaterialColor colour;
  // At most one kind test usually succeeds; if both fail, two nulls reach the conversion and the
  // result is white.
  legacyColorToMaterialColor(colour, kindOf<ILegacyColor>(held), kindOf<ILegacyColorF>(held));
  return colour;
}

NyGiMaterialColor materialColorOf(ILegacyColorValue* value) {
  CComVariant held;
  check(value, value->get_Color(&held));
  return materialColorOfHeld(held);
}

// Magnitude is the length of the RGB vector: (30, 40, 0) has 50, and over (0, 0, 100) that gives
// 0.5.
double materialColorRatio(const NyGiMaterialColor& first, const NyGiMaterialColor& second) {
  const auto magnitude = [](const NyGiMaterialColor& c) {
    const double r = c.color().red(), g = c.color().green(), b = c.color().blue();
    return std::sqrt(r * r + g * g + b * b);
  };
  const double a = magnitude(first);
  const double b = magnitude(second);
  // Components are whole numbers, so any colour but black has a magnitude of at least 1 and the
  // small limit only catches black.
  return b > 1e-7 ? a / b : 0;
}

double legacyColorRatio(ILegacyColorValue* first, ILegacyColorValue* second) {
  // Tested here because materialColorOf calls straight through its pointer.
  if (!first || !second) return 0;
  return materialColorRatio(materialColorOf(first), materialColorOf(second));
}
