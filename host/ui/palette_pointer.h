#pragma once
// What a user does with the pointer and keys at a palette's list, as korb's "@palette" lines give it:
//   @palette NAME click ROW [ctrl] [shift] | dblclick ROW | rclick ROW | hover ROW [COLUMN] | key KEY
//   | header COLUMN | menu | show
// NAME is the palette set's title; ROW a cell's text, "#n" or "none"; COLUMN a heading or "#n".
// Each line prints what the user then sees: the list and the pick-first set; a hover prints the tip
// that shows over the cell (the one showing ROW's text, unless COLUMN is named).
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

// False with the reason when the line names no shown palette set, row or action.
KORB_API bool actOnPalette(const std::wstring& line, std::wstring& why);

}  // namespace Korb
