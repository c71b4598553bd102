#include "core/palette_xml.h"

#include <cwchar>
#include <limits>
#include <vector>

#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_error.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/win/process.h"

namespace {

constexpr const wchar_t* kSunPropertiesName = L"SunPropertiesName";
constexpr const wchar_t* kTopToWholeRatio = L"topToWholeRatio";
constexpr const wchar_t* kSunProperties = L"SunProperties";

// Runs a helper body; a COM error becomes 0 with its HRESULT as the thread's last error, any other
// exception 0. Smart pointers inside the body give their references back on the way out.
template <class Body>
int answerFailureAsZero(Body&& body) noexcept {
  try {
    return body();
  } catch (const _com_error& error) {
    SetLastError(static_cast<DWORD>(error.Error()));
    return 0;
  } catch (...) {
    return 0;
  }
}

// The attribute's value, when the attribute exists.
bool readAttributeValue(IXMLDOMNode* node, const wchar_t* name, CComVariant& value) {
  CComPtr<IXMLDOMNode> attribute;
  if (!GetXmlAttributeNode(node, name, &attribute)) return false;
  Korb::checkHResult(attribute->get_nodeValue(&value));
  return true;
}

const wchar_t* textOf(const CComVariant& value) {
  return value.bstrVal ? value.bstrVal : L"";
}

// The C runtime's wide-text-to-long conversion, kept to 32 bits as on the platform whose long it is:
// a number out of range gives the nearest limit.
LONG toLong(const wchar_t* text) {
  using Limits = std::numeric_limits<LONG>;
  const long long value = std::wcstoll(text, nullptr, 10);
  if (value > Limits::max()) return Limits::max();
  if (value < Limits::min()) return Limits::min();
  return static_cast<LONG>(value);
}

// The node as an element; null for a node of another kind. Other failures of the query raise.
CComPtr<IXMLDOMElement> elementOf(IXMLDOMNode* node) {
  CComPtr<IXMLDOMElement> element;
  const HRESULT hr = node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&element));
  if (hr == E_NOINTERFACE) return nullptr;
  Korb::checkHResult(hr);
  return element;
}

}  // namespace

int GetXmlAttributeNode(IXMLDOMNode* node, const wchar_t* name, IXMLDOMNode** attribute) {
  if (!attribute) return 0;
  *attribute = nullptr;
  if (!node || !name) return 0;
  return answerFailureAsZero([&] {
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    Korb::checkHResult(node->get_attributes(&attributes));
    if (!attributes) return 0;
    long length = 0;
    Korb::checkHResult(attributes->get_length(&length));
    if (length < 1) return 0;
    CComPtr<IXMLDOMNode> found;
    Korb::checkHResult(attributes->getNamedItem(CComBSTR(name), &found));
    if (!found) return 0;
    *attribute = found.Detach();
    return 1;
  });
}

int ReadSunPropertiesName(IXMLDOMNode* node, std::wstring& name) {
  name.clear();
  if (!node) return 0;
  return answerFailureAsZero([&] {
    CComVariant value;
    if (!readAttributeValue(node, kSunPropertiesName, value)) return 0;
    if (value.vt == VT_BSTR) name = textOf(value);
    return 1;
  });
}

int ReadTopToWholeRatio(IXMLDOMNode* node, double& ratio) {
  ratio = 0.0;
  if (!node) return 0;
  return answerFailureAsZero([&] {
    CComVariant value;
    if (!readAttributeValue(node, kTopToWholeRatio, value)) return 0;
    if (value.vt == VT_BSTR) ratio = std::wcstod(textOf(value), nullptr);
    return 1;
  });
}

int ReadXmlLongAttribute(IXMLDOMNode* node, const wchar_t* name, LONG& value) {
  value = 0;
  if (!node || !name) return 0;
  return answerFailureAsZero([&] {
    CComVariant attributeValue;
    if (!readAttributeValue(node, name, attributeValue)) return 0;
    if (attributeValue.vt == VT_BSTR) value = toLong(textOf(attributeValue));
    return 1;
  });
}

int SelectSunPropertiesNode(IXMLDOMNode* node, IXMLDOMNode** found) {
  if (!found) return 0;
  *found = nullptr;
  if (!node) return 0;
  return answerFailureAsZero([&] {
    CComPtr<IXMLDOMNode> selected;
    const HRESULT hr = Korb::checkHResult(node->selectSingleNode(CComBSTR(kSunProperties), &selected));
    if (hr != S_OK || !selected) return 0;
    *found = selected.Detach();
    return 1;
  });
}

int RemoveXmlChildren(IXMLDOMNode* node) {
  if (!node) return 0;
  return answerFailureAsZero([&] {
    CComPtr<IXMLDOMNodeList> children;
    Korb::checkHResult(node->get_childNodes(&children));
    if (!children) return 0;
    // The child list is live: removing while walking it would skip every other child, so the
    // children are collected first.
    std::vector<CComPtr<IXMLDOMNode>> collected;
    for (;;) {
      CComPtr<IXMLDOMNode> child;
      Korb::checkHResult(children->nextNode(&child));
      if (!child) break;
      collected.push_back(child);
    }
    for (const auto& child : collected) {
      CComPtr<IXMLDOMNode> removed;
      Korb::checkHResult(node->removeChild(child, &removed));
    }
    return 1;
  });
}

int AppendXmlElement(IXMLDOMNode* parent, const wchar_t* name, const wchar_t* /*unusedText*/,
                     IXMLDOMNode** element) {
  if (!element) return 0;
  *element = nullptr;
  if (!parent || !name) return 0;
  return answerFailureAsZero([&] {
    DOMNodeType type = NODE_INVALID;
    Korb::checkHResult(parent->get_nodeType(&type));
    CComPtr<IXMLDOMDocument> document;
    if (type == NODE_DOCUMENT) {
      Korb::checkHResult(parent->QueryInterface(IID_IXMLDOMDocument, reinterpret_cast<void**>(&document)));
    } else {
      Korb::checkHResult(parent->get_ownerDocument(&document));
    }
    if (!document) return 0;
    CComPtr<IXMLDOMNode> created;
    Korb::checkHResult(
        document->createNode(CComVariant(NODE_ELEMENT), CComBSTR(name), CComBSTR(L""), &created));
    Korb::checkHResult(parent->appendChild(created, nullptr));
    // Handed out only once it is in place, so a failed append leaves the caller nothing to release.
    *element = created.Detach();
    return 1;
  });
}

int WriteSunPropertiesName(IXMLDOMNode* node, const wchar_t* /*unusedName*/, const wchar_t* text) {
  if (!node) return 0;
  const CComPtr<IXMLDOMElement> element = elementOf(node);
  if (!element) return 0;
  if (!text || !*text) return 1;
  const CComVariant value(text);
  return SUCCEEDED(element->setAttribute(CComBSTR(kSunPropertiesName), value)) ? 1 : 0;
}

int SetXmlAttribute(IXMLDOMNode* node, const wchar_t* name, LONG value) {
  if (!node) return 0;
  const CComPtr<IXMLDOMElement> element = elementOf(node);
  if (!element || !name) return 0;
  const CComVariant number(static_cast<std::int32_t>(value));
  return SUCCEEDED(element->setAttribute(CComBSTR(name), number)) ? 1 : 0;
}
