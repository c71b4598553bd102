/*
 * Builds a small XML description of a drawing material, and grafts material XML into a tool's data
 * node. exportMaterialXmlByName finds the material in the working database and returns a Material
 * element whose StandardMtl child carries the material's name. writeToolXml parses such text in a
 * temporary document and rebuilds its root element, node by node, under the tool's node. Both give
 * 1 for success and 0 for failure. Text crosses the COM calls as BSTRs, so the helpers free what
 * they allocate or are handed.
 */
#include "materials/material_tool_xml.h"

#include "hostapi/com/co_create.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/variant.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/msxml/msxml6.h"
#include "materials/material_utilities.h"

namespace {

CComPtr<IXMLDOMDocument> newDocument() {
  CComPtr<IXMLDOMDocument> document;
  if (FAILED(CoCreateInstance(CLSID_DOMDocument60, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                              reinterpret_cast<void**>(&document))))
    return nullptr;
  return document;
}

// The VARIANT owns the value's BSTR, so VariantClear frees it; the attribute name is a plain BSTR
// and needs its own SysFreeString.
HRESULT setAttribute(IXMLDOMElement* element, const wchar_t* name, const wchar_t* value) {
  BSTR attribute = SysAllocString(name);
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(value);
  const HRESULT hr = element->setAttribute(attribute, text);
  VariantClear(&text);
  SysFreeString(attribute);
  return hr;
}

CComPtr<IXMLDOMElement> newElement(IXMLDOMDocument* document, const wchar_t* tag) {
  CComPtr<IXMLDOMElement> element;
  BSTR name = SysAllocString(tag);
  const HRESULT hr = document->createElement(name, &element);
  SysFreeString(name);
  return SUCCEEDED(hr) ? element : nullptr;
}

// Copies the node and what it holds into the document that owns `target`: nodes travel only inside
// their own document. Elements, attributes, text and CDATA are copied; other nodes are left out.
bool copyInto(IXMLDOMDocument* document, IXMLDOMNode* source, IXMLDOMNode* target) {
  DOMNodeType type = NODE_INVALID;
  source->get_nodeType(&type);
  if (type == NODE_TEXT || type == NODE_CDATA_SECTION) {
    BSTR text = nullptr;
    source->get_text(&text);
    // createNode takes the node type as a VT_I4 variant, so passing the source's own type keeps
    // text as text and CDATA as CDATA.
    VARIANT kind;
    VariantInit(&kind);
    kind.vt = VT_I4;
    kind.lVal = type;
    CComPtr<IXMLDOMNode> copy;
    BSTR empty = SysAllocString(L"");
    HRESULT hr = document->createNode(kind, empty, empty, &copy);
    SysFreeString(empty);
    if (SUCCEEDED(hr)) hr = copy->put_text(text);
    SysFreeString(text);
    return SUCCEEDED(hr) && SUCCEEDED(target->appendChild(copy, nullptr));
  }
  // Comments and processing instructions count as copied, so one of them inside the material does
  // not make the whole copy fail.
  if (type != NODE_ELEMENT) return true;
  BSTR tag = nullptr;
  source->get_nodeName(&tag);
  CComPtr<IXMLDOMElement> element = newElement(document, tag);
  SysFreeString(tag);
  if (element == nullptr) return false;
  CComPtr<IXMLDOMNamedNodeMap> attributes;
  long count = 0;
  if (SUCCEEDED(source->get_attributes(&attributes)) && attributes != nullptr) attributes->get_length(&count);
  for (long i = 0; i < count; ++i) {
    CComPtr<IXMLDOMNode> attribute;
    if (FAILED(attributes->get_item(i, &attribute)) || attribute == nullptr) return false;
    BSTR name = nullptr;
    BSTR value = nullptr;
    attribute->get_nodeName(&name);
    attribute->get_text(&value);
    const HRESULT hr = setAttribute(element, name, value != nullptr ? value : L"");
    SysFreeString(name);
    SysFreeString(value);
    if (FAILED(hr)) return false;
  }
  CComPtr<IXMLDOMNode> child;
  source->get_firstChild(&child);
  while (child != nullptr) {
    if (!copyInto(document, child, element)) return false;
    CComPtr<IXMLDOMNode> next;
    child->get_nextSibling(&next);
    child = next;
  }
  // The finished element is attached last. A failure in any attribute or child returns before this
  // point, so the target is not left with half a subtree.
  return SUCCEEDED(target->appendChild(element, nullptr));
}

// The document of a node (the node itself when it is one).
CComPtr<IXMLDOMDocument> ownerOf(IXMLDOMNode* node) {
  // A document node has no owner document, so the node is first asked whether it is a document
  // itself.
  CComPtr<IXMLDOMDocument> document;
  if (SUCCEEDED(node->QueryInterface(IID_IXMLDOMDocument, reinterpret_cast<void**>(&document))) &&
      document != nullptr)
    return document;
  document = nullptr;
  node->get_ownerDocument(&document);
  return document;
}

}  // namespace

// The output is nulled before the other checks, so a name that is not found leaves null and not a
// stale pointer. On success the caller owns the string and must free it. The name attribute is
// read from the opened material, not from the argument.
int exportMaterialXmlByName(const wchar_t* name, BSTR* xml) {
  if (xml != nullptr) *xml = nullptr;
  NyDbObjectId id;
  if (name == nullptr || xml == nullptr || !getWorkingMaterialIdByName(id, name)) return 0;
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForRead);
  if (!material) return 0;
  CComPtr<IXMLDOMDocument> document = newDocument();
  if (document == nullptr) return 0;
  CComPtr<IXMLDOMElement> root = newElement(document, L"Material");
  CComPtr<IXMLDOMElement> standard = newElement(document, L"StandardMtl");
  if (root == nullptr || standard == nullptr ||
      FAILED(setAttribute(standard, L"name", material->name().c_str())) ||
      FAILED(root->appendChild(standard, nullptr)) || FAILED(document->appendChild(root, nullptr)))
    return 0;
  return SUCCEEDED(root->get_xml(xml)) && *xml != nullptr ? 1 : 0;
}

// Takes ownership of the string: the guard stands before the first check, so the text is freed on
// every return and the caller must not free it. The element is appended after the node's existing
// children, so a second call adds a second copy.
int writeToolXml(IXMLDOMNode* toolData, BSTR xml) {
  struct Freed {
    BSTR text;
    ~Freed() { SysFreeString(text); }
  } freed{xml};
  if (toolData == nullptr) return 0;
  CComPtr<IXMLDOMDocument> loaded = newDocument();
  if (loaded == nullptr) return 0;
  VARIANT_BOOL ok = VARIANT_FALSE;
  // loadXML reports malformed text with S_FALSE, which FAILED lets through, so the flag has to be
  // tested as well.
  if (FAILED(loaded->loadXML(xml, &ok)) || ok == VARIANT_FALSE) return 0;
  CComPtr<IXMLDOMElement> element;
  if (FAILED(loaded->get_documentElement(&element)) || element == nullptr) return 0;
  CComPtr<IXMLDOMDocument> target = ownerOf(toolData);
  return target != nullptr && copyInto(target, element, toolData) ? 1 : 0;
}
