/*
 * Presents a single attribute node as an IXMLDOMAttribute, passing its tree and node on to
 * NodeObject.
 */
#pragma once
#include "host/msxml/dom_node_object.h"

namespace Korb::Dom {

class AttributeObject final : public NodeObject<IXMLDOMAttribute> {
 public:
  AttributeObject(TreePtr tree, xmlNodePtr node) noexcept : NodeObject(std::move(tree), node) {}

  HRESULT get_name(BSTR* name) override;
  HRESULT get_value(VARIANT* value) override;
  HRESULT put_value(VARIANT value) override;
};

}  // namespace Korb::Dom
