/*
 * Reads and edits libxml2 nodes so that they look and behave as DOM nodes. Navigation rests on one
 * filter, isShownChild: first and last child, siblings, counting and indexing all go through it
 * and therefore agree on which children exist. Text is gathered by a walk without recursion, and
 * changes are made on the links directly where libxml2's own calls would merge or parse something.
 * Callers must run checkAppend before appendChildNode, which tests nothing itself.
 */
#include "host/msxml/dom_node_operations.h"

#include "host/msxml/dom_strings.h"
#include "host/msxml/dom_tree.h"

namespace Korb::Dom {
namespace {

bool isCharacterData(xmlNodePtr node) {
  return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE ||
         node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE;
}

// Attributes and entity references also have a `children` pointer in libxml2, to the value's text
// and to the entity's declaration. Leaving them out keeps navigation from wandering into either.
bool hasChildren(xmlNodePtr node) {
  return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE;
}

bool isShownChild(xmlNodePtr node) {
  return isDomNode(node) && node->type != XML_ATTRIBUTE_NODE && node->type != XML_DOCUMENT_NODE;
}

// Steps over nodes the DOM does not know, in the direction of travel; null when none is left.
xmlNodePtr shownFrom(xmlNodePtr node, bool forward) {
  while (node && !isShownChild(node)) node = forward ? node->next : node->prev;
  return node;
}

std::string contentOf(xmlNodePtr node) {
  return node->content ? reinterpret_cast<const char*>(node->content) : std::string();
}

// Text and CDATA below `top`, in document order, without entering entity references.
std::string descendantText(xmlNodePtr top) {
  std::string text;
  xmlNodePtr node = top->children;
  while (node && node != top) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) text += contentOf(node);
    // An entity reference's children belong to the declaration, whose parents do not lead back to
    // `top`, so the climb below would miss its end. For <a>x<b>y</b>z</a> the walk takes x, enters
    // b for y, climbs to b and goes on to z: "xyz".
    const bool descend =
        node->children && (node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE);
    if (descend) {
      node = node->children;
      continue;
    }
    while (node != top && !node->next) node = node->parent;
    // When the climb has reached `top` the walk is over; moving on from there would read the
    // siblings of `top`.
    if (node != top) node = node->next;
  }
  return text;
}

HRESULT setAttributeValue(xmlAttrPtr attribute, const std::string& value) {
  // The document's ID table is keyed by the old value.
  if (attribute->atype == XML_ATTRIBUTE_ID && attribute->doc) {
    // This has to come before the old value is freed. The new value is not entered in the table,
    // so the attribute no longer counts as an ID.
    xmlRemoveID(attribute->doc, attribute);
    attribute->atype = static_cast<xmlAttributeType>(0);
  }
  xmlFreeNodeList(attribute->children);
  // Cleared before the allocation, so running out of memory leaves an empty attribute and not
  // pointers to freed nodes.
  attribute->children = attribute->last = nullptr;
  xmlNodePtr text = xmlNewDocText(attribute->doc, xmlText(value));
  if (!text) return E_OUTOFMEMORY;
  // descendantText climbs by `parent`; without this link it would step from the text to null and
  // not back to the attribute.
  text->parent = reinterpret_cast<xmlNodePtr>(attribute);
  attribute->children = attribute->last = text;
  return S_OK;
}

bool isAncestorOrSelf(xmlNodePtr candidate, xmlNodePtr node) {
  for (; node; node = node->parent) {
    if (node == candidate) return true;
  }
  return false;
}

bool holdsOtherElement(xmlNodePtr document, xmlNodePtr child) {
  for (xmlNodePtr node = document->children; node; node = node->next) {
    // `child` itself does not count, so the present document element can be appended again, which
    // moves it to the end.
    if (node->type == XML_ELEMENT_NODE && node != child) return true;
  }
  return false;
}

}  // namespace

bool isDomNode(xmlNodePtr node) {
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_PI_NODE:
    case XML_COMMENT_NODE:
    case XML_DOCUMENT_NODE:
    case XML_DTD_NODE:
      return true;
    default:
      return false;
  }
}

DOMNodeType domTypeOf(xmlNodePtr node) {
  // The other shown kinds have the same numbers in libxml2 and the DOM (element 1, document 9), so
  // a cast is enough; the document type is 14 in one and 10 in the other.
  if (node->type == XML_DTD_NODE) return NODE_DOCUMENT_TYPE;
  return isDomNode(node) ? static_cast<DOMNodeType>(node->type) : NODE_INVALID;
}

xmlNodePtr firstChild(xmlNodePtr node) {
  return hasChildren(node) ? shownFrom(node->children, true) : nullptr;
}

xmlNodePtr lastChild(xmlNodePtr node) {
  return hasChildren(node) ? shownFrom(node->last, false) : nullptr;
}

xmlNodePtr nextSibling(xmlNodePtr node) {
  // An attribute's `next` and `prev` lead to the element's other attributes, which are not
  // siblings in the DOM.
  return node->type == XML_ATTRIBUTE_NODE ? nullptr : shownFrom(node->next, true);
}

xmlNodePtr previousSibling(xmlNodePtr node) {
  return node->type == XML_ATTRIBUTE_NODE ? nullptr : shownFrom(node->prev, false);
}

long childCount(xmlNodePtr node) {
  long count = 0;
  // Walks all children on each call, as does childAt up to its index, so a loop by index over a
  // long list takes quadratic time.
  for (xmlNodePtr child = firstChild(node); child; child = nextSibling(child)) ++count;
  return count;
}

