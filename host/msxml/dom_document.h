#pragma once
#include "host/msxml/dom_node_object.h"
#include "host/msxml/dom_parser.h"
#include "hostapi/com/data_object.h"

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
  // Also answers IPersistStreamInit, through an object of its own (dom_persist_stream.h).
  HRESULT query(REFIID iid, void** object) noexcept override;

  // The document's file text written at the stream's position; a document read from the stream's
  // position to its end, parsed as a file is.
  HRESULT saveToStream(IStream* stream);
  HRESULT loadFromStream(IStream* stream);
  // An empty document in place of the content.
  HRESULT clearContent();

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
