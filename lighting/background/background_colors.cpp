#include "lighting/background/background_colors.h"

#include "hostapi/db/cm_color.h"
#include "hostapi/ed/color_palette.h"
#include "hostapi/ui/true_color_dialog.h"

namespace {

// The colour the dialog opens on: a colour by index as that index, any other by its components.
NyCmColor shownColourOf(const NyCmEntityColor& colour) {
  if (colour.isByACI()) return NyCmColor::fromIndex(colour.colorIndex());
  return NyCmColor::fromRGB(colour.red(), colour.green(), colour.blue());
}

}  // namespace

bool PickTrueColor(NyCmEntityColor& colour, HWND owner) {
  NyCmColor shown = shownColourOf(colour);
  // No meta colours, all three tabs.
  if (!nyedSetColorDialogTrueColorEx(shown, false, NyCmColor(), 7, nullptr, nullptr, owner)) return false;
  const NyCmEntityColor chosen = shown.entityColor();
  if (!chosen.isByColor() && !chosen.isByACI()) return false;  // a background takes no other kind
  colour = chosen;
  return true;
}

COLORREF EntityColorToRgb(const NyCmEntityColor& colour) {
  if (colour.isByACI()) return COLORREF(nyedGetRGB(colour.colorIndex()));
  return COLORREF(colour.red()) | (COLORREF(colour.green()) << 8) | (COLORREF(colour.blue()) << 16);
}
