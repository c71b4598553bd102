/*
 * Links a COM wrapper and its libxml2 node both ways, through node_ and the node's _private field.
 */
#include "host/msxml/dom_node_base.h"

#include <utility>

namespace Korb::Dom {

NodeBase::NodeBase(TreePtr tree, xmlNodePtr node) noexcept : tree_(std::move(tree)), node_(node) {
  node_->_private = this;
}

NodeBase::~NodeBase() {
  node_->_private = nullptr;
  freeIfUnreferenced(node_);
}

void NodeBase::rebind(TreePtr tree, xmlNodePtr node) noexcept {
  node_->_private = nullptr;
  node_ = node;
  node_->_private = this;
  // Replaced last: letting go of the old tree may free the old node, which is written to above.
  tree_ = std::move(tree);
}

}  // namespace Korb::Dom
