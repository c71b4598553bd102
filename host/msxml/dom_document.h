#pragma once
#include "host/msxml/dom_node_object.h"
#include "host/msxml/dom_parser.h"

namespace Korb::Dom {

class DocumentObject final : public NodeObject<IXMLDOMDocument> {
 public:
  DocumentObject(TreePtr tree, xmlNodePtr node) noexcept : NodeObject(std::move(tree), node) {}

  HRESULT get_documentElement(IXMLDOMElement** element) override;
  HRESULT createElement(BSTR tagName, IXMLDOMElement** element) override;
  HRESULT createNode(VARIANT type, BSTR name, BSTR namespaceURI, IXMLDOMNode** node) override;
  HRESULT load(VARIANT source, VARIANT_BOOL* ok) override;
  HRESULT loadXML(BSTR xml, VARIANT_BOOL* ok) override;
  HRESULT save(VARIANT destination) override;
  HRESULT get_parseError(IXMLDOMParseError** error) override;

 private:
  xmlDocPtr doc() const noexcept { return xml()->doc; }
  xmlNodePtr newNode(DOMNodeType type, const std::string& name, const std::string& namespaceUri, HRESULT& hr);
  // Puts a parsed document in place of the content, or an empty one when parsing failed. Objects of
  // the old content keep their own tree.
  HRESULT takeContent(xmlDocPtr parsed, VARIANT_BOOL* ok);

  ParseFailure lastFailure_;
};

// Makes an empty document and hands out the interface asked for (the class factory of DOMDocument60).
HRESULT createDocument(REFIID iid, void** object);

}  // namespace Korb::Dom
