#pragma once
// Node lists: the live list of a node's children and the fixed list of an XPath selection.
#include <vector>

#include "host/msxml/dom_node_base.h"

namespace Korb::Dom {

// Item access and the list's cursor over `size` and `itemAt`.
class NodeListObject : public RefCounted<IXMLDOMNodeList> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  HRESULT get_item(long index, IXMLDOMNode** item) override;
  HRESULT get_length(long* length) override;
  HRESULT nextNode(IXMLDOMNode** next) override;
  HRESULT reset() override;

 protected:
  virtual long size() = 0;
  // S_FALSE with null outside the list.
  virtual HRESULT itemAt(long index, IXMLDOMNode** item) = 0;

 private:
  long cursor_ = 0;
};

// Follows the owner's children as they change: its cursor is a position, so removing the child just
// handed out makes the next call skip one.
class ChildNodeList final : public NodeListObject {
 public:
  explicit ChildNodeList(NodeBase& owner) : owner_(owner.asNode()), base_(owner) {}

 private:
  long size() override;
  HRESULT itemAt(long index, IXMLDOMNode** item) override;

  CComPtr<IXMLDOMNode> owner_;
  NodeBase& base_;
};

// Holds the nodes that were selected, whatever happens to them afterwards.
class SelectedNodeList final : public NodeListObject {
 public:
  explicit SelectedNodeList(std::vector<CComPtr<IXMLDOMNode>> nodes) : nodes_(std::move(nodes)) {}

 private:
  long size() override { return static_cast<long>(nodes_.size()); }
  HRESULT itemAt(long index, IXMLDOMNode** item) override;

  std::vector<CComPtr<IXMLDOMNode>> nodes_;
};

}  // namespace Korb::Dom
