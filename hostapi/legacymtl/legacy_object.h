#pragma once
// The generic face of every object of the legacy material model: typed properties by name, a reset to
// a fresh object, and the collection operations. The typed interfaces are views of it.
#include "hostapi/com/com_error.h"
#include "hostapi/com/variant.h"

struct ILegacyObject : IDispatch {
  static constexpr IID iid{0x7A3E5C00, 0x4C47, 0x4D54, {0x8A, 0x11, 0x4B, 0x4F, 0x52, 0x42, 0x00, 0x00}};

  // Gives the object its fresh values and fresh built-in sub-objects again.
  virtual HRESULT Initialize() = 0;
  // The property's value in its own type: VT_I4, VT_I2, VT_R4, VT_BOOL, VT_BSTR, VT_ARRAY | VT_UI1, or
  // VT_DISPATCH for an object (VT_EMPTY when it holds none). DISP_E_MEMBERNOTFOUND for a name the
  // object does not have.
  virtual HRESULT GetProperty(LPCOLESTR name, VARIANT* value) = 0;
  // DISP_E_TYPEMISMATCH for a value of another type or an object that is not of the model (or, for a
  // replaceable built-in sub-object, not of its kind); E_ACCESSDENIED for a fixed built-in sub-object;
  // E_INVALIDARG for an object that holds this one. A property that holds an object of any kind
  // takes a null object as none.
  virtual HRESULT PutProperty(LPCOLESTR name, const VARIANT* value) = 0;
  // Makes the optional sub-object of the property anew.
  virtual HRESULT CreateProperty(LPCOLESTR name) = 0;
  // Collections; E_NOTIMPL on an object that is none. Items are counted from 0.
  virtual HRESULT get_Count(LONG* count) = 0;
  virtual HRESULT get_Item(LONG index, VARIANT* item) = 0;
  virtual HRESULT Add(VARIANT item) = 0;

 protected:
  ~ILegacyObject() = default;
};

// The typed accessors over the generic ones.
namespace LegacyProperty {

inline HRESULT getVariant(ILegacyObject* object, LPCOLESTR name, VARIANT* value) {
  if (!value) return E_POINTER;
  return object->GetProperty(name, value);
}

template <class T, VARTYPE Vt, class Field>
HRESULT getScalar(ILegacyObject* object, LPCOLESTR name, T* value, Field field) {
  if (!value) return E_POINTER;
  VARIANT held;
  VariantInit(&held);
  const HRESULT hr = object->GetProperty(name, &held);
  if (FAILED(hr)) return hr;
  if (held.vt != Vt) {
    VariantClear(&held);
    return DISP_E_TYPEMISMATCH;
  }
  *value = held.*field;
  return S_OK;
}

template <VARTYPE Vt, class T, class Field>
HRESULT putScalar(ILegacyObject* object, LPCOLESTR name, T value, Field field) {
  VARIANT held;
  VariantInit(&held);
  held.vt = Vt;
  held.*field = value;
  return object->PutProperty(name, &held);
}

inline HRESULT getInt(ILegacyObject* o, LPCOLESTR n, LONG* v) {
  return getScalar<LONG, VT_I4>(o, n, v, &VARIANT::lVal);
}
inline HRESULT putInt(ILegacyObject* o, LPCOLESTR n, LONG v) {
  return putScalar<VT_I4>(o, n, v, &VARIANT::lVal);
}
inline HRESULT getShort(ILegacyObject* o, LPCOLESTR n, SHORT* v) {
  return getScalar<SHORT, VT_I2>(o, n, v, &VARIANT::iVal);
}
inline HRESULT putShort(ILegacyObject* o, LPCOLESTR n, SHORT v) {
  return putScalar<VT_I2>(o, n, v, &VARIANT::iVal);
}
inline HRESULT getFloat(ILegacyObject* o, LPCOLESTR n, FLOAT* v) {
  return getScalar<FLOAT, VT_R4>(o, n, v, &VARIANT::fltVal);
}
inline HRESULT putFloat(ILegacyObject* o, LPCOLESTR n, FLOAT v) {
  return putScalar<VT_R4>(o, n, v, &VARIANT::fltVal);
}
inline HRESULT getBool(ILegacyObject* o, LPCOLESTR n, VARIANT_BOOL* v) {
  return getScalar<VARIANT_BOOL, VT_BOOL>(o, n, v, &VARIANT::boolVal);
}
inline HRESULT putBool(ILegacyObject* o, LPCOLESTR n, VARIANT_BOOL v) {
  return putScalar<VT_BOOL>(o, n, v, &VARIANT::boolVal);
}
// The caller frees the text (a null text is the empty one).
inline HRESULT getText(ILegacyObject* o, LPCOLESTR n, BSTR* v) {
  if (v) *v = nullptr;
  return getScalar<BSTR, VT_BSTR>(o, n, v, &VARIANT::bstrVal);
}
// The object keeps a copy of the text.
inline HRESULT putText(ILegacyObject* o, LPCOLESTR n, BSTR v) {
  return putScalar<VT_BSTR>(o, n, v, &VARIANT::bstrVal);
}
// A copy of the byte array (null when the object holds none); the caller destroys it.
inline HRESULT getBytes(ILegacyObject* o, LPCOLESTR n, SAFEARRAY** v) {
  if (!v) return E_POINTER;
  *v = nullptr;
  VARIANT held;
  VariantInit(&held);
  const HRESULT hr = o->GetProperty(n, &held);
  if (FAILED(hr)) return hr;
  if (held.vt == VT_EMPTY) return S_OK;
  if (held.vt != (VT_ARRAY | VT_UI1)) {
    VariantClear(&held);
    return DISP_E_TYPEMISMATCH;
  }
  *v = held.parray;
  return S_OK;
}
// The object keeps a copy of the array.
inline HRESULT putBytes(ILegacyObject* o, LPCOLESTR n, SAFEARRAY* v) {
  return putScalar<VT_ARRAY | VT_UI1>(o, n, v, &VARIANT::parray);
}
// The sub-object as the interface asked for; S_OK with null when the object holds none.
template <class I>
HRESULT getObject(ILegacyObject* o, LPCOLESTR n, I** v) {
  if (!v) return E_POINTER;
  *v = nullptr;
  VARIANT held;
  VariantInit(&held);
  const HRESULT hr = o->GetProperty(n, &held);
  if (FAILED(hr)) return hr;
  if (held.vt == VT_EMPTY) return S_OK;
  const HRESULT query = held.vt == VT_DISPATCH && held.pdispVal
                            ? held.pdispVal->QueryInterface(I::iid, reinterpret_cast<void**>(v))
                            : DISP_E_TYPEMISMATCH;
  VariantClear(&held);
  return query;
}

// Hands the object over as a VARIANT holding it (VT_DISPATCH; null puts no object).
inline HRESULT putObject(ILegacyObject* o, LPCOLESTR n, IDispatch* v) {
  VARIANT held;
  VariantInit(&held);
  held.vt = VT_DISPATCH;
  held.pdispVal = v;
  return o->PutProperty(n, &held);
}

}  // namespace LegacyProperty

