#pragma once
// The window of the host's drawing view (a child of the frame), where the user points at the drawing
// and whose keys the host handles: Delete erases the pick-first set.
#include "hostapi/korb_api.h"
#include "hostapi/win/types.h"

// Null before the host has a frame.
KORB_API HWND nyedGetDrawingViewWindow();
