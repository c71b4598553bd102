#pragma once
// XPath 1.0 selection through libxml2.
#include <libxml/tree.h>

#include <string>
#include <vector>

#include "hostapi/com/hresult.h"

namespace Korb::Dom {

// The nodes that the expression selects from `context`, in document order; E_FAIL for an expression
// that does not parse or gives no node set.
HRESULT selectXPath(xmlNodePtr context, const std::string& expression, std::vector<xmlNodePtr>& found);

}  // namespace Korb::Dom
