/*
 * Converts text through toUtf8 and fromUtf8, reading null input as empty text and handing results
 * to COM callers as BSTRs that they free.
 */
#include "host/msxml/dom_strings.h"

#include <cwchar>

#include "hostapi/win/text.h"

namespace Korb::Dom {

std::string utf8Of(BSTR text) {
  return text ? toUtf8(std::wstring_view(text, std::wcslen(text))) : std::string();
}

std::string utf8Of(std::wstring_view text) {
  return toUtf8(text);
}

std::wstring wideOf(const xmlChar* text) {
  return text ? fromUtf8(reinterpret_cast<const char*>(text)) : std::wstring();
}

HRESULT handOutText(std::string_view utf8, BSTR* out) {
  if (!out) return E_POINTER;
  const std::wstring wide = fromUtf8(utf8);
  *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  // Empty text still gives a non-null BSTR.
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace Korb::Dom
