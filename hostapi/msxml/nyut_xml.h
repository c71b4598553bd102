#pragma once
// The host's XML node functions that palettes keep their state with: a named child element, a new
// child element, removing all children, and reading and writing an attribute. They answer S_OK,
// S_FALSE when there is nothing (no such child or attribute), or the DOM's failure.
#include <string>

#include "hostapi/korb_api.h"
#include "hostapi/msxml/msxml6.h"

namespace NyUt {

// The first child element of that name (case-sensitive); one reference for the caller.
KORB_API HRESULT GetChildNode(IXMLDOMNode* parent, const wchar_t* name, IXMLDOMNode** child);
// A new element of that name appended as the node's last child; one reference for the caller.
// The first element of that name (case-sensitive) among all the node's descendants, in document
// order; S_FALSE when there is none. One reference for the caller.
KORB_API HRESULT GetNestedChildNode(IXMLDOMNode* parent, const wchar_t* name, IXMLDOMNode** child);
KORB_API HRESULT AddChildNode(IXMLDOMNode* parent, const wchar_t* name, IXMLDOMNode** child);
// Removes every child node (elements, text, comments) of the node.
KORB_API HRESULT RemoveChildren(IXMLDOMNode* node);
// The attribute's text; S_FALSE (and `value` unchanged) when the element has none.
KORB_API HRESULT GetAttributeValue(IXMLDOMNode* node, const wchar_t* name, std::wstring& value);
KORB_API HRESULT SetAttributeValue(IXMLDOMNode* node, const wchar_t* name, const wchar_t* value);

}  // namespace NyUt
