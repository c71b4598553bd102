/*
 * Exposes an element's attributes as an IXMLDOMNamedNodeMap with one iteration cursor per map
 * object.
 */
#pragma once
// The live map of an element's attributes.
#include "host/msxml/dom_node_base.h"

namespace Korb::Dom {

class AttributeMap final : public RefCounted<IXMLDOMNamedNodeMap> {
 public:
  explicit AttributeMap(NodeBase& element) : owner_(element.asNode()), element_(element) {}

  HRESULT QueryInterface(REFIID iid, void** object) override;
  HRESULT getNamedItem(BSTR name, IXMLDOMNode** item) override;
  HRESULT get_item(long index, IXMLDOMNode** item) override;
  HRESULT get_length(long* length) override;
  HRESULT nextNode(IXMLDOMNode** next) override;
  HRESULT reset() override;

 private:
  HRESULT itemAt(long index, IXMLDOMNode** item);

  // Holds a reference to the element's object, without which element_ could dangle once the caller
  // releases the element.
  CComPtr<IXMLDOMNode> owner_;
  NodeBase& element_;
  // A position, not a node: removing an earlier attribute during iteration makes nextNode skip
  // one.
  long cursor_ = 0;
};

}  // namespace Korb::Dom
