#pragma once
// korb's pointer over the gizmo the current document's gizmo manager shows: lines that move it to a
// pixel (or to where a marker was last drawn), press, drag, release and right-click, sent to the
// gizmo as the host's picking would send them, each printed as a user sees it.
//   @pointer X,Y | @pointer MARKER     moves the pointer; the gizmo hears of the marker under it
//   @pointer press | @pointer release  the button event
//   @pointer drag X,Y                  an input point at that pixel's world point, the button down
//   @pointer right X,Y                 a right click (message 516) to the message filters
#include <string>

#include "hostapi/korb_api.h"

namespace Korb {

// Carries out one line (what follows "@pointer") and prints what it did.
KORB_API void runPointerLine(const std::wstring& line);
// Forgets where the pointer was and what it hovered (a new edit starts clean).
KORB_API void resetPointer();

}  // namespace Korb
