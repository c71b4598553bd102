/*
 * Helpers over the COM XML document interfaces: they find nodes and attributes, read names and
 * texts, and add or copy nodes. Those returning int answer 1 for success and 0 for failure, and
 * the ones that use Korb::checkHResult catch its _com_error and answer 0. A text can come from the
 * XML itself or, where resource and src attributes are given, from a string in a resource library.
 * copyXmlNode builds on appendXmlNode and calls itself for the children.
 */
#include "exchange/xml_dom_utilities.h"

#include <cwchar>
#include <cwctype>

#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/win/resource_library.h"

namespace {

// A decimal string number; false for text that is none.
bool stringNumber(const std::wstring& text, unsigned& number) {
  // With nine digits at most, the largest number, 999999999, fits 32 bits. The loop refuses signs
  // and spaces, which wcstoul alone would accept.
  if (text.empty() || text.size() > 9) return false;
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
  }
  number = static_cast<unsigned>(std::wcstoul(text.c_str(), nullptr, 10));
  return true;
}

// The attribute's value when it is text.
bool attributeText(IXMLDOMNode* node, const wchar_t* name, std::wstring& text) {
  CComPtr<IXMLDOMAttribute> attribute;
  if (!getXmlAttribute(node, name, &attribute)) return false;
  CComVariant value;
  if (FAILED(attribute->get_value(&value)) || value.vt != VT_BSTR) return false;
  // A null BSTR stands for an empty string in COM, and a wstring must not be built from a null
  // pointer.
  text = value.bstrVal ? value.bstrVal : L"";
  return true;
}

// The searched name must begin with the child's name, not the other way round: a child "Item"
// answers a search for "ItemName", a child "ItemNames" does not.
bool startsWithNoCase(const std::wstring& searched, const std::wstring& childName) {
  if (childName.size() > searched.size()) return false;
  for (std::size_t i = 0; i < childName.size(); ++i) {
    if (std::towlower(searched[i]) != std::towlower(childName[i])) return false;
  }
  return true;
}

}  // namespace

bool loadResourceString(const std::wstring& library, const std::wstring& number, std::wstring& text) {
  unsigned id = 0;
  if (!stringNumber(number, id)) return false;
  // Resource libraries are data files found by bare name in the host's resource folder.
  HINSTANCE instance = NyUtResource::loadDll(library.c_str());
  if (instance == nullptr) return false;
  // The string is read into text before the library is freed, and the library is freed whether or
  // not the string was found.
  const bool found = NyRxResourceInstance(instance).loadString(id, text);
  NyUtResource::freeDll(instance);
  return found;
}

// The whole subtree is searched for ArchitecturalMaterial before StandardMtl, so the first wins
// even where it comes later in the document. On success the caller owns a reference to the
// element.
int findMaterialXmlNode(IXMLDOMNode* node, IXMLDOMNode** element) {
  if (!node || !element) return 0;
  *element = nullptr;
  for (const wchar_t* query : {L".//ArchitecturalMaterial", L".//StandardMtl"}) {
    // selectSingleNode returns S_FALSE, a success code, when nothing matches, so the pointer has
    // to be tested as well.
    if (SUCCEEDED(node->selectSingleNode(CComBSTR(query), element)) && *element) return 1;
  }
  return 0;
}

// A name attribute wins, even an empty one. Without it, resource and src must both be there and
// lead to a string, or the answer is 0 and name is unchanged.
int getMaterialXmlName(IXMLDOMNode* node, std::wstring& name) {
  CComPtr<IXMLDOMNode> element;
  if (!findMaterialXmlNode(node, &element)) return 0;
  if (hasXmlAttribute(element, L"name")) {
    attributeText(element, L"name", name);
    return 1;
  }
  std::wstring resource, library;
  if (!attributeText(element, L"resource", resource) || !attributeText(element, L"src", library)) return 0;
  std::wstring text;
  if (!loadResourceString(library, resource, text)) return 0;
  name = text;
  return 1;
}

// Climbs two levels, to the parent of the material's parent, and looks there for Properties. A
// missing ItemName still answers 1 and leaves name as it was.
int getToolItemName(IXMLDOMNode* materialNode, std::wstring& name) {
  if (!materialNode) return 0;
  CComPtr<IXMLDOMNode> toolData, owner, properties, itemName;
  if (FAILED(materialNode->get_parentNode(&toolData)) || !toolData) return 0;
  if (FAILED(toolData->get_parentNode(&owner)) || !owner) return 0;
  if (!findXmlChild(owner, L"Properties", &properties)) return 0;
  if (findXmlChild(properties, L"ItemName", &itemName)) getXmlNodeTextOrResource(itemName, name);
  return 1;
}

int getXmlNodeTextOrResource(IXMLDOMNode* node, std::wstring& text) {
  if (!node) return 0;
  std::wstring resource, library;
  if (attributeText(node, L"resource", resource) && attributeText(node, L"src", library) &&
      !resource.empty() && !library.empty()) {
    // A library that is refused or missing gives no text.
    std::wstring loaded;
    // Once both attributes are given, a failed load does not fall back to the node's own text.
    if (!loadResourceString(library, resource, loaded)) return 0;
    text = loaded;
    return 1;
  }
  CComPtr<IXMLDOMNode> first;
  CComVariant value;
  // An element has no value of its own, as its text sits in a child node; hence the first child is
  // read, or the node itself when it has none.
  if (SUCCEEDED(node->get_firstChild(&first)) && first) {
    first->get_nodeValue(&value);
  } else {
    node->get_nodeValue(&value);
  }
  // A value that is not text leaves the caller's string unchanged, and the answer is still 1.
  if (value.vt == VT_BSTR) text = value.bstrVal ? value.bstrVal : L"";
  return 1;
}

