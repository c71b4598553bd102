#pragma once
// Owner of one VARIANT. It is a VARIANT, so its address goes where a VARIANT* is asked for. A value
// that cannot be allocated or copied raises the COM error exception.
#include <cstdint>
#include <string_view>

#include "hostapi/com/variant.h"
#include "hostapi/korb_api.h"

class KORB_API CComVariant : public VARIANT {
 public:
  CComVariant() noexcept { VariantInit(this); }
  CComVariant(const VARIANT& source);
  CComVariant(const CComVariant& source);
  CComVariant(CComVariant&& source) noexcept;
  CComVariant(bool value) noexcept;
  CComVariant(BYTE value) noexcept;
  CComVariant(std::int16_t value) noexcept;
  CComVariant(std::int32_t value) noexcept;
  CComVariant(float value) noexcept;
  CComVariant(double value) noexcept;
  // VT_BSTR; a null text gives a null string.
  CComVariant(const OLECHAR* text);
  CComVariant(std::wstring_view text);
  CComVariant(IDispatch* object) noexcept;
  CComVariant(IUnknown* object) noexcept;
  ~CComVariant() { VariantClear(this); }

  CComVariant& operator=(const CComVariant& source);
  CComVariant& operator=(CComVariant&& source) noexcept;

  HRESULT Clear() noexcept { return VariantClear(this); }
  HRESULT Copy(const VARIANT* source) noexcept { return VariantCopy(this, source); }
  // Hands the value over to `destination` (cleared first) and leaves this empty.
  HRESULT Detach(VARIANT* destination) noexcept;
  // Takes the value of `source` over and leaves `source` empty.
  HRESULT Attach(VARIANT* source) noexcept;
  // Converts `source`, or this value itself when none is given.
  HRESULT ChangeType(VARTYPE vt, const VARIANT* source = nullptr) noexcept;
};
