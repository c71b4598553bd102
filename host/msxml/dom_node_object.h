#pragma once
// The node interface shared by every kind of DOM node object; `I` is the most derived interface the
// object implements (IXMLDOMNode, IXMLDOMElement, IXMLDOMAttribute or IXMLDOMDocument).
#include "host/msxml/dom_node_base.h"

namespace Korb::Dom {

template <class I>
class NodeObject : public RefCounted<I>, public NodeBase {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  HRESULT query(REFIID iid, void** object) noexcept override;
  IXMLDOMNode* asNode() noexcept override { return this; }

  HRESULT get_nodeName(BSTR* name) override;
  HRESULT get_nodeValue(VARIANT* value) override;
  HRESULT put_nodeValue(VARIANT value) override;
  HRESULT get_nodeType(DOMNodeType* type) override;
  HRESULT get_parentNode(IXMLDOMNode** parent) override;
  HRESULT get_childNodes(IXMLDOMNodeList** children) override;
  HRESULT get_firstChild(IXMLDOMNode** child) override;
  HRESULT get_lastChild(IXMLDOMNode** child) override;
  HRESULT get_previousSibling(IXMLDOMNode** sibling) override;
  HRESULT get_nextSibling(IXMLDOMNode** sibling) override;
  HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) override;
  HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** removed) override;
  HRESULT appendChild(IXMLDOMNode* child, IXMLDOMNode** appended) override;
  HRESULT hasChildNodes(VARIANT_BOOL* has) override;
  HRESULT get_ownerDocument(IXMLDOMDocument** document) override;
  HRESULT cloneNode(VARIANT_BOOL deep, IXMLDOMNode** clone) override;
  HRESULT get_text(BSTR* text) override;
  HRESULT put_text(BSTR text) override;
  HRESULT get_xml(BSTR* xml) override;
  HRESULT selectNodes(BSTR query, IXMLDOMNodeList** nodes) override;
  HRESULT selectSingleNode(BSTR query, IXMLDOMNode** node) override;

 protected:
  NodeObject(TreePtr tree, xmlNodePtr node) noexcept : NodeBase(std::move(tree), node) {}
};

// Text, CDATA, comments, processing instructions, entity references and the document type.
class PlainNodeObject final : public NodeObject<IXMLDOMNode> {
 public:
  PlainNodeObject(TreePtr tree, xmlNodePtr node) noexcept : NodeObject(std::move(tree), node) {}
};

// The text to store for a value, converted as VariantChangeType converts to VT_BSTR.
HRESULT valueText(const VARIANT& value, std::string& text);
// The value of a node as the DOM hands it out: VT_BSTR, or VT_NULL with S_FALSE.
HRESULT handOutValue(xmlNodePtr node, VARIANT* value);

}  // namespace Korb::Dom
