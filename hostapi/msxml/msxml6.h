#pragma once
// The MSXML 6 DOM: documents, nodes, elements, attributes, node lists and attribute maps. Methods
// answer S_OK, S_FALSE when there is nothing to hand out (the out pointer is then null), or a failure.
// A node hands out further nodes with one reference each; a node keeps its document alive, and a node
// removed from its tree lives on while it is referenced.
#include "hostapi/com/bstr.h"
#include "hostapi/com/unknown.h"
#include "hostapi/com/variant.h"

enum DOMNodeType {
  NODE_INVALID = 0,
  NODE_ELEMENT = 1,
  NODE_ATTRIBUTE = 2,
  NODE_TEXT = 3,
  NODE_CDATA_SECTION = 4,
  NODE_ENTITY_REFERENCE = 5,
  NODE_ENTITY = 6,
  NODE_PROCESSING_INSTRUCTION = 7,
  NODE_COMMENT = 8,
  NODE_DOCUMENT = 9,
  NODE_DOCUMENT_TYPE = 10,
  NODE_DOCUMENT_FRAGMENT = 11,
  NODE_NOTATION = 12,
};

struct IXMLDOMAttribute;
struct IXMLDOMDocument;
struct IXMLDOMElement;
struct IXMLDOMNamedNodeMap;
struct IXMLDOMNodeList;

struct IXMLDOMNode : IDispatch {
  static constexpr IID iid{0x2933BF80, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  virtual HRESULT get_nodeName(BSTR* name) = 0;
  // The text of attributes, text, CDATA, comments and processing instructions; VT_NULL (S_FALSE) for
  // the other kinds.
  virtual HRESULT get_nodeValue(VARIANT* value) = 0;
  virtual HRESULT put_nodeValue(VARIANT value) = 0;
  virtual HRESULT get_nodeType(DOMNodeType* type) = 0;
  virtual HRESULT get_parentNode(IXMLDOMNode** parent) = 0;
  // A live list: it follows later changes of the children.
  virtual HRESULT get_childNodes(IXMLDOMNodeList** children) = 0;
  virtual HRESULT get_firstChild(IXMLDOMNode** child) = 0;
  virtual HRESULT get_lastChild(IXMLDOMNode** child) = 0;
  virtual HRESULT get_previousSibling(IXMLDOMNode** sibling) = 0;
  virtual HRESULT get_nextSibling(IXMLDOMNode** sibling) = 0;
  // The attributes of an element (a live map); null (S_FALSE) for the other kinds.
  virtual HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) = 0;
  virtual HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** removed) = 0;
  // Moves the child to the end of this node's children. The child must belong to the same document.
  virtual HRESULT appendChild(IXMLDOMNode* child, IXMLDOMNode** appended) = 0;
  virtual HRESULT hasChildNodes(VARIANT_BOOL* has) = 0;
  // Null (S_FALSE) for a document.
  virtual HRESULT get_ownerDocument(IXMLDOMDocument** document) = 0;
  // A copy outside the tree; a shallow copy of an element keeps its attributes.
  virtual HRESULT cloneNode(VARIANT_BOOL deep, IXMLDOMNode** clone) = 0;
  // The text of the node and its descendants.
  virtual HRESULT get_text(BSTR* text) = 0;
  // On an element, replaces its children by one text node.
  virtual HRESULT put_text(BSTR text) = 0;
  virtual HRESULT get_xml(BSTR* xml) = 0;
  // XPath 1.0 from this node; a list that does not follow later changes.
  virtual HRESULT selectNodes(BSTR query, IXMLDOMNodeList** nodes) = 0;
  // The first node in document order, or null (S_FALSE) when nothing matches.
  virtual HRESULT selectSingleNode(BSTR query, IXMLDOMNode** node) = 0;

 protected:
  ~IXMLDOMNode() = default;
};

