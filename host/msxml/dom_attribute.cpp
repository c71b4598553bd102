/*
 * Reads and writes one attribute through its libxml2 node, with the text conversions left to the
 * shared DOM helpers.
 */
#include "host/msxml/dom_attribute.h"

#include "host/com/com_call.h"
#include "host/msxml/dom_node_operations.h"
#include "host/msxml/dom_strings.h"

namespace Korb::Dom {

HRESULT AttributeObject::get_name(BSTR* name) {
  return guardedComCall(L"IXMLDOMAttribute::get_name",
                        [&] { return handOutText(qualifiedName(xml()), name); });
}

HRESULT AttributeObject::get_value(VARIANT* value) {
  return guardedComCall(L"IXMLDOMAttribute::get_value", [&] { return handOutValue(xml(), value); });
}

HRESULT AttributeObject::put_value(VARIANT value) {
  return guardedComCall(L"IXMLDOMAttribute::put_value", [&] {
    std::string text;
    // The value is converted before the node is touched, so one that has no text form leaves the
    // attribute as it was.
    const HRESULT hr = valueText(value, text);
    return FAILED(hr) ? hr : setValue(xml(), text);
  });
}

}  // namespace Korb::Dom