xmlNodePtr childAt(xmlNodePtr node, long index) {
  if (index < 0) return nullptr;
  xmlNodePtr child = firstChild(node);
  // Index 2 takes two steps from the first child; past the end the result is null, which handOut
  // turns into S_FALSE.
  for (; child && index > 0; --index) child = nextSibling(child);
  return child;
}

xmlNodePtr parentOf(xmlNodePtr node) {
  return node->type == XML_ATTRIBUTE_NODE ? nullptr : node->parent;
}

std::string qualifiedName(xmlNodePtr node) {
  std::string name = node->name ? reinterpret_cast<const char*>(node->name) : "";
  // Only elements and attributes have a namespace; in a DTD's structure the same place holds its
  // notations.
  const bool namespaced = node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE;
  // Prefix "x" and name "item" give "x:item"; a default namespace has no prefix and gives "item".
  if (namespaced && node->ns && node->ns->prefix) {
    name = reinterpret_cast<const char*>(node->ns->prefix) + (":" + name);
  }
  return name;
}

std::string nodeNameOf(xmlNodePtr node) {
  switch (node->type) {
    case XML_TEXT_NODE:
      return "#text";
    case XML_CDATA_SECTION_NODE:
      return "#cdata-section";
    case XML_COMMENT_NODE:
      return "#comment";
    case XML_DOCUMENT_NODE:
      return "#document";
    default:
      return qualifiedName(node);
  }
}

bool hasValue(xmlNodePtr node) {
  return node->type == XML_ATTRIBUTE_NODE || isCharacterData(node);
}

std::string textOf(xmlNodePtr node) {
  if (isCharacterData(node)) return contentOf(node);
  if (node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE || node->type == XML_DOCUMENT_NODE) {
    return descendantText(node);
  }
  return {};
}

HRESULT setValue(xmlNodePtr node, const std::string& value) {
  if (node->type == XML_ATTRIBUTE_NODE) return setAttributeValue(reinterpret_cast<xmlAttrPtr>(node), value);
  if (!isCharacterData(node)) return E_FAIL;
  // For these kinds libxml2 stores the string as it is, so "a &amp; b" stays literal. For an
  // element the same call would parse entity references, which setText avoids by making the text
  // node itself.
  xmlNodeSetContent(node, xmlText(value));
  return S_OK;
}

HRESULT setText(xmlNodePtr node, const std::string& text) {
  // For an element, the loop below ends only because `discard` unlinks the child it is given.
  if (node->type != XML_ELEMENT_NODE) return setValue(node, text);
  while (node->children) discard(node->children);
  if (text.empty()) return S_OK;
  xmlNodePtr child = xmlNewDocText(node->doc, xmlText(text));
  if (!child) return E_OUTOFMEMORY;
  appendChildNode(node, child);
  return S_OK;
}

bool isValidName(const std::string& name) {
  // xmlValidateQName answers 0 for a valid name, and its second argument 0 refuses surrounding
  // blanks. "x:item" passes; "1a" and "a:b:c" do not.
  return !name.empty() && xmlValidateQName(xmlText(name), 0) == 0;
}

xmlAttrPtr findAttribute(xmlNodePtr element, const std::string& name) {
  // `properties` exists only in an element's structure; other kinds may be laid out differently.
  if (element->type != XML_ELEMENT_NODE) return nullptr;
  for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next) {
    // Compares spelling, prefix included, not namespaces: two prefixes bound to one namespace are
    // different names here.
    if (qualifiedName(reinterpret_cast<xmlNodePtr>(attribute)) == name) return attribute;
  }
  return nullptr;
}

HRESULT setAttribute(xmlNodePtr element, const std::string& name, const std::string& value) {
  if (xmlAttrPtr existing = findAttribute(element, name)) return setAttributeValue(existing, value);
  // xmlNewProp adds without looking for a duplicate, so the search above is what keeps names
  // unique.
  return xmlNewProp(element, xmlText(name), xmlText(value)) ? S_OK : E_OUTOFMEMORY;
}

HRESULT checkAppend(xmlNodePtr parent, xmlNodePtr child) {
  if (!hasChildren(parent) || !isShownChild(child) || child->type == XML_DTD_NODE) return E_FAIL;
  // Appending a node below itself would cut the branch off from the tree and close it into a ring.
  if (isAncestorOrSelf(child, parent)) return E_FAIL;
  if (parent->type == XML_DOCUMENT_NODE) {
    const bool fitsDocument =
        child->type == XML_ELEMENT_NODE || child->type == XML_PI_NODE || child->type == XML_COMMENT_NODE;
    // Text, CDATA and entity references cannot stand directly under a document.
    if (!fitsDocument) return E_FAIL;
    if (child->type == XML_ELEMENT_NODE && holdsOtherElement(parent, child)) return E_FAIL;
  }
  return S_OK;
}

void appendChildNode(xmlNodePtr parent, xmlNodePtr child) {
  // Must come before parent->last is read: if the child is already the last one, it would
  // otherwise become its own previous sibling.
  detach(child);
  // Linked by hand: xmlAddChild merges adjacent text nodes and frees the one added, which an object
  // may still refer to.
  child->parent = parent;
  child->next = nullptr;
  child->prev = parent->last;
  if (parent->last) {
    parent->last->next = child;
  } else {
    parent->children = child;
  }
  parent->last = child;
}

}  // namespace Korb::Dom
