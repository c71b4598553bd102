// The one object of each node, made by kind on first use.
#include "host/msxml/dom_attribute.h"
#include "host/msxml/dom_document.h"
#include "host/msxml/dom_element.h"

namespace Korb::Dom {

CComPtr<IXMLDOMNode> wrapNode(const TreePtr& tree, xmlNodePtr node) {
  if (node->_private) return static_cast<NodeBase*>(node->_private)->asNode();
  switch (node->type) {
    case XML_ELEMENT_NODE:
      return (new ElementObject(tree, node))->asNode();
    case XML_ATTRIBUTE_NODE:
      return (new AttributeObject(tree, node))->asNode();
    case XML_DOCUMENT_NODE:
      return (new DocumentObject(tree, node))->asNode();
    default:
      return (new PlainNodeObject(tree, node))->asNode();
  }
}

}  // namespace Korb::Dom
