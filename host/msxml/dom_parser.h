#pragma once
// Parsing of XML text into a libxml2 document.
#include <libxml/tree.h>

#include <string_view>

namespace Korb::Dom {

// Null when the text is not well-formed XML. `encoding` overrides the document's own declaration (the
// DOM's text is already UTF-8); null lets the declaration decide, as for files.
xmlDocPtr parseDocument(std::string_view bytes, const char* encoding);
// An empty document.
xmlDocPtr newDocument();

}  // namespace Korb::Dom
