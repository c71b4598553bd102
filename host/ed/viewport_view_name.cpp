/*
 * Answers false for every viewport and leaves the name untouched.
 */
#include "hostapi/ed/viewport_view_name.h"

bool nyedGetViewportViewName(int /*viewportNumber*/, std::wstring& /*name*/) {
  return false;
}
