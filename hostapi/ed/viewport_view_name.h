#pragma once
// The named view applied to a viewport. The stand-in's drawings have no named views, so no viewport
// has one.
#include <string>

#include "hostapi/korb_api.h"

// True with the view's name when a named view is applied to the viewport.
KORB_API bool nyedGetViewportViewName(int viewportNumber, std::wstring& name);
