#include "lighting/background/background_colors.h"

#include "hostapi/db/cm_color.h"
#include "hostapi/ed/color_palette.h"
#include "hostapi/ui/true_color_dialog.h"

namespace {

NyCmEntityColor entityColourOf(const NyCmColor& colour) {
  if (colour.isByACI()) {
    const unsigned long rgb = nyedGetRGB(colour.colorIndex());
    return NyCmEntityColor(std::uint8_t(rgb & 0xFF), std::uint8_t((rgb >> 8) & 0xFF),
                           std::uint8_t((rgb >> 16) & 0xFF));
  }
  return NyCmEntityColor(colour.red(), colour.green(), colour.blue());
}

}  // namespace

bool PickTrueColor(NyCmEntityColor& colour, HWND owner) {
  NyCmColor shown = NyCmColor::fromRGB(colour.red(), colour.green(), colour.blue());
  if (!nyedSetColorDialogTrueColor(shown, owner)) return false;
  colour = entityColourOf(shown);
  return true;
}

COLORREF EntityColorToRgb(const NyCmEntityColor& colour) {
  return COLORREF(colour.red()) | (COLORREF(colour.green()) << 8) | (COLORREF(colour.blue()) << 16);
}
