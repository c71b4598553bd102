#pragma once
// The colours of the legacy material model as the drawing keeps them. Components from the XML are
// clamped to 0..255, never wrapped.
#include "hostapi/db/gi_material.h"
#include "hostapi/legacymtl/legacy_material.h"

// Red, green and blue of the integer colour, else of the float colour (× 255, truncated), else white;
// the method is 0 when the colour comes from the object, 1 otherwise; the factor 1.
void legacyColorToMaterialColor(NyGiMaterialColor& materialColor, ILegacyColor* integerColour,
                                ILegacyColorF* floatColour);
// The same red, green and blue as a true colour.
void legacyColorToCmColor(NyCmEntityColor& colour, ILegacyColor* integerColour, ILegacyColorF* floatColour);
// The first colour's magnitude over the second's (objects with a colour value each); 0 when either
// is missing or the second is black.
double legacyColorRatio(ILegacyColorValue* first, ILegacyColorValue* second);
// The colour a colour value holds, as a material colour.
NyGiMaterialColor materialColorOf(ILegacyColorValue* value);
// The colour object a VARIANT holds (white when none), as a material colour.
NyGiMaterialColor materialColorOfHeld(const VARIANT& held);
// The first colour's magnitude over the second's; 0 when the second is black.
double materialColorRatio(const NyGiMaterialColor& first, const NyGiMaterialColor& second);
