/*
 * Presents an element node as an IXMLDOMElement, adding the tag name and attribute access by name
 * to what NodeObject provides for the tree and node it is given.
 */
#pragma once
#include "host/msxml/dom_node_object.h"

namespace Korb::Dom {

class ElementObject final : public NodeObject<IXMLDOMElement> {
 public:
  ElementObject(TreePtr tree, xmlNodePtr node) noexcept : NodeObject(std::move(tree), node) {}

  HRESULT get_tagName(BSTR* name) override;
  HRESULT getAttribute(BSTR name, VARIANT* value) override;
  HRESULT setAttribute(BSTR name, VARIANT value) override;
  HRESULT removeAttribute(BSTR name) override;
  HRESULT getAttributeNode(BSTR name, IXMLDOMAttribute** attribute) override;
};

}  // namespace Korb::Dom
