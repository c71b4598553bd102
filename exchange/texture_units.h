#pragma once
// The scale between a material's own units and the units of the working drawing, which texture
// scales in the legacy form are given in.
#include <cstdint>

// Metres per unit of `unitCode` divided by metres per unit of the working database's INSUNITS; 1.0
// when there is no working database, either code is 0, or a code has no length (outside the table or
// a unitless entry), so that scales are never divided by 0.
double unitsRatioToDrawing(std::int32_t unitCode);
