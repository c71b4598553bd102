// VariantChangeType: conversions between empty, numbers, booleans, text and interfaces.
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "hostapi/com/variant.h"

namespace {

// Booleans count as numbers here, but VT_EMPTY does not: it can be read as zero, yet it is no
// numeric target.
bool isNumeric(VARTYPE vt) {
  return vt == VT_I2 || vt == VT_I4 || vt == VT_R4 || vt == VT_R8 || vt == VT_BOOL || vt == VT_UI1;
}

std::wstring_view trimmed(std::wstring_view text) {
  while (!text.empty() && std::iswspace(text.front())) text.remove_prefix(1);
  while (!text.empty() && std::iswspace(text.back())) text.remove_suffix(1);
  return text;
}

bool isDigit(wchar_t c) {
  return c >= L'0' && c <= L'9';
}

// Decimal numbers only: sign, digits with an optional point, an optional exponent. The C runtime alone
// would also take hexadecimal, "inf" and "nan".
bool isDecimalNumber(std::wstring_view text) {
  size_t i = 0;
  auto digits = [&] {
    const size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." alone
  // does not.
  size_t mantissa = digits();
  if (i < text.size() && text[i] == L'.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    ++i;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
    if (digits() == 0) return false;
  }
  // Anything left over fails the whole text: "12 3" stops at the inner space.
  return i == text.size();
}

// The trimmed view is copied into a string because wcstod needs a terminating zero. Null and blank
// text have no digits and so give no number, not zero.
std::optional<double> parseNumber(BSTR text) {
  const std::wstring number(
      trimmed(text ? std::wstring_view(text, SysStringLen(text)) : std::wstring_view()));
  if (!isDecimalNumber(number)) return std::nullopt;
  return std::wcstod(number.c_str(), nullptr);
}

// Case and surrounding white space do not matter, so " TRUE " is true. Other text, null included,
// gives no value, which lets numericValue go on to try a number.
std::optional<bool> parseBoolWord(BSTR text) {
  const std::wstring_view word =
      trimmed(text ? std::wstring_view(text, SysStringLen(text)) : std::wstring_view());
  auto is = [&](std::wstring_view expected) {
    if (word.size() != expected.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      if (static_cast<wchar_t>(std::towlower(word[i])) != expected[i]) return false;
    }
    return true;
  };
  if (is(L"true")) return true;
  if (is(L"false")) return false;
  return std::nullopt;
}

// The numeric value of a source, or the failure that it has none.
HRESULT numericValue(const VARIANT& source, VARTYPE target, double& value) {
  switch (source.vt) {
    case VT_EMPTY:
      value = 0.0;
      return S_OK;
    case VT_UI1:
      value = source.bVal;
      return S_OK;
    case VT_I2:
      value = source.iVal;
      return S_OK;
    case VT_I4:
      value = source.lVal;
      return S_OK;
    case VT_R4:
      value = source.fltVal;
      return S_OK;
    case VT_R8:
      value = source.dblVal;
      return S_OK;
    case VT_BOOL:
      // True is -1 as a number, whatever nonzero value the source stores. It therefore becomes -1
      // in a VT_I2 but overflows an unsigned VT_UI1.
      value = source.boolVal ? -1.0 : 0.0;
      return S_OK;
    case VT_BSTR: {
      // The words count only when a boolean is wanted: "true" is a type mismatch for VT_I4. The
      // text "2" is no word, falls through to the number and ends up true.
      if (target == VT_BOOL) {
        if (const auto word = parseBoolWord(source.bstrVal)) {
          value = *word ? -1.0 : 0.0;
          return S_OK;
        }
      }
      const auto number = parseNumber(source.bstrVal);
      if (!number) return DISP_E_TYPEMISMATCH;
      value = *number;
      return S_OK;
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

template <class Integer>
HRESULT toInteger(double value, Integer& out) {
  // NaN compares false with both limits below and would slip through to the cast, which is
  // undefined for it.
  if (std::isnan(value)) return DISP_E_OVERFLOW;
  const double rounded = std::nearbyint(value);  // half to even in the default rounding mode
  // The range is checked after rounding: for VT_UI1, 255.4 becomes 255 and fits, while 255.5
  // becomes 256 and overflows.
  if (rounded < static_cast<double>(std::numeric_limits<Integer>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<Integer>::max())) {
    return DISP_E_OVERFLOW;
  }
  out = static_cast<Integer>(rounded);
  return S_OK;
}

HRESULT toNumeric(const VARIANT& source, VARTYPE target, VARIANT& result) {
  double value = 0.0;
  HRESULT hr = numericValue(source, target, value);
  if (FAILED(hr)) return hr;
  // The type is set before the value is known to fit. On overflow VariantChangeType clears the
  // result, and a number owns nothing.
  result.vt = target;
  switch (target) {
    case VT_UI1:
      return toInteger(value, result.bVal);
    case VT_I2:
      return toInteger(value, result.iVal);
    case VT_I4:
      return toInteger(value, result.lVal);
    case VT_R4:
      // Only a finite value too large for a float is an overflow; infinities and NaN carry over as
      // they are.
      if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return DISP_E_OVERFLOW;
      result.fltVal = static_cast<float>(value);
      return S_OK;
    case VT_R8:
      result.dblVal = value;
      return S_OK;
    case VT_BOOL:
      // The value is not rounded first, so 0.3 is true.
      result.boolVal = value != 0.0 ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    default:
      return DISP_E_BADVARTYPE;
  }
}

// The G format drops trailing zeros and changes to an exponent for large values: with 15 digits,
// 1e15 becomes "1E+15". At the precisions used here the text stays far below 64 characters.
std::wstring formatReal(double value, int significantDigits) {
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.*G", significantDigits, value);
  return buffer;
}

HRESULT textOf(const VARIANT& source, USHORT flags, std::wstring& text) {
  switch (source.vt) {
    case VT_EMPTY:
      text.clear();
      return S_OK;
    case VT_UI1:
      text = std::to_wstring(source.bVal);
      return S_OK;
    case VT_I2:
      text = std::to_wstring(source.iVal);
      return S_OK;
    case VT_I4:
      text = std::to_wstring(source.lVal);
      return S_OK;
    case VT_R4:
      // Seven digits hide the noise of widening a float to double: 0.1 gives "0.1", where 15
      // digits would give "0.100000001490116".
      text = formatReal(source.fltVal, 7);
      return S_OK;
    case VT_R8:
      text = formatReal(source.dblVal, 15);
      return S_OK;
    case VT_BOOL:
      if (flags & VARIANT_ALPHABOOL) {
        text = source.boolVal ? L"True" : L"False";
      } else {
        text = source.boolVal ? L"-1" : L"0";
      }
      return S_OK;
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

HRESULT toText(const VARIANT& source, USHORT flags, VARIANT& result) {
  if (source.vt == VT_BSTR) return VariantCopy(&result, &source);
  std::wstring text;
  const HRESULT hr = textOf(source, flags, text);
  if (FAILED(hr)) return hr;
  result.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!result.bstrVal) return E_OUTOFMEMORY;
  // Set only once the string exists, so after a failed allocation the result is still empty and
  // clearing it frees nothing.
  result.vt = VT_BSTR;
  return S_OK;
}

HRESULT toInterface(const VARIANT& source, VARTYPE target, VARIANT& result) {
  // An empty source becomes a null pointer of the wanted interface type, and that is a success.
  if (source.vt == VT_EMPTY) {
    result.vt = target;
    result.punkVal = nullptr;
    return S_OK;
  }
  if (source.vt != VT_DISPATCH && source.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
  // No query is needed for a null pointer, for a VT_UNKNOWN target or for a source that is already
  // IDispatch, which derives from IUnknown. The result takes a reference of its own.
  if (!source.punkVal || target == VT_UNKNOWN || source.vt == VT_DISPATCH) {
    if (source.punkVal) source.punkVal->AddRef();
    result.vt = target;
    result.punkVal = source.punkVal;
    return S_OK;
  }
  IDispatch* dispatch = nullptr;
  if (FAILED(source.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
    return DISP_E_TYPEMISMATCH;
  }
  result.vt = VT_DISPATCH;
  // QueryInterface has already added the reference that the result now owns, so there is no AddRef
  // here.
  result.pdispVal = dispatch;
  return S_OK;
}

HRESULT convert(const VARIANT& source, USHORT flags, VARTYPE target, VARIANT& result) {
  // Arrays convert only to their own exact type, as a full copy; elements are not converted one by
  // one.
  if (source.vt & VT_ARRAY) {
    return source.vt == target ? VariantCopy(&result, &source) : DISP_E_TYPEMISMATCH;
  }
  if (source.vt == target) return VariantCopy(&result, &source);
  switch (target) {
    // The result is already empty from VariantInit, so any source that is not an array converts to
    // VT_EMPTY by dropping its value.
    case VT_EMPTY:
      return S_OK;
    case VT_NULL:
      return DISP_E_TYPEMISMATCH;
    case VT_BSTR:
      return toText(source, flags, result);
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return toInterface(source, target, result);
    default:
      if (!isNumeric(target)) return target & VT_ARRAY ? DISP_E_TYPEMISMATCH : DISP_E_BADVARTYPE;
      return toNumeric(source, target, result);
  }
}

}  // namespace

HRESULT VariantChangeType(VARIANTARG* destination, const VARIANTARG* source, USHORT flags, VARTYPE vt) {
  if (!destination || !source) return E_INVALIDARG;
  VARIANT result;
  // The conversions may call VariantCopy on the result, which clears it first and so needs a valid
  // variant.
  VariantInit(&result);
  const HRESULT hr = convert(*source, flags, vt, result);
  if (FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  // The source may be the destination: it is cleared only once the result stands apart from it.
  const HRESULT cleared = VariantClear(destination);
  // The destination may hold a locked array and keeps it then; the converted value has no owner
  // and is released.
  if (FAILED(cleared)) {
    VariantClear(&result);
    return cleared;
  }
  *destination = result;
  return S_OK;
}
