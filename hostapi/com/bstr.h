#pragma once
// Automation strings: wide text with its byte length stored just before the first character, always
// terminated, allocated and freed only through these functions. A null BSTR is the empty string.
#include "hostapi/com/com_types.h"
#include "hostapi/korb_api.h"

using BSTR = OLECHAR*;

// Null for a null text or when memory runs out.
KORB_API BSTR SysAllocString(const OLECHAR* text);
// `length` characters of `text`; a null text gives a zero-filled string of that length.
KORB_API BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
KORB_API void SysFreeString(BSTR text);
KORB_API UINT SysStringLen(BSTR text);
