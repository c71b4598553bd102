/*
 * Builds each named property in stages: addNamedProperty makes the property and adds it to the
 * owner's list, addValued joins a typed value object to it, and the value is written last. Both
 * colour forms reduce their input to red, green, blue and a by-object flag and share addColor. For
 * numbers and integers the caller chooses the type code separately from the value object.
 */
#include "exchange/named_properties.h"

#include "exchange/legacy_com.h"
#include "hostapi/com/com_bstr.h"

using namespace Exchange;

namespace {

// The property and its value object, made and joined; the caller writes the value.
template <class Value>
HRESULT addValued(const wchar_t* name, INamedPropertyList* owner, std::uint32_t id, std::uint16_t type,
                  CComPtr<Value>& value) {
  CComPtr<INamedProperty> property;
  // The property is in the owner's list from here on, so a failure below does not take it out
  // again.
  if (FAILED(addNamedProperty(name, owner, id, type, property)) || !property) return E_FAIL;
  if (const HRESULT hr = create(value); FAILED(hr)) return hr;
  check(value.get(), value->Initialize());
  // Joined while still unset: the callers write to this same value object afterwards.
  check(property.get(), property->put_Value(dispatchOf(value)));
  return S_OK;
}

HRESULT addColor(const wchar_t* name, INamedPropertyList* owner, std::uint32_t id, const NyCmEntityColor& rgb,
                 bool byObject) {
  CComPtr<IColorParameterValue> value;
  if (const HRESULT hr = addValued(name, owner, id, kNamedColorType, value); FAILED(hr)) return hr;
  CComPtr<ILegacyColor> color;
  if (const HRESULT hr = create(color); FAILED(hr)) return hr;
  check(color.get(), color->Initialize());
  check(color.get(), color->put_Red(rgb.red()));
  check(color.get(), color->put_Green(rgb.green()));
  check(color.get(), color->put_Blue(rgb.blue()));
  check(color.get(), color->put_ByObject(byObject ? VARIANT_TRUE : VARIANT_FALSE));
  // The colour is filled before it is joined to the value, unlike the value itself, which is
  // already on the property.
  check(value.get(), value->put_Color(dispatchOf(color)));
  return S_OK;
}

}  // namespace

HRESULT addNamedProperty(const wchar_t* name, INamedPropertyList* owner, std::uint32_t id, std::uint16_t type,
                         CComPtr<INamedProperty>& property) {
  if (!owner) return E_INVALIDARG;
  CComPtr<INamedProperty> made;
  if (const HRESULT hr = create(made); FAILED(hr)) return hr;
  check(made.get(), made->Initialize());
  check(made.get(), made->put_Name(CComBSTR(name ? name : L"")));
  check(made.get(), made->put_Id(static_cast<LONG>(id)));
  check(made.get(), made->put_Type(static_cast<SHORT>(type)));
  // Added only once name, id and type are set. The property is handed out after that, so an early
  // failure return leaves the caller's pointer as it was.
  check(owner, owner->Add(dispatchOf(made)));
  property = made;
  return S_OK;
}

HRESULT addNamedFloatProperty(const wchar_t* name, INamedPropertyList* owner, float value, std::uint32_t id,
                              std::uint16_t type) {
  CComPtr<IFloatParameterValue> held;
  if (const HRESULT hr = addValued(name, owner, id, type, held); FAILED(hr)) return hr;
  check(held.get(), held->put_Value(value));
  return S_OK;
}

HRESULT addNamedIntProperty(const wchar_t* name, INamedPropertyList* owner, std::int32_t value,
                            std::uint32_t id, std::uint16_t type) {
  // The value object is an integer one whatever the type code: the wave's NumWaveSets comes here
  // with code 0, not kNamedIntType.
  CComPtr<IIntParameterValue> held;
  if (const HRESULT hr = addValued(name, owner, id, type, held); FAILED(hr)) return hr;
  check(held.get(), held->put_Value(value));
  return S_OK;
}

HRESULT addNamedBoolProperty(const wchar_t* name, INamedPropertyList* owner, bool value, std::uint32_t id) {
  CComPtr<IBoolParameterValue> held;
  if (const HRESULT hr = addValued(name, owner, id, kNamedBoolType, held); FAILED(hr)) return hr;
  // Written as 1 or 0, not as the VARIANT_TRUE that put_ByObject takes, which is -1.
  check(held.get(), held->put_Value(value ? 1 : 0));
  return S_OK;
}

HRESULT addNamedColorProperty(const wchar_t* name, INamedPropertyList* owner, const NyCmColor& color,
                              std::uint32_t id) {
  const NyCmEntityColor rgb = color.entityColor();
  return addColor(name, owner, id, rgb, color.colorMethod() == NyCmEntityColor::kByColor);
}

HRESULT addNamedMaterialColorProperty(const wchar_t* name, INamedPropertyList* owner,
                                      const NyGiMaterialColor& color, std::uint32_t id) {
  return addColor(name, owner, id, color.color(), color.method() == NyGiMaterialColor::kInherit);
}
