/*
 * Evaluates one XPath expression with a context built for that call alone and copies the matching
 * node pointers into the caller's vector; the nodes stay owned by their tree.
 */
#include "host/msxml/dom_xpath.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <memory>

#include "host/msxml/dom_node_operations.h"

namespace Korb::Dom {
namespace {

struct ContextDeleter {
  void operator()(xmlXPathContextPtr context) const { xmlXPathFreeContext(context); }
};

struct ObjectDeleter {
  void operator()(xmlXPathObjectPtr object) const { xmlXPathFreeObject(object); }
};

// Errors are answered as E_FAIL, not printed.
void ignoreError(void*, xmlErrorPtr) {}

}  // namespace

HRESULT selectXPath(xmlNodePtr context, const std::string& expression, std::vector<xmlNodePtr>& found) {
  // Cleared first, so a failed call leaves no earlier results behind.
  found.clear();
  std::unique_ptr<xmlXPathContext, ContextDeleter> xpath(xmlXPathNewContext(context->doc));
  if (!xpath) return E_OUTOFMEMORY;
  xpath->node = context;
  xpath->error = ignoreError;
  std::unique_ptr<xmlXPathObject, ObjectDeleter> result(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), xpath.get()));
  if (!result || result->type != XPATH_NODESET) return E_FAIL;
  xmlNodeSetPtr nodes = result->nodesetval;
  // A node set without any nodes may come as null, which is success with nothing found.
  if (!nodes) return S_OK;
  // Reverse axes such as ancestor can collect nodes against document order.
  xmlXPathNodeSetSort(nodes);
  for (int i = 0; i < nodes->nodeNr; ++i) {
    // Namespace nodes and declarations inside the DTD are no DOM nodes.
    if (isDomNode(nodes->nodeTab[i])) found.push_back(nodes->nodeTab[i]);
  }
  return S_OK;
}

}  // namespace Korb::Dom
