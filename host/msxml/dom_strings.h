#pragma once
// Text between the DOM's wide strings and libxml2's UTF-8.
#include <libxml/xmlstring.h>

#include <string>
#include <string_view>

#include "hostapi/com/bstr.h"
#include "hostapi/com/hresult.h"

namespace Korb::Dom {

// A BSTR up to its terminator (XML text holds no NUL); null is the empty text. Callers often hand
// plain wide text where a BSTR is asked for, so the length prefix is not trusted.
std::string utf8Of(BSTR text);
std::string utf8Of(std::wstring_view text);
std::wstring wideOf(const xmlChar* text);

inline const xmlChar* xmlText(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}

// Hands out a new BSTR; E_POINTER for a null out, E_OUTOFMEMORY when it cannot be allocated.
HRESULT handOutText(std::string_view utf8, BSTR* out);

}  // namespace Korb::Dom