struct IXMLDOMNodeList : IDispatch {
  static constexpr IID iid{0x2933BF82, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  // Null (S_FALSE) outside the list.
  virtual HRESULT get_item(long index, IXMLDOMNode** item) = 0;
  virtual HRESULT get_length(long* length) = 0;
  // The item at the list's cursor, which then moves on; null (S_FALSE) past the end.
  virtual HRESULT nextNode(IXMLDOMNode** next) = 0;
  virtual HRESULT reset() = 0;

 protected:
  ~IXMLDOMNodeList() = default;
};

struct IXMLDOMNamedNodeMap : IDispatch {
  static constexpr IID iid{0x2933BF83, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  // By qualified name, case-sensitive; null (S_FALSE) when absent.
  virtual HRESULT getNamedItem(BSTR name, IXMLDOMNode** item) = 0;
  virtual HRESULT get_item(long index, IXMLDOMNode** item) = 0;
  virtual HRESULT get_length(long* length) = 0;
  virtual HRESULT nextNode(IXMLDOMNode** next) = 0;
  virtual HRESULT reset() = 0;

 protected:
  ~IXMLDOMNamedNodeMap() = default;
};

struct IXMLDOMAttribute : IXMLDOMNode {
  static constexpr IID iid{0x2933BF85, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  virtual HRESULT get_name(BSTR* name) = 0;
  virtual HRESULT get_value(VARIANT* value) = 0;
  virtual HRESULT put_value(VARIANT value) = 0;

 protected:
  ~IXMLDOMAttribute() = default;
};

struct IXMLDOMElement : IXMLDOMNode {
  static constexpr IID iid{0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  virtual HRESULT get_tagName(BSTR* name) = 0;
  // VT_BSTR, or VT_NULL (S_FALSE) when the element has no such attribute.
  virtual HRESULT getAttribute(BSTR name, VARIANT* value) = 0;
  // The value is stored as its text: VT_I4 as decimal digits, VT_R8 with up to 15 significant digits.
  virtual HRESULT setAttribute(BSTR name, VARIANT value) = 0;
  virtual HRESULT removeAttribute(BSTR name) = 0;
  virtual HRESULT getAttributeNode(BSTR name, IXMLDOMAttribute** attribute) = 0;

 protected:
  ~IXMLDOMElement() = default;
};

// Why the last load of a document failed: an error code (0 after a load that succeeded), the
// reason, and the line and column (from 1) where the parser stopped.
struct IXMLDOMParseError : IDispatch {
  static constexpr IID iid{0x3EFAA426, 0x272F, 0x11D2, {0x83, 0x6F, 0x00, 0x00, 0xF8, 0x7A, 0x77, 0x82}};

  virtual HRESULT get_errorCode(long* code) = 0;
  virtual HRESULT get_reason(BSTR* reason) = 0;
  virtual HRESULT get_line(long* line) = 0;
  virtual HRESULT get_linepos(long* column) = 0;

 protected:
  ~IXMLDOMParseError() = default;
};

struct IXMLDOMDocument : IXMLDOMNode {
  static constexpr IID iid{0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

  virtual HRESULT get_documentElement(IXMLDOMElement** element) = 0;
  virtual HRESULT createElement(BSTR tagName, IXMLDOMElement** element) = 0;
  // `type` is a DOMNodeType number (element, attribute, text, CDATA, processing instruction or
  // comment); an empty namespace gives a node without one.
  virtual HRESULT createNode(VARIANT type, BSTR name, BSTR namespaceURI, IXMLDOMNode** node) = 0;
  // Parses a file given by its path (VT_BSTR). A document that cannot be read or parsed answers
  // S_FALSE with `ok` false and leaves this document empty.
  virtual HRESULT load(VARIANT source, VARIANT_BOOL* ok) = 0;
  virtual HRESULT loadXML(BSTR xml, VARIANT_BOOL* ok) = 0;
  // Writes the document as UTF-8 to a file given by its path (VT_BSTR).
  virtual HRESULT save(VARIANT destination) = 0;
  // The error of the last load or loadXML. Documents above 32 MiB or nested deeper than 256
  // elements are refused.
  virtual HRESULT get_parseError(IXMLDOMParseError** error) = 0;

 protected:
  ~IXMLDOMDocument() = default;
};

inline constexpr const IID& IID_IXMLDOMNode = IXMLDOMNode::iid;
inline constexpr const IID& IID_IXMLDOMNodeList = IXMLDOMNodeList::iid;
inline constexpr const IID& IID_IXMLDOMNamedNodeMap = IXMLDOMNamedNodeMap::iid;
inline constexpr const IID& IID_IXMLDOMAttribute = IXMLDOMAttribute::iid;
inline constexpr const IID& IID_IXMLDOMElement = IXMLDOMElement::iid;
inline constexpr const IID& IID_IXMLDOMDocument = IXMLDOMDocument::iid;

// The MSXML 6 document class, made with CoCreateInstance.
inline constexpr CLSID CLSID_DOMDocument60{
    0x88D96A05, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}};
