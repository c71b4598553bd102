/*
 * Translates the COM node interface into reads and changes of one libxml2 node. Apart from the
 * interface query, the methods run inside guardedComCall, check their out pointers and leave the
 * tree work to the helpers of dom_node_operations. Nodes go back to the caller through wrapNode,
 * mostly by way of handOut, so a node that already has an object is answered with that same
 * object. A removed node stays usable because its object still refers to it, and NodeBase's
 * destructor frees the detached subtree with the last such object.
 */
#include "host/msxml/dom_node_object.h"

#include <vector>

#include "host/com/com_call.h"
#include "host/msxml/dom_attribute_map.h"
#include "host/msxml/dom_node_list.h"
#include "host/msxml/dom_node_operations.h"
#include "host/msxml/dom_serializer.h"
#include "host/msxml/dom_strings.h"
#include "host/msxml/dom_xpath.h"
#include "hostapi/com/com_variant.h"

namespace Korb::Dom {

HRESULT valueText(const VARIANT& value, std::string& text) {
  CComVariant converted;
  // On failure `text` is left as it was and the conversion's own code goes back to the caller, so
  // put_nodeValue changes nothing in the tree.
  const HRESULT hr = VariantChangeType(&converted, &value, 0, VT_BSTR);
  if (FAILED(hr)) return hr;
  text = utf8Of(converted.bstrVal);
  return S_OK;
}

HRESULT handOutValue(xmlNodePtr node, VARIANT* value) {
  if (!value) return E_POINTER;
  VariantInit(value);
  if (!hasValue(node)) {
    value->vt = VT_NULL;
    return S_FALSE;
  }
  const HRESULT hr = handOutText(textOf(node), &value->bstrVal);
  // The type is set only once the string exists. After a failure the variant is still VT_EMPTY,
  // and a caller that clears it does not free a string that was never made.
  if (SUCCEEDED(hr)) value->vt = VT_BSTR;
  return hr;
}

template <class I>
HRESULT NodeObject<I>::QueryInterface(REFIID iid, void** object) {
  // Steered failures strike here and not in `query`, so handOut and the other internal users of
  // `query` are not hit by a failure meant for the caller's own QueryInterface.
  if (const auto failure = Testkit::takeComFailure(L"IXMLDOMNode::QueryInterface")) {
    if (object) *object = nullptr;
    return *failure;
  }
  return query(iid, object);
}

template <class I>
HRESULT NodeObject<I>::query(REFIID iid, void** object) noexcept {
  return this->answerQuery(iid, object, {IID_IUnknown, IID_IDispatch, IID_IXMLDOMNode, I::iid});
}

template <class I>
HRESULT NodeObject<I>::get_nodeName(BSTR* name) {
  return guardedComCall(L"IXMLDOMNode::get_nodeName", [&] { return handOutText(nodeNameOf(xml()), name); });
}

template <class I>
HRESULT NodeObject<I>::get_nodeValue(VARIANT* value) {
  return guardedComCall(L"IXMLDOMNode::get_nodeValue", [&] { return handOutValue(xml(), value); });
}

template <class I>
HRESULT NodeObject<I>::put_nodeValue(VARIANT value) {
  return guardedComCall(L"IXMLDOMNode::put_nodeValue", [&] {
    std::string text;
    const HRESULT hr = valueText(value, text);
    // An element or a document has no value, and setValue answers E_FAIL for it.
    return FAILED(hr) ? hr : setValue(xml(), text);
  });
}

template <class I>
HRESULT NodeObject<I>::get_nodeType(DOMNodeType* type) {
  return guardedComCall(L"IXMLDOMNode::get_nodeType", [&] {
    if (!type) return E_POINTER;
    *type = domTypeOf(xml());
    return S_OK;
  });
}

template <class I>
HRESULT NodeObject<I>::get_parentNode(IXMLDOMNode** parent) {
  return guardedComCall(L"IXMLDOMNode::get_parentNode",
                        [&] { return handOut(tree(), parentOf(xml()), parent); });
}

template <class I>
HRESULT NodeObject<I>::get_childNodes(IXMLDOMNodeList** children) {
  return guardedComCall(L"IXMLDOMNode::get_childNodes", [&] {
    if (!children) return E_POINTER;
    // The list takes a reference to this object, so the node outlives the caller's own pointer to
    // it. Detach passes the list's single reference on to the caller.
    CComPtr<IXMLDOMNodeList> list(new ChildNodeList(*this));
    *children = list.Detach();
    return S_OK;
  });
}

template <class I>
HRESULT NodeObject<I>::get_firstChild(IXMLDOMNode** child) {
  return guardedComCall(L"IXMLDOMNode::get_firstChild",
                        [&] { return handOut(tree(), firstChild(xml()), child); });
}

template <class I>
HRESULT NodeObject<I>::get_lastChild(IXMLDOMNode** child) {
  return guardedComCall(L"IXMLDOMNode::get_lastChild",
                        [&] { return handOut(tree(), lastChild(xml()), child); });
}

template <class I>
HRESULT NodeObject<I>::get_previousSibling(IXMLDOMNode** sibling) {
  return guardedComCall(L"IXMLDOMNode::get_previousSibling",
                        [&] { return handOut(tree(), previousSibling(xml()), sibling); });
}

template <class I>
HRESULT NodeObject<I>::get_nextSibling(IXMLDOMNode** sibling) {
  return guardedComCall(L"IXMLDOMNode::get_nextSibling",
                        [&] { return handOut(tree(), nextSibling(xml()), sibling); });
}

template <class I>
HRESULT NodeObject<I>::get_attributes(IXMLDOMNamedNodeMap** attributes) {
  return guardedComCall(L"IXMLDOMNode::get_attributes", [&] {
    if (!attributes) return E_POINTER;
    *attributes = nullptr;
    // Kinds other than elements have no attribute map: null with S_FALSE, which is a success code,
    // so callers have to test the pointer.
    if (xml()->type != XML_ELEMENT_NODE) return S_FALSE;
    CComPtr<IXMLDOMNamedNodeMap> map(new AttributeMap(*this));
    *attributes = map.Detach();
    return S_OK;
  });
}

template <class I>
HRESULT NodeObject<I>::removeChild(IXMLDOMNode* child, IXMLDOMNode** removed) {
  return guardedComCall(L"IXMLDOMNode::removeChild", [&] {
    if (removed) *removed = nullptr;
    NodeBase* base = NodeBase::of(child);
    // An attribute's parent in libxml2 is its element, so the parent test alone would let an
    // attribute be removed as if it were a child.
    if (!base || base->xml()->parent != xml() || base->xml()->type == XML_ATTRIBUTE_NODE) return E_INVALIDARG;
    detach(base->xml());
    // Asking for the removed node is optional. Without it, the caller's `child` pointer is what
    // keeps the detached node from being freed.
    if (removed) {
      *removed = base->asNode();
      (*removed)->AddRef();
    }
    return S_OK;
  });
}

template <class I>
HRESULT NodeObject<I>::appendChild(IXMLDOMNode* child, IXMLDOMNode** appended) {
  return guardedComCall(L"IXMLDOMNode::appendChild", [&] {
    if (appended) *appended = nullptr;
    NodeBase* base = NodeBase::of(child);
    // Nodes travel only inside their own document; other documents take a copy made with createNode.
    if (!base || base->xml()->doc != xml()->doc) return E_INVALIDARG;
    // All refusals come before the first link is changed, so a failed append leaves the child
    // where it was.
    const HRESULT hr = checkAppend(xml(), base->xml());
    if (FAILED(hr)) return hr;
    appendChildNode(xml(), base->xml());
    if (appended) {
      *appended = base->asNode();
      (*appended)->AddRef();
    }
    return S_OK;
  });
}

template <class I>
HRESULT NodeObject<I>::hasChildNodes(VARIANT_BOOL* has) {
  return guardedComCall(L"IXMLDOMNode::hasChildNodes", [&] {
    if (!has) return E_POINTER;
    // Counts only children the DOM shows; the answer is given twice, in `has` and as S_OK or
    // S_FALSE.
    const bool any = firstChild(xml()) != nullptr;
    *has = any ? VARIANT_TRUE : VARIANT_FALSE;
    return any ? S_OK : S_FALSE;
  });
}

template <class I>
HRESULT NodeObject<I>::get_ownerDocument(IXMLDOMDocument** document) {
  return guardedComCall(L"IXMLDOMNode::get_ownerDocument", [&] {
    // A libxml2 document's `doc` field points to itself, so without this case a document would be
    // its own owner. The cast works because xmlDoc and xmlNode begin with the same fields.
    xmlNodePtr owner = xml()->type == XML_DOCUMENT_NODE ? nullptr : reinterpret_cast<xmlNodePtr>(xml()->doc);
    return handOut(tree(), owner, document);
  });
}

template <class I>
HRESULT NodeObject<I>::cloneNode(VARIANT_BOOL deep, IXMLDOMNode** clone) {
  return guardedComCall(L"IXMLDOMNode::cloneNode", [&]() -> HRESULT {
    if (!clone) return E_POINTER;
    *clone = nullptr;
    xmlNodePtr node = xml();
    if (node->type == XML_DOCUMENT_NODE) {
      // With 0 the copy has no children at all, not even the document element.
      xmlDocPtr copy = xmlCopyDoc(node->doc, deep ? 1 : 0);
      if (!copy) return E_OUTOFMEMORY;
      // The copy is a document of its own and needs its own tree; the clones below stay in this
      // node's document and share its tree.
      return handOut(makeTree(copy), reinterpret_cast<xmlNodePtr>(copy), clone);
    }
    xmlNodePtr copy = nullptr;
    if (node->type == XML_ATTRIBUTE_NODE) {
      // The whole qualified name becomes the attribute's name, without a namespace link: a clone
      // of "x:id" has the name "x:id" and no prefix, and qualifiedName still gives "x:id".
      copy = reinterpret_cast<xmlNodePtr>(
          xmlNewDocProp(node->doc, xmlText(qualifiedName(node)), xmlText(textOf(node))));
    } else {
      // A shallow copy of an element keeps its attributes (extended copy mode 2).
      copy = xmlDocCopyNode(node, node->doc, deep ? 1 : 2);
    }
    if (!copy) return E_FAIL;
    // The clone has no parent yet, so nothing but its object would free it; handOutNew does so
    // itself when that object cannot be made.
    return handOutNew(tree(), copy, clone);
  });
}

template <class I>
HRESULT NodeObject<I>::get_text(BSTR* text) {
  return guardedComCall(L"IXMLDOMNode::get_text", [&] { return handOutText(textOf(xml()), text); });
}

template <class I>
HRESULT NodeObject<I>::put_text(BSTR text) {
  return guardedComCall(L"IXMLDOMNode::put_text", [&] { return setText(xml(), utf8Of(text)); });
}

template <class I>
HRESULT NodeObject<I>::get_xml(BSTR* xml) {
  return guardedComCall(L"IXMLDOMNode::get_xml", [&] {
    // `this->` is needed because the parameter `xml` hides the method of that name.
    const auto text = xmlOf(this->xml());
    return text ? handOutText(*text, xml) : E_OUTOFMEMORY;
  });
}

template <class I>
HRESULT NodeObject<I>::selectNodes(BSTR query, IXMLDOMNodeList** nodes) {
  return guardedComCall(L"IXMLDOMNode::selectNodes", [&] {
    if (!nodes) return E_POINTER;
    *nodes = nullptr;
    std::vector<xmlNodePtr> found;
    const HRESULT hr = selectXPath(xml(), utf8Of(query), found);
    if (FAILED(hr)) return hr;
    std::vector<CComPtr<IXMLDOMNode>> objects;
    objects.reserve(found.size());
    // Wrapping the nodes now, not on access, keeps the selection fixed: each object holds on to
    // its node even when the node is later removed from the tree.
    for (xmlNodePtr node : found) objects.push_back(wrapNode(tree(), node));
    // Finding nothing still gives a list, of length 0, with S_OK; selectSingleNode answers S_FALSE
    // and null instead.
    CComPtr<IXMLDOMNodeList> list(new SelectedNodeList(std::move(objects)));
    *nodes = list.Detach();
    return S_OK;
  });
}

template <class I>
HRESULT NodeObject<I>::selectSingleNode(BSTR query, IXMLDOMNode** node) {
  return guardedComCall(L"IXMLDOMNode::selectSingleNode", [&] {
    if (!node) return E_POINTER;
    *node = nullptr;
    std::vector<xmlNodePtr> found;
    const HRESULT hr = selectXPath(xml(), utf8Of(query), found);
    if (FAILED(hr)) return hr;
    // The whole selection is evaluated, but only the first node found gets an object.
    return handOut(tree(), found.empty() ? nullptr : found.front(), node);
  });
}

// The member definitions are visible in this source alone, so each interface used as `I` needs its
// instantiation here; a new one without it fails at link time.
template class NodeObject<IXMLDOMNode>;
template class NodeObject<IXMLDOMElement>;
template class NodeObject<IXMLDOMAttribute>;
template class NodeObject<IXMLDOMDocument>;

}  // namespace Korb::Dom
