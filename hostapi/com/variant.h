#pragma once
// Automation values: a type tag and one value. A VARIANT owns what it holds (a string, an interface
// reference, an array); VariantClear frees it and leaves VT_EMPTY.
#include "hostapi/com/bstr.h"
#include "hostapi/com/safearray.h"
#include "hostapi/com/unknown.h"

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_BOOL = 11,
  VT_VARIANT = 12,  // an element type of arrays only: each element a VARIANT of its own
  VT_UNKNOWN = 13,
  VT_UI1 = 17,
  VT_ARRAY = 0x2000,
};

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
  };
};
using VARIANTARG = VARIANT;

// Flags of VariantChangeType: booleans become "True"/"False" instead of "-1"/"0".
inline constexpr USHORT VARIANT_ALPHABOOL = 0x2;

KORB_API void VariantInit(VARIANTARG* value);
KORB_API HRESULT VariantClear(VARIANTARG* value);
// Replaces `destination` by a deep copy of `source` (strings and arrays duplicated, interfaces
// referenced).
KORB_API HRESULT VariantCopy(VARIANTARG* destination, const VARIANTARG* source);
// Converts between empty, numbers, booleans and text, and between interface kinds. Text is read and
// written in the C locale; reals round to integers half to even; a value out of the target's range is
// DISP_E_OVERFLOW, a value that has no such form DISP_E_TYPEMISMATCH. `destination` may be `source`;
// it is changed only on success.
KORB_API HRESULT VariantChangeType(VARIANTARG* destination, const VARIANTARG* source, USHORT flags,
                                   VARTYPE vt);
