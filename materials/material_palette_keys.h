#pragma once
// What the material palettes share of their input and saved state: the keys they hand on to their
// widgets, plain F1 for their help, and the DOM node of the state XML they are given.
#include "hostapi/com/com_ptr.h"
#include "hostapi/mfc/message_loop.h"
#include "hostapi/mfc/window_messages.h"
#include "hostapi/msxml/nyut_xml.h"

// Tab, Enter, Escape and the arrows belong to the palette's widget, pressed or released.
bool isForwardedPaletteKey(const MSG& message);
// F1 pressed without Shift, Ctrl or Alt.
bool isPlainF1(const MSG& message);
// The node as a DOM node; null for null or another kind.
CComPtr<IXMLDOMNode> domNodeOf(IUnknown* node);
