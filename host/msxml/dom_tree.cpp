#include "host/msxml/dom_tree.h"

#include <libxml/valid.h>

#include <string>

namespace Korb::Dom {
namespace {

// Nodes whose children belong to something else (an entity's declaration, the DTD's declarations).
bool isLeafForOwnership(xmlNodePtr node) {
  return node->type == XML_ENTITY_REF_NODE || node->type == XML_DTD_NODE;
}

bool attributesReferenced(xmlNodePtr node) {
  if (node->type != XML_ELEMENT_NODE) return false;
  for (xmlAttrPtr attribute = node->properties; attribute; attribute = attribute->next) {
    if (attribute->_private) return true;
  }
  return false;
}

// Walks the subtree without recursion: trees built through the DOM may be deeper than the stack.
bool subtreeReferenced(xmlNodePtr top) {
  xmlNodePtr node = top;
  while (node) {
    if (node->_private || attributesReferenced(node)) return true;
    if (node->children && !isLeafForOwnership(node) && node->type != XML_ATTRIBUTE_NODE) {
      node = node->children;
      continue;
    }
    while (node != top && !node->next) node = node->parent;
    if (node == top) break;
    node = node->next;
  }
  return false;
}

xmlNodePtr topOf(xmlNodePtr node) {
  while (node->parent) node = node->parent;
  return node;
}

bool isDocument(xmlNodePtr node) {
  return node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE;
}

// A detached attribute cannot go back into a tree; it leaves the document's ID table, and its prefix
// becomes part of its name, since the declaration it points to stays behind.
void releaseAttributeLinks(xmlAttrPtr attribute) {
  if (attribute->atype == XML_ATTRIBUTE_ID && attribute->doc) {
    xmlRemoveID(attribute->doc, attribute);
    attribute->atype = static_cast<xmlAttributeType>(0);
  }
  if (!attribute->ns || !attribute->ns->prefix) {
    attribute->ns = nullptr;
    return;
  }
  const std::string name = std::string(reinterpret_cast<const char*>(attribute->ns->prefix)) + ":" +
                           reinterpret_cast<const char*>(attribute->name);
  attribute->ns = nullptr;
  xmlNodeSetName(reinterpret_cast<xmlNodePtr>(attribute), reinterpret_cast<const xmlChar*>(name.c_str()));
}

}  // namespace

void detach(xmlNodePtr node) {
  if (!node->parent) return;
  xmlUnlinkNode(node);
  // The namespaces in use may be declared on the old ancestors, which can be freed before this node.
  if (node->type == XML_ELEMENT_NODE) {
    xmlDOMWrapReconcileNamespaces(nullptr, node, 0);
  } else if (node->type == XML_ATTRIBUTE_NODE) {
    releaseAttributeLinks(reinterpret_cast<xmlAttrPtr>(node));
  }
}

void freeIfUnreferenced(xmlNodePtr node) {
  xmlNodePtr top = topOf(node);
  if (isDocument(top) || subtreeReferenced(top)) return;
  xmlFreeNode(top);
}

void discard(xmlNodePtr node) {
  detach(node);
  freeIfUnreferenced(node);
}

}  // namespace Korb::Dom

namespace Korb::Dom {

TreePtr makeTree(xmlDocPtr doc) {
  try {
    return std::make_shared<Tree>(doc);
  } catch (...) {
    xmlFreeDoc(doc);
    throw;
  }
}

}  // namespace Korb::Dom
