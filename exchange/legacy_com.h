#pragma once
// Calls into the legacy material model as the exchange makes them: every HRESULT tested, a failure
// raised as the COM error exception with the interface called, a required object that is missing
// raised as E_POINTER.
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/legacymtl/legacy_material.h"

namespace Exchange {

// Every object of the model is made in process, by any server kind the host has.
inline constexpr DWORD kLegacyClassContext = 23;

// Raises the failure of a call on an object of interface I; a success comes back.
template <class I>
HRESULT check(I* object, HRESULT hr) {
  if (FAILED(hr)) _com_issue_errorex(hr, object, I::iid);
  return hr;
}

// The object a getter of `owner` hands out, which must exist.
template <class Owner, class Out, class Declaring>
CComPtr<Out> required(Owner* owner, HRESULT (Declaring::*getter)(Out**)) {
  if (!owner) _com_issue_error(E_POINTER);
  CComPtr<Out> out;
  check(owner, (owner->*getter)(&out));
  if (!out) _com_issue_errorex(E_POINTER, owner, Owner::iid);
  return out;
}

// The object a getter hands out, or null when there is none.
template <class Owner, class Out, class Declaring>
CComPtr<Out> optional(Owner* owner, HRESULT (Declaring::*getter)(Out**)) {
  CComPtr<Out> out;
  check(owner, (owner->*getter)(&out));
  return out;
}

// A new object of kind I; the failed creation's HRESULT otherwise.
template <class I>
HRESULT create(CComPtr<I>& object) {
  return object.CoCreateInstance(I::clsid, nullptr, kLegacyClassContext);
}

// An object handed to another: a VARIANT of type VT_DISPATCH holding it.
inline CComVariant dispatchOf(IDispatch* object) {
  return CComVariant(object);
}

// The kind test: the object as I, or null when it is not of that kind (E_NOINTERFACE is no error).
template <class I>
CComPtr<I> kindOf(IUnknown* object) {
  CComPtr<I> kind;
  if (!object) return kind;
  const HRESULT hr = object->QueryInterface(I::iid, reinterpret_cast<void**>(&kind));
  if (hr == E_NOINTERFACE) return CComPtr<I>();
  if (FAILED(hr)) _com_issue_errorex(hr, object, I::iid);
  return kind;
}

// The object a VARIANT holds, as I (null for no object or another kind).
template <class I>
CComPtr<I> kindOf(const VARIANT& value) {
  if (value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) return CComPtr<I>();
  return kindOf<I>(value.punkVal);
}

}  // namespace Exchange
