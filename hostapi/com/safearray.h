#pragma once
// One-dimensional automation arrays of numbers, booleans, strings or interface pointers. Elements are
// zero-initialised; strings and interfaces held by an array are freed or released with it.
#include "hostapi/com/com_types.h"
#include "hostapi/com/hresult.h"
#include "hostapi/korb_api.h"

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];
};

// Null for more than one dimension, an element type other than VT_UI1, VT_I2, VT_I4, VT_R4, VT_R8,
// VT_BOOL, VT_BSTR, VT_DISPATCH, VT_UNKNOWN and VT_VARIANT, or when memory runs out.
KORB_API SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dimensions, SAFEARRAYBOUND* bounds);
KORB_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG count);
// DISP_E_ARRAYISLOCKED while the data is accessed.
KORB_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
KORB_API HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy);
KORB_API UINT SafeArrayGetDim(SAFEARRAY* array);
KORB_API HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt);
KORB_API HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound);
KORB_API HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound);
// Copies an element out: a string is duplicated, an interface gets a reference. DISP_E_BADINDEX outside
// the bounds.
KORB_API HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* indices, void* element);
// Stores a copy: for VT_BSTR `element` is the BSTR itself, for interfaces the interface pointer, for
// the other types a pointer to the value (a VARIANT is copied deeply).
KORB_API HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* indices, void* element);
// Locks the array (it cannot be destroyed meanwhile) and hands out its element buffer.
KORB_API HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
KORB_API HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
