#pragma once
// The small DOM operations of the material tool XML: finding the material element and its name,
// the tool's item name, children and attributes, and copying nodes. 1 when found or done, else 0.
// Nodes handed out carry one reference for the caller.
#include <string>

#include "hostapi/msxml/msxml6.h"

// The first ".//ArchitecturalMaterial" below the node, else the first ".//StandardMtl".
int findMaterialXmlNode(IXMLDOMNode* node, IXMLDOMNode** element);
// The material element's "name", else the string "resource" of the resource library "src".
int getMaterialXmlName(IXMLDOMNode* node, std::wstring& name);
// The text of "Properties"/"ItemName" beside the tool data that holds the material node; 1 as soon
// as "Properties" exists (an empty name without "ItemName").
int getToolItemName(IXMLDOMNode* materialNode, std::wstring& name);
// The string "resource" of the resource library "src" when the node names both; else its text.
int getXmlNodeTextOrResource(IXMLDOMNode* node, std::wstring& text);
// The first child whose name is, without regard to case, the start of `name` as long as its own.
int findXmlChild(IXMLDOMNode* node, const wchar_t* name, IXMLDOMNode** child);
int hasXmlAttribute(IXMLDOMNode* node, const wchar_t* name);
int getXmlAttribute(IXMLDOMNode* node, const wchar_t* name, IXMLDOMAttribute** attribute);
// A copy of the source (type, name, value, attributes, children) appended to the parent.
int copyXmlNode(IXMLDOMNode* source, IXMLDOMNode* destinationParent);
// A new node of the type and name, appended to the parent.
int appendXmlNode(IXMLDOMNode* parent, const wchar_t* name, DOMNodeType nodeType, IXMLDOMNode** node);
// The string of the number from the resource library of that bare file name, read as data; false
// when the library is refused or missing or has no such string.
bool loadResourceString(const std::wstring& library, const std::wstring& number, std::wstring& text);