// Looks at direct children only, in document order, and takes the first that startsWithNoCase
// accepts. The caller must release the child it gets; a node without children answers 0.
int findXmlChild(IXMLDOMNode* node, const wchar_t* name, IXMLDOMNode** child) {
  if (!node || !name || !child) return 0;
  *child = nullptr;
  try {
    const std::wstring searched = name;
    CComPtr<IXMLDOMNode> current;
    Korb::checkHResult(node->get_firstChild(&current));
    while (current) {
      CComBSTR childName;
      Korb::checkHResult(current->get_nodeName(&childName));
      if (startsWithNoCase(searched, childName.str())) return SUCCEEDED(current.CopyTo(child)) ? 1 : 0;
      CComPtr<IXMLDOMNode> next;
      Korb::checkHResult(current->get_nextSibling(&next));
      current = next;
    }
  } catch (const _com_error&) {
  }
  return 0;
}

// The attribute is fetched only to see that it exists; the smart pointer releases it on return.
int hasXmlAttribute(IXMLDOMNode* node, const wchar_t* name) {
  CComPtr<IXMLDOMAttribute> attribute;
  return getXmlAttribute(node, name, &attribute);
}

int getXmlAttribute(IXMLDOMNode* node, const wchar_t* name, IXMLDOMAttribute** attribute) {
  if (!node || !name || !attribute) return 0;
  *attribute = nullptr;
  CComPtr<IXMLDOMNamedNodeMap> attributes;
  long length = 0;
  if (FAILED(node->get_attributes(&attributes)) || !attributes || FAILED(attributes->get_length(&length)) ||
      length < 1) {
    return 0;
  }
  CComPtr<IXMLDOMNode> item;
  // A name that is not there can come back as a success code with a null item, hence both tests.
  if (FAILED(attributes->getNamedItem(CComBSTR(name), &item)) || !item) return 0;
  // QueryInterface adds the reference the caller then owns; item releases its own.
  return SUCCEEDED(item->QueryInterface(IXMLDOMAttribute::iid, reinterpret_cast<void**>(attribute))) ? 1 : 0;
}

int appendXmlNode(IXMLDOMNode* parent, const wchar_t* name, DOMNodeType nodeType, IXMLDOMNode** node) {
  if (!parent || !name || !node) return 0;
  *node = nullptr;
  try {
    CComPtr<IXMLDOMDocument> document;
    DOMNodeType parentType = NODE_INVALID;
    Korb::checkHResult(parent->get_nodeType(&parentType));
    // A document node has no owner document, so it is asked for its own document interface; other
    // nodes give the document they belong to, which must create the new node.
    if (parentType == NODE_DOCUMENT) {
      Korb::checkHResult(parent->QueryInterface(IXMLDOMDocument::iid, reinterpret_cast<void**>(&document)));
    } else {
      Korb::checkHResult(parent->get_ownerDocument(&document));
    }
    if (!document) return 0;
    CComPtr<IXMLDOMNode> made, appended;
    Korb::checkHResult(document->createNode(CComVariant(static_cast<std::int32_t>(nodeType)), CComBSTR(name),
                                            CComBSTR(L""), &made));
    Korb::checkHResult(parent->appendChild(made, &appended));
    *node = appended.Detach();
    return *node ? 1 : 0;
  } catch (const _com_error&) {
    return 0;
  }
}

// Copies the node, its value and attributes, then its children in order. Each node is created by
// the destination's document, so the source may belong to another one. A failure answers 0 and
// leaves in place what was already appended.
int copyXmlNode(IXMLDOMNode* source, IXMLDOMNode* destinationParent) {
  if (!source || !destinationParent) return 0;
  try {
    DOMNodeType type = NODE_INVALID;
    CComBSTR name;
    Korb::checkHResult(source->get_nodeType(&type));
    Korb::checkHResult(source->get_nodeName(&name));
    CComPtr<IXMLDOMNode> copy;
    if (!appendXmlNode(destinationParent, name, type, &copy)) return 0;
    CComVariant value;
    Korb::checkHResult(source->get_nodeValue(&value));
    // Elements have a null value, and there is nothing to put for them.
    if (value.vt != VT_NULL && value.vt != VT_EMPTY) Korb::checkHResult(copy->put_nodeValue(value));
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    if (SUCCEEDED(source->get_attributes(&attributes)) && attributes) {
      CComPtr<IXMLDOMElement> element;
      Korb::checkHResult(copy->QueryInterface(IXMLDOMElement::iid, reinterpret_cast<void**>(&element)));
      long length = 0;
      Korb::checkHResult(attributes->get_length(&length));
      for (long i = 0; i < length; ++i) {
        CComPtr<IXMLDOMNode> attribute;
        Korb::checkHResult(attributes->get_item(i, &attribute));
        CComBSTR attributeName;
        CComVariant attributeValue;
        Korb::checkHResult(attribute->get_nodeName(&attributeName));
        Korb::checkHResult(attribute->get_nodeValue(&attributeValue));
        Korb::checkHResult(element->setAttribute(attributeName, attributeValue));
      }
    }
    CComPtr<IXMLDOMNode> child;
    Korb::checkHResult(source->get_firstChild(&child));
    while (child) {
      // The fresh copy is the parent for the next level, which is why it is appended before its
      // children are visited.
      if (!copyXmlNode(child, copy)) return 0;
      CComPtr<IXMLDOMNode> next;
      Korb::checkHResult(child->get_nextSibling(&next));
      child = next;
    }
    return 1;
  } catch (const _com_error&) {
    return 0;
  }
}