// Accessor pairs of the typed interfaces.
#define LEGACY_PROPERTY(Kind, Type, Name)                     \
  HRESULT get_##Name(Type* value) {                           \
    return LegacyProperty::get##Kind(this, L## #Name, value); \
  }                                                           \
  HRESULT put_##Name(Type value) {                            \
    return LegacyProperty::put##Kind(this, L## #Name, value); \
  }
#define LEGACY_INT(Name) LEGACY_PROPERTY(Int, LONG, Name)
#define LEGACY_SHORT(Name) LEGACY_PROPERTY(Short, SHORT, Name)
#define LEGACY_FLOAT(Name) LEGACY_PROPERTY(Float, FLOAT, Name)
#define LEGACY_BOOL(Name) LEGACY_PROPERTY(Bool, VARIANT_BOOL, Name)
#define LEGACY_TEXT(Name) LEGACY_PROPERTY(Text, BSTR, Name)
#define LEGACY_BYTES(Name) LEGACY_PROPERTY(Bytes, SAFEARRAY*, Name)
// A built-in or optional sub-object of a fixed interface.
#define LEGACY_OBJECT(Interface, Name)                        \
  HRESULT get_##Name(Interface** value) {                     \
    return LegacyProperty::getObject(this, L## #Name, value); \
  }
// An object of any kind of the model, handed over as a VARIANT holding it (VT_DISPATCH).
#define LEGACY_ANY(Name)                                       \
  HRESULT get_##Name(VARIANT* value) {                         \
    return LegacyProperty::getVariant(this, L## #Name, value); \
  }                                                            \
  HRESULT put_##Name(VARIANT value) {                          \
    return PutProperty(L## #Name, &value);                     \
  }

// The interface and class ids of a kind of object.
#define LEGACY_IDS(n)                                                                      \
  static constexpr IID iid{                                                                \
      0x7A3E5C00 + (n), 0x4C47, 0x4D54, {0x8A, 0x11, 0x4B, 0x4F, 0x52, 0x42, 0x00, 0x00}}; \
  static constexpr CLSID clsid{                                                            \
      0x7A3E5D00 + (n), 0x4C47, 0x4D54, {0x8A, 0x11, 0x4B, 0x4F, 0x52, 0x42, 0x00, 0x01}};
