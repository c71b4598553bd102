#pragma once
// The legacy material XML of an object tree and back, as docs/legacy-material-xml.md describes it.
#include <libxml/tree.h>

#include <optional>
#include <string>
#include <string_view>

#include "hostapi/com/com_ptr.h"
#include "hostapi/legacymtl/legacy_object.h"

namespace Korb::Legacy {

class LegacyObject;

// Longer text, or elements nested deeper, are refused by the reader (and not written).
inline constexpr std::size_t kMaxLegacyXmlBytes = 16u << 20;
inline constexpr int kMaxLegacyXmlDepth = 64;

// The text of the tree below the root; none, with the problem, when it nests too deep or a text holds
// a character XML cannot carry.
std::optional<std::wstring> writeLegacyXml(LegacyObject& root, std::wstring& problem);
// The root built from the text; null, with the problem naming the line and the element, for text that
// is not a legacy material. Nothing is built then.
CComPtr<ILegacyObject> readLegacyXml(std::string_view text, std::wstring& problem);
// The same from a parsed node where it stands: the element "Material" or a document holding one.
// Problems name the lines of the node's own document; the node is only read.
CComPtr<ILegacyObject> readLegacyXml(xmlNode* node, std::wstring& problem);

}  // namespace Korb::Legacy
