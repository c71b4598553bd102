#pragma once
// The XML text of a node, as the DOM's xml property gives it.
#include <libxml/tree.h>

#include <optional>
#include <string>

namespace Korb::Dom {

// A document gives each top-level node followed by "\r\n" and no XML declaration; an attribute gives
// name="value". Nothing when memory runs out.
std::optional<std::string> xmlOf(xmlNodePtr node);
// The whole document as a UTF-8 file with its declaration.
std::optional<std::string> documentFileText(xmlDocPtr doc);

}  // namespace Korb::Dom
