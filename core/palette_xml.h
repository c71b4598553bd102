#pragma once
// Reading and writing a palette's state in the XML node that the host's palette framework hands over.
// Every helper answers 1 for success and 0 otherwise. The readers, the selector, the remover and the
// appender turn a COM error into 0 and leave its HRESULT as the thread's last error; the two writers
// let a COM error reach their caller. Nodes handed out carry one reference for the caller.
#include <string>

#include "hostapi/msxml/msxml6.h"

// The attribute of that name (case-sensitive) of an element.
int GetXmlAttributeNode(IXMLDOMNode* node, const wchar_t* name, IXMLDOMNode** attribute);
// Attribute "SunPropertiesName"; a value that is not text leaves the name empty.
int ReadSunPropertiesName(IXMLDOMNode* node, std::wstring& name);
// Attribute "topToWholeRatio" as a decimal number (0.0 for text that is none).
int ReadTopToWholeRatio(IXMLDOMNode* node, double& ratio);
// The named attribute as a decimal integer (0 for text that is none).
int ReadXmlLongAttribute(IXMLDOMNode* node, const wchar_t* name, LONG& value);
// The child element "SunProperties".
int SelectSunPropertiesNode(IXMLDOMNode* node, IXMLDOMNode** found);
// Removes every child of the node.
int RemoveXmlChildren(IXMLDOMNode* node);
// A new element of that name in the node's document, appended as the node's last child. `unusedText`
// is not read.
int AppendXmlElement(IXMLDOMNode* parent, const wchar_t* name, const wchar_t* unusedText,
                     IXMLDOMNode** element);
// Sets attribute "SunPropertiesName" of an element; an empty text writes nothing and answers 1.
// `unusedName` is not read.
int WriteSunPropertiesName(IXMLDOMNode* node, const wchar_t* unusedName, const wchar_t* text);
// Sets the named attribute of an element to the number's decimal text.
int SetXmlAttribute(IXMLDOMNode* node, const wchar_t* name, LONG value);
