/*
 * Looks up, counts and steps through an element's attributes by walking libxml2's own linked list
 * on each call. Nothing is cached, so changes to the element show at once. Lookups by position
 * share itemAt, and the cursor belongs to nextNode and reset alone.
 */
#include "host/msxml/dom_attribute_map.h"

#include "host/com/com_call.h"
#include "host/msxml/dom_node_operations.h"
#include "host/msxml/dom_strings.h"

namespace Korb::Dom {
namespace {

// Follows the list from its head: index 2 of three attributes takes two steps to the last one, and
// index 3 runs off the end and gives null, as a negative index does.
xmlNodePtr attributeAt(xmlNodePtr element, long index) {
  if (index < 0) return nullptr;
  xmlAttrPtr attribute = element->properties;
  for (; attribute && index > 0; --index) attribute = attribute->next;
  // libxml2 lays out xmlAttr with the same leading fields as xmlNode, so an attribute can be
  // passed as a node.
  return reinterpret_cast<xmlNodePtr>(attribute);
}

}  // namespace

HRESULT AttributeMap::QueryInterface(REFIID iid, void** object) {
  return answerQuery(iid, object, {IID_IUnknown, IID_IDispatch, IID_IXMLDOMNamedNodeMap});
}

HRESULT AttributeMap::getNamedItem(BSTR name, IXMLDOMNode** item) {
  return guardedComCall(L"IXMLDOMNamedNodeMap::getNamedItem", [&] {
    xmlAttrPtr attribute = findAttribute(element_.xml(), utf8Of(name));
    return handOut(element_.tree(), reinterpret_cast<xmlNodePtr>(attribute), item);
  });
}

HRESULT AttributeMap::get_item(long index, IXMLDOMNode** item) {
  return guardedComCall(L"IXMLDOMNamedNodeMap::get_item", [&] { return itemAt(index, item); });
}

HRESULT AttributeMap::get_length(long* length) {
  return guardedComCall(L"IXMLDOMNamedNodeMap::get_length", [&] {
    if (!length) return E_POINTER;
    long count = 0;
    for (xmlAttrPtr attribute = element_.xml()->properties; attribute; attribute = attribute->next) ++count;
    *length = count;
    return S_OK;
  });
}

HRESULT AttributeMap::nextNode(IXMLDOMNode** next) {
  return guardedComCall(L"IXMLDOMNamedNodeMap::nextNode", [&] {
    const HRESULT hr = itemAt(cursor_, next);
    // The cursor moves only when a node was handed out, so calls past the end leave it there and
    // an attribute added later can still be reached.
    if (hr == S_OK) ++cursor_;
    return hr;
  });
}

HRESULT AttributeMap::reset() {
  return guardedComCall(L"IXMLDOMNamedNodeMap::reset", [&] {
    cursor_ = 0;
    return S_OK;
  });
}

HRESULT AttributeMap::itemAt(long index, IXMLDOMNode** item) {
  return handOut(element_.tree(), attributeAt(element_.xml(), index), item);
}

}  // namespace Korb::Dom
