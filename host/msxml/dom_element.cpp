/*
 * Gives access to an element's name and attributes, finding attributes by name with findAttribute
 * on each call. Names and values are converted to UTF-8 text before the libxml2 node is changed.
 * An attribute that does not exist is an ordinary outcome rather than an error.
 */
#include "host/msxml/dom_element.h"

#include "host/com/com_call.h"
#include "host/msxml/dom_node_operations.h"
#include "host/msxml/dom_strings.h"

namespace Korb::Dom {

HRESULT ElementObject::get_tagName(BSTR* name) {
  return guardedComCall(L"IXMLDOMElement::get_tagName",
                        [&] { return handOutText(qualifiedName(xml()), name); });
}

HRESULT ElementObject::getAttribute(BSTR name, VARIANT* value) {
  return guardedComCall(L"IXMLDOMElement::getAttribute", [&] {
    if (!value) return E_POINTER;
    xmlAttrPtr attribute = findAttribute(xml(), utf8Of(name));
    if (!attribute) {
      // A missing attribute gives VT_NULL with S_FALSE, which callers can tell from an empty
      // value. The variant is initialised, not cleared, so whatever it held before is not
      // released.
      VariantInit(value);
      value->vt = VT_NULL;
      return S_FALSE;
    }
    return handOutValue(reinterpret_cast<xmlNodePtr>(attribute), value);
  });
}

HRESULT ElementObject::setAttribute(BSTR name, VARIANT value) {
  return guardedComCall(L"IXMLDOMElement::setAttribute", [&] {
    const std::string attributeName = utf8Of(name);
    if (!isValidName(attributeName)) return E_FAIL;
    std::string text;
    const HRESULT hr = valueText(value, text);
    // The qualifier is needed: inside the class, the member setAttribute hides the free function
    // of that name. By now both name and value have been accepted, so bad input changes nothing.
    return FAILED(hr) ? hr : Dom::setAttribute(xml(), attributeName, text);
  });
}

HRESULT ElementObject::removeAttribute(BSTR name) {
  return guardedComCall(L"IXMLDOMElement::removeAttribute", [&] {
    xmlAttrPtr attribute = findAttribute(xml(), utf8Of(name));
    if (!attribute) return S_FALSE;
    discard(reinterpret_cast<xmlNodePtr>(attribute));
    return S_OK;
  });
}

HRESULT ElementObject::getAttributeNode(BSTR name, IXMLDOMAttribute** attribute) {
  return guardedComCall(L"IXMLDOMElement::getAttributeNode", [&] {
    xmlAttrPtr found = findAttribute(xml(), utf8Of(name));
    // The result may be null here; handOut receives it as it is and decides the answer.
    return handOut(tree(), reinterpret_cast<xmlNodePtr>(found), attribute);
  });
}

}  // namespace Korb::Dom
