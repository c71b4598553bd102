#pragma once
// What the DOM reads and changes on libxml2 nodes: kinds, names, values, text, attributes and the
// children the DOM shows.
#include <libxml/tree.h>

#include <string>

#include "hostapi/msxml/msxml6.h"

namespace Korb::Dom {

// Kinds of libxml2 nodes that the DOM shows: elements, attributes, character data, entity references,
// processing instructions, comments, documents and the document type.
bool isDomNode(xmlNodePtr node);
DOMNodeType domTypeOf(xmlNodePtr node);

// The children that the DOM shows; only elements and documents have any, and attributes have no
// siblings.
xmlNodePtr firstChild(xmlNodePtr node);
xmlNodePtr lastChild(xmlNodePtr node);
xmlNodePtr nextSibling(xmlNodePtr node);
xmlNodePtr previousSibling(xmlNodePtr node);
long childCount(xmlNodePtr node);
xmlNodePtr childAt(xmlNodePtr node, long index);
// Null for an attribute, as in the DOM.
xmlNodePtr parentOf(xmlNodePtr node);

// "prefix:name" or "name".
std::string qualifiedName(xmlNodePtr node);
// The DOM's node name: "#text", "#comment", "#document", "#cdata-section", or the node's own name.
std::string nodeNameOf(xmlNodePtr node);
// Attributes, character data, comments and processing instructions have a value.
bool hasValue(xmlNodePtr node);
// The text of the node and its descendants' text and CDATA. Entity references are not expanded and
// add nothing.
std::string textOf(xmlNodePtr node);
// E_FAIL for a node without a value.
HRESULT setValue(xmlNodePtr node, const std::string& value);
// An element's children are replaced by one text node (none for an empty text); E_FAIL for a document.
HRESULT setText(xmlNodePtr node, const std::string& text);

bool isValidName(const std::string& name);
xmlAttrPtr findAttribute(xmlNodePtr element, const std::string& name);
HRESULT setAttribute(xmlNodePtr element, const std::string& name, const std::string& value);

// Whether `child` may become the last child of `parent` (both of one document): E_FAIL for a parent
// without children, a child of a kind that cannot go there, a second document element, or a child
// that is the parent or one of its ancestors.
HRESULT checkAppend(xmlNodePtr parent, xmlNodePtr child);
// Moves the child to the end of the parent's children.
void appendChildNode(xmlNodePtr parent, xmlNodePtr child);

}  // namespace Korb::Dom
