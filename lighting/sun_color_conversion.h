#pragma once
// Colours between the database's form and the host's colour COM object.
#include "hostapi/db/cm_color.h"
#include "hostapi/ui/color_object.h"

// A book colour when the object names a book and a colour; else by its method (195 index, 194 red,
// green and blue), any other method giving a colour of method 200 (none).
HRESULT ColorFromComColor(INyCmColorObject* object, NyCmColor& color);
// A book colour sets the object's book colour; else method 195 the index, 194 red, green and blue;
// other methods leave the object alone.
HRESULT ComColorFromColor(INyCmColorObject* object, const NyCmColor& color);
