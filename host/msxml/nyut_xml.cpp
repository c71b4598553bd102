/*
 * Helpers over the DOM's COM interfaces that find, add and remove child nodes and read and write
 * attributes. The two searches walk the siblings from get_firstChild on, take the first element
 * whose name matches exactly, and tell a miss (S_FALSE) from a failed call. A node handed out
 * carries a reference that the caller releases. The attribute helpers first ask the node for its
 * element interface and refuse a node without one.
 */
#include "hostapi/msxml/nyut_xml.h"

#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"

namespace NyUt {

namespace {

// A null node or one that is no element gives an empty pointer, which the callers turn into
// E_INVALIDARG.
CComPtr<IXMLDOMElement> elementOf(IXMLDOMNode* node) {
  CComPtr<IXMLDOMElement> element;
  if (node != nullptr) {
    node->QueryInterface(IXMLDOMElement::iid, reinterpret_cast<void**>(&element));
  }
  return element;
}

}  // namespace

HRESULT GetChildNode(IXMLDOMNode* parent, const wchar_t* name, IXMLDOMNode** child) {
  if (parent == nullptr || name == nullptr || child == nullptr) {
    return E_INVALIDARG;
  }
  *child = nullptr;
  CComPtr<IXMLDOMNode> node;
  HRESULT hr = parent->get_firstChild(&node);
  while (SUCCEEDED(hr) && node) {
    DOMNodeType type = NODE_INVALID;
    BSTR nodeName = nullptr;
    if (SUCCEEDED(node->get_nodeType(&type)) && type == NODE_ELEMENT &&
        SUCCEEDED(node->get_nodeName(&nodeName))) {
      // The comparison works on a copy, so the BSTR can be freed before the early return.
      const bool same = std::wstring(nodeName, SysStringLen(nodeName)) == name;
      SysFreeString(nodeName);
      if (same) {
        *child = node.get();
        (*child)->AddRef();
        return S_OK;
      }
    }
    // The current node is still needed to ask for its sibling, so the answer goes into a second
    // pointer first.
    CComPtr<IXMLDOMNode> next;
    hr = node->get_nextSibling(&next);
    node = next;
  }
  return FAILED(hr) ? hr : S_FALSE;
}

// Searches depth first: an element is tested before its descendants, and those before its next
// sibling. If the parent holds b and then c, and b holds a c of its own, a search for c gives the
// one inside b.
HRESULT GetNestedChildNode(IXMLDOMNode* parent, const wchar_t* name, IXMLDOMNode** child) {
  if (parent == nullptr || name == nullptr || child == nullptr) {
    return E_INVALIDARG;
  }
  *child = nullptr;
  CComPtr<IXMLDOMNode> node;
  HRESULT hr = parent->get_firstChild(&node);
  while (SUCCEEDED(hr) && node) {
    DOMNodeType type = NODE_INVALID;
    if (SUCCEEDED(node->get_nodeType(&type)) && type == NODE_ELEMENT) {
      BSTR nodeName = nullptr;
      if (SUCCEEDED(node->get_nodeName(&nodeName))) {
        const bool same = std::wstring(nodeName, SysStringLen(nodeName)) == name;
        SysFreeString(nodeName);
        if (same) {
          *child = node.get();
          (*child)->AddRef();
          return S_OK;
        }
      }
      hr = GetNestedChildNode(node, name, child);
      // Only S_FALSE lets the walk go on; S_OK has filled child already, and a failure further
      // down ends the whole search.
      if (hr != S_FALSE) {
        return hr;
      }
    }
    CComPtr<IXMLDOMNode> next;
    hr = node->get_nextSibling(&next);
    node = next;
  }
  return FAILED(hr) ? hr : S_FALSE;
}

HRESULT AddChildNode(IXMLDOMNode* parent, const wchar_t* name, IXMLDOMNode** child) {
  if (parent == nullptr || name == nullptr || child == nullptr) {
    return E_INVALIDARG;
  }
  *child = nullptr;
  CComPtr<IXMLDOMDocument> document;
  HRESULT hr = parent->get_ownerDocument(&document);
  // S_FALSE counts as having no owner here; SUCCEEDED would let it through with a null document.
  if (hr != S_OK) {
    // The node may be the document itself.
    hr = parent->QueryInterface(IXMLDOMDocument::iid, reinterpret_cast<void**>(&document));
    if (FAILED(hr)) {
      return hr;
    }
  }
  CComPtr<IXMLDOMElement> element;
  hr = document->createElement(CComBSTR(name), &element);
  if (FAILED(hr)) {
    return hr;
  }
  return parent->appendChild(element, child);
}

HRESULT RemoveChildren(IXMLDOMNode* node) {
  if (node == nullptr) {
    return E_INVALIDARG;
  }
  // Asks for the first child anew each round, because a removed node no longer leads to its
  // siblings. A failure stops with the earlier children already gone.
  for (;;) {
    CComPtr<IXMLDOMNode> child;
    HRESULT hr = node->get_firstChild(&child);
    if (FAILED(hr)) {
      return hr;
    }
    if (!child) {
      return S_OK;
    }
    CComPtr<IXMLDOMNode> removed;
    hr = node->removeChild(child, &removed);
    if (FAILED(hr)) {
      return hr;
    }
  }
}

HRESULT GetAttributeValue(IXMLDOMNode* node, const wchar_t* name, std::wstring& value) {
  CComPtr<IXMLDOMElement> element = elementOf(node);
  if (!element || name == nullptr) {
    return E_INVALIDARG;
  }
  CComVariant read;
  const HRESULT hr = element->getAttribute(CComBSTR(name), &read);
  if (hr != S_OK) {
    return hr;
  }
  // A value that is not text is reported like a missing attribute, and the caller's string stays
  // as it was.
  if (read.vt != VT_BSTR) {
    return S_FALSE;
  }
  value.assign(read.bstrVal, SysStringLen(read.bstrVal));
  return S_OK;
}

HRESULT SetAttributeValue(IXMLDOMNode* node, const wchar_t* name, const wchar_t* value) {
  CComPtr<IXMLDOMElement> element = elementOf(node);
  if (!element || name == nullptr) {
    return E_INVALIDARG;
  }
  // A null value is written as empty text; it does not remove the attribute.
  return element->setAttribute(CComBSTR(name), CComVariant(value != nullptr ? value : L""));
}

}  // namespace NyUt
