#pragma once
// The part of every DOM node object that is not COM: the libxml2 node it stands for and the tree that
// keeps that node alive.
#include "host/com/ref_counted.h"
#include "host/msxml/dom_tree.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/msxml/msxml6.h"

namespace Korb::Dom {

class NodeBase {
 public:
  NodeBase(const NodeBase&) = delete;
  NodeBase& operator=(const NodeBase&) = delete;

  xmlNodePtr xml() const noexcept { return node_; }
  const TreePtr& tree() const noexcept { return tree_; }

  // This object as a node interface, without a new reference.
  virtual IXMLDOMNode* asNode() noexcept = 0;
  // The interface query without the test's failure steering.
  virtual HRESULT query(REFIID iid, void** object) noexcept = 0;

  // The object behind a node interface of this DOM; null for a null or foreign node.
  static NodeBase* of(IXMLDOMNode* node) noexcept { return node ? dynamic_cast<NodeBase*>(node) : nullptr; }

 protected:
  NodeBase(TreePtr tree, xmlNodePtr node) noexcept;
  // Frees the node's detached subtree when this was the last object referring into it.
  virtual ~NodeBase();
  // Makes this object stand for another node (a document that loaded new content).
  void rebind(TreePtr tree, xmlNodePtr node) noexcept;

 private:
  TreePtr tree_;
  xmlNodePtr node_;
};

// The object of a node with a new reference: the one that exists, or a new one of the node's kind.
CComPtr<IXMLDOMNode> wrapNode(const TreePtr& tree, xmlNodePtr node);

// Hands a node out as interface I; a missing node is S_FALSE with a null out.
template <class I>
HRESULT handOut(const TreePtr& tree, xmlNodePtr node, I** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!node) return S_FALSE;
  CComPtr<IXMLDOMNode> object = wrapNode(tree, node);
  return NodeBase::of(object)->query(I::iid, reinterpret_cast<void**>(out));
}

// Hands out a node just made outside the tree; it is freed when no object can be made for it.
template <class I>
HRESULT handOutNew(const TreePtr& tree, xmlNodePtr node, I** out) {
  if (!out) {
    xmlFreeNode(node);
    return E_POINTER;
  }
  *out = nullptr;
  CComPtr<IXMLDOMNode> object;
  try {
    object = wrapNode(tree, node);
  } catch (...) {
    xmlFreeNode(node);
    throw;
  }
  return NodeBase::of(object)->query(I::iid, reinterpret_cast<void**>(out));
}

}  // namespace Korb::Dom
