#pragma once
// Ownership of libxml2 trees behind the DOM objects.
//
// A `Tree` owns one xmlDoc and is shared by every object that wraps a node of it, so a document lives
// as long as any of its nodes is referenced. Each node has at most one object, found through the
// node's `_private` field. A node taken out of the tree (removed, replaced, or made and never
// inserted) heads a detached subtree; that subtree is freed as soon as no object refers to any node in
// it, which is checked whenever such an object dies and whenever a node is discarded.
#include <libxml/tree.h>

#include <memory>

namespace Korb::Dom {

class Tree {
 public:
  explicit Tree(xmlDocPtr doc) noexcept : doc_(doc) {}
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
  ~Tree() { xmlFreeDoc(doc_); }

  xmlDocPtr doc() const noexcept { return doc_; }

 private:
  xmlDocPtr doc_;
};

using TreePtr = std::shared_ptr<Tree>;

// Takes a node out of its parent. An element keeps the namespace declarations it uses.
void detach(xmlNodePtr node);
// Frees the detached subtree that holds `node` when no object refers to a node in it; nodes inside a
// document's tree are left alone.
void freeIfUnreferenced(xmlNodePtr node);
// Detaches a node and frees it unless an object still refers to it or to a node below it.
void discard(xmlNodePtr node);

}  // namespace Korb::Dom

namespace Korb::Dom {

// A tree for a new document; the document is freed when the tree cannot be made.
TreePtr makeTree(xmlDocPtr doc);

}  // namespace Korb::Dom
