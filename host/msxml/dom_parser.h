#pragma once
// Parsing of XML text into a libxml2 document.
#include <libxml/tree.h>

#include <string>
#include <string_view>

namespace Korb::Dom {

// Why a text did not parse: code 0 means it did.
struct ParseFailure {
  long code = 0;
  std::string reason;
  long line = 0;
  long column = 0;
};

// Longer documents, and elements nested deeper, are refused.
inline constexpr std::size_t kMaxDocumentBytes = 32u << 20;
inline constexpr int kMaxDocumentDepth = 256;
// The codes of parse failures: libxml2's error number added to this base, or the two limits.
inline constexpr long kParseErrorBase = static_cast<long>(0xC00CE000u);
inline constexpr long kDocumentTooLarge = static_cast<long>(0xC00CEF01u);

// Null when the text is not well-formed XML (or above the limits), with `failure` saying why.
// `encoding` overrides the document's own declaration (the DOM's text is already UTF-8); null lets
// the declaration decide, as for files.
xmlDocPtr parseDocument(std::string_view bytes, const char* encoding, ParseFailure* failure = nullptr);
// An empty document.
xmlDocPtr newDocument();

}  // namespace Korb::Dom
