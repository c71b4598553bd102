/*
 * Serves lists of DOM nodes through COM entry points that share one cursor and rest on two
 * virtuals, size and itemAt. A child list answers these by walking its owner's present children, a
 * selected list by indexing a stored vector.
 */
#include "host/msxml/dom_node_list.h"

#include "host/com/com_call.h"
#include "host/msxml/dom_node_operations.h"

namespace Korb::Dom {

HRESULT NodeListObject::QueryInterface(REFIID iid, void** object) {
  return answerQuery(iid, object, {IID_IUnknown, IID_IDispatch, IID_IXMLDOMNodeList});
}

HRESULT NodeListObject::get_item(long index, IXMLDOMNode** item) {
  return guardedComCall(L"IXMLDOMNodeList::get_item", [&] { return itemAt(index, item); });
}

HRESULT NodeListObject::get_length(long* length) {
  return guardedComCall(L"IXMLDOMNodeList::get_length", [&] {
    if (!length) return E_POINTER;
    *length = size();
    return S_OK;
  });
}

HRESULT NodeListObject::nextNode(IXMLDOMNode** next) {
  return guardedComCall(L"IXMLDOMNodeList::nextNode", [&] {
    const HRESULT hr = itemAt(cursor_, next);
    // The cursor moves only on S_OK, so a call at the end can be repeated, and it finds a child
    // appended to a live list since.
    if (hr == S_OK) ++cursor_;
    return hr;
  });
}

HRESULT NodeListObject::reset() {
  return guardedComCall(L"IXMLDOMNodeList::reset", [&] {
    cursor_ = 0;
    return S_OK;
  });
}

long ChildNodeList::size() {
  return childCount(base_.xml());
}

HRESULT ChildNodeList::itemAt(long index, IXMLDOMNode** item) {
  return handOut(base_.tree(), childAt(base_.xml(), index), item);
}

HRESULT SelectedNodeList::itemAt(long index, IXMLDOMNode** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  // Checked before the cast, as -1 would turn into a huge size_t.
  if (index < 0 || index >= size()) return S_FALSE;
  return nodes_[static_cast<size_t>(index)].CopyTo(item);
}

}  // namespace Korb::Dom
