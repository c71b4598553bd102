#include "host/msxml/dom_parser.h"

#include <libxml/parser.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "hostapi/com/hresult.h"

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

namespace {

void describe(const xmlParserCtxtPtr context, ParseFailure& failure) {
  const xmlError* error = xmlCtxtGetLastError(context);
  failure.code = kParseErrorBase + (error ? error->code : 1);
  failure.reason = error && error->message ? error->message : "the text is not well-formed XML";
  while (!failure.reason.empty() && (failure.reason.back() == '\n' || failure.reason.back() == ' ')) {
    failure.reason.pop_back();
  }
  failure.line = error ? error->line : 0;
  failure.column = error ? error->int2 : 0;
}

}  // namespace

xmlDocPtr parseDocument(std::string_view bytes, const char* encoding, ParseFailure* failure) {
  initializeOnce();
  ParseFailure ignored;
  ParseFailure& why = failure ? *failure : ignored;
  why = ParseFailure();
  if (bytes.size() > kMaxDocumentBytes) {
    why = {kDocumentTooLarge, "the document is larger than 32 MiB", 0, 0};
    return nullptr;
  }
  std::unique_ptr<xmlParserCtxt, ContextDeleter> context(xmlNewParserCtxt());
  if (!context) {
    why = {static_cast<long>(E_OUTOFMEMORY), "no memory to parse the document", 0, 0};
    return nullptr;
  }
  // libxml2 itself stops at 256 levels of elements (kMaxDocumentDepth) unless asked for huge
  // documents, which the host never does.
  xmlDocPtr doc = xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                    encoding, kParseOptions);
  if (!doc || !context->wellFormed) {
    describe(context.get(), why);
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
