/*
 * Initialises, clears and copies variants, and keeps the rule that each variant owns its string,
 * array or interface reference. Copying builds a complete duplicate first and then clears the
 * destination through VariantClear, so a failure leaves the destination as it was.
 */
#include "hostapi/com/variant.h"

namespace {

bool isArray(VARTYPE vt) {
  return (vt & VT_ARRAY) != 0;
}

bool isKnownScalar(VARTYPE vt) {
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_BOOL:
    case VT_UNKNOWN:
    case VT_UI1:
      return true;
    default:
      return false;
  }
}

}  // namespace

void VariantInit(VARIANTARG* value) {
  if (!value) return;
  value->vt = VT_EMPTY;
  value->wReserved1 = value->wReserved2 = value->wReserved3 = 0;
  value->dblVal = 0.0;
}

HRESULT VariantClear(VARIANTARG* value) {
  if (!value) return E_INVALIDARG;
  if (isArray(value->vt)) {
    const HRESULT hr = SafeArrayDestroy(value->parray);
    if (FAILED(hr)) return hr;
  } else if (!isKnownScalar(value->vt)) {
    // What an unknown type owns cannot be told, so the variant is left untouched and not reset to
    // empty.
    return DISP_E_BADVARTYPE;
  } else if (value->vt == VT_BSTR) {
    SysFreeString(value->bstrVal);
  } else if ((value->vt == VT_DISPATCH || value->vt == VT_UNKNOWN) && value->punkVal) {
    value->punkVal->Release();
  }
  VariantInit(value);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* destination, const VARIANTARG* source) {
  if (!destination || !source) return E_INVALIDARG;
  if (destination == source) return S_OK;
  // Until a branch below replaces them, the pointers in `copy` still belong to the source; the
  // early returns must therefore not clear it.
  VARIANT copy = *source;
  if (isArray(source->vt)) {
    const HRESULT hr = SafeArrayCopy(source->parray, &copy.parray);
    if (FAILED(hr)) return hr;
  } else if (!isKnownScalar(source->vt)) {
    return DISP_E_BADVARTYPE;
  } else if (source->vt == VT_BSTR && source->bstrVal) {
    copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
    if (!copy.bstrVal) return E_OUTOFMEMORY;
  } else if ((source->vt == VT_DISPATCH || source->vt == VT_UNKNOWN) && source->punkVal) {
    source->punkVal->AddRef();
  }
  const HRESULT hr = VariantClear(destination);
  if (FAILED(hr)) {
    // The destination can refuse, for instance when it holds a locked array; the finished
    // duplicate then has no owner and is released here.
    VariantClear(&copy);
    return hr;
  }
  *destination = copy;
  return S_OK;
}
