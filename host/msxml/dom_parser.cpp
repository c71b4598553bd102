#include "host/msxml/dom_parser.h"

#include <libxml/parser.h>

#include <climits>
#include <memory>

namespace Korb::Dom {
namespace {

// Parsing stays local and literal: no network, no external DTD, and entity references stay
// references (no substitution, so nothing outside the text is fetched or expanded). Whitespace-only
// text between elements is dropped, as MSXML does while preserveWhiteSpace is off. Errors are
// answered, not printed.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void initializeOnce() {
  static const bool initialized = [] {
    xmlInitParser();
    return true;
  }();
  (void)initialized;
}

struct ContextDeleter {
  void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};

}  // namespace

xmlDocPtr parseDocument(std::string_view bytes, const char* encoding) {
  initializeOnce();
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
  std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
  if (!context) return nullptr;
  xmlDocPtr doc = xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                    encoding, kParseOptions);
  if (doc && !context->wellFormed) {
    xmlFreeDoc(doc);
    return nullptr;
  }
  return doc;
}

xmlDocPtr newDocument() {
  initializeOnce();
  return xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
}

}  // namespace Korb::Dom
