#pragma once
// System variables read and set through result buffers, as LISP and older callers do.
//
// Types: a short value travels as RTSHORT, a long as RTLONG, a real as RTREAL, a text as RTSTR and
// a point as RT3DPOINT; setting converts between the three numeric types as the variable needs.
#include "hostapi/korb_api.h"

struct resbuf;

// Fills the buffer's type and value (not its link): 5100, or -5001 for an unknown variable or a
// null buffer. A text value is a new string made with nyutNewString; the buffer's owner frees it
// (nyutRelRb frees it with a buffer made by nyutNewRb).
KORB_API int nyedGetVar(const wchar_t* name, resbuf* result);
// Sets the variable from the buffer's value as a user would: 5100, or -5001 for an unknown or
// read-only variable, a null buffer or text, or a value type that does not suit the variable.
KORB_API int nyedSetVar(const wchar_t* name, const resbuf* value);
