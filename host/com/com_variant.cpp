/*
 * Builds, copies, moves and converts VARIANT values that own their strings and object references.
 * Copies go through VariantCopy and throw on failure; moves take the raw bits and reset the source
 * to empty, so one owner remains. Attach, Detach and ChangeType answer an HRESULT instead of
 * throwing.
 */
#include "hostapi/com/com_variant.h"

#include "hostapi/com/com_error.h"

CComVariant::CComVariant(const VARIANT& source) {
  // VariantCopy clears its destination first, so the fields must hold a valid empty value before
  // it runs.
  VariantInit(this);
  Korb::checkHResult(VariantCopy(this, &source));
}

CComVariant::CComVariant(const CComVariant& source) : CComVariant(static_cast<const VARIANT&>(source)) {}

CComVariant::CComVariant(CComVariant&& source) noexcept : VARIANT(source) {
  // Without this reset both variants would hold the same string or object and it would be released
  // twice.
  VariantInit(&source);
}

CComVariant::CComVariant(bool value) noexcept {
  VariantInit(this);
  vt = VT_BOOL;
  // VARIANT_TRUE is -1, not 1, so the bool cannot be stored as it is.
  boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

CComVariant::CComVariant(BYTE value) noexcept {
  VariantInit(this);
  vt = VT_UI1;
  bVal = value;
}

CComVariant::CComVariant(std::int16_t value) noexcept {
  VariantInit(this);
  vt = VT_I2;
  iVal = value;
}

CComVariant::CComVariant(std::int32_t value) noexcept {
  VariantInit(this);
  vt = VT_I4;
  lVal = value;
}

CComVariant::CComVariant(float value) noexcept {
  VariantInit(this);
  vt = VT_R4;
  fltVal = value;
}

CComVariant::CComVariant(double value) noexcept {
  VariantInit(this);
  vt = VT_R8;
  dblVal = value;
}

namespace {

BSTR allocateOrThrow(std::wstring_view text) {
  BSTR copy = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!copy) _com_issue_error(E_OUTOFMEMORY);
  return copy;
}

}  // namespace

CComVariant::CComVariant(const OLECHAR* text) {
  VariantInit(this);
  // Null text gives a VT_BSTR holding a null string, not an empty variant.
  bstrVal = text ? allocateOrThrow(text) : nullptr;
  vt = VT_BSTR;
}

CComVariant::CComVariant(std::wstring_view text) {
  VariantInit(this);
  bstrVal = allocateOrThrow(text);
  vt = VT_BSTR;
}

CComVariant::CComVariant(IDispatch* object) noexcept {
  VariantInit(this);
  vt = VT_DISPATCH;
  pdispVal = object;
  // The variant holds a reference of its own, which VariantClear gives back; the caller keeps its
  // own.
  if (object) object->AddRef();
}

CComVariant::CComVariant(IUnknown* object) noexcept {
  VariantInit(this);
  vt = VT_UNKNOWN;
  punkVal = object;
  if (object) object->AddRef();
}

CComVariant& CComVariant::operator=(const CComVariant& source) {
  if (this != &source) Korb::checkHResult(VariantCopy(this, &source));
  return *this;
}

CComVariant& CComVariant::operator=(CComVariant&& source) noexcept {
  if (this != &source) {
    VariantClear(this);
    static_cast<VARIANT&>(*this) = source;
    VariantInit(&source);
  }
  return *this;
}

HRESULT CComVariant::Detach(VARIANT* destination) noexcept {
  if (!destination) return E_POINTER;
  // The destination must be an initialised variant, since its old content is released here. If
  // that fails, this object keeps its value.
  const HRESULT hr = VariantClear(destination);
  if (FAILED(hr)) return hr;
  *destination = *this;
  VariantInit(this);
  return S_OK;
}

HRESULT CComVariant::Attach(VARIANT* source) noexcept {
  if (!source) return E_INVALIDARG;
  // Clearing first would destroy the very value being attached.
  if (source == this) return S_OK;
  const HRESULT hr = VariantClear(this);
  if (FAILED(hr)) return hr;
  static_cast<VARIANT&>(*this) = *source;
  VariantInit(source);
  return S_OK;
}

HRESULT CComVariant::ChangeType(VARTYPE target, const VARIANT* source) noexcept {
  // Null source means convert the value in place.
  return VariantChangeType(this, source ? source : this, 0, target);
}
