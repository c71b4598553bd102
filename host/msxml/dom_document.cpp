/*
 * Implements the DOM document: it creates nodes, loads content from files, strings and streams,
 * and writes it back. Each load path gathers its input, passes it to parseDocument and ends in
 * takeContent, which swaps the new tree in under the same COM object. File and stream output share
 * documentFileText. A parse failure is kept in lastFailure_, from which get_parseError makes a
 * snapshot.
 */
#include "host/msxml/dom_document.h"

#include <libxml/parser.h>

#include <fstream>
#include <iterator>
#include <new>

#include "host/com/class_registry.h"
#include "host/com/com_call.h"
#include "host/com/ref_counted.h"
#include "host/msxml/dom_node_operations.h"
#include "host/msxml/dom_parser.h"
#include "host/msxml/dom_persist_stream.h"
#include "host/msxml/dom_serializer.h"
#include "host/msxml/dom_strings.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/win/file_system.h"

namespace Korb::Dom {
namespace {

// Strings that libxml2 allocates have to go back through xmlFree rather than delete.
struct XmlFree {
  void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlString = std::unique_ptr<xmlChar, XmlFree>;

// Reads bstrVal unconditionally, so callers check for VT_BSTR first. A null BSTR counts as an
// empty string.
std::filesystem::path pathOf(const VARIANT& location) {
  return nativePath(location.bstrVal ? std::wstring(location.bstrVal) : std::wstring());
}

// Registered when the host library loads.
[[maybe_unused]] const bool registered = (registerComClass(CLSID_DOMDocument60, createDocument), true);

}  // namespace

HRESULT DocumentObject::get_documentElement(IXMLDOMElement** element) {
  return guardedComCall(L"IXMLDOMDocument::get_documentElement",
                        [&] { return handOut(tree(), xmlDocGetRootElement(doc()), element); });
}

HRESULT DocumentObject::createElement(BSTR tagName, IXMLDOMElement** element) {
  return guardedComCall(L"IXMLDOMDocument::createElement", [&] {
    const std::string name = utf8Of(tagName);
    if (!isValidName(name)) return E_FAIL;
    // The name is used whole: "p:item" becomes the node's name, colon included, with no namespace
    // attached. The node belongs to the document but is not yet linked into its tree.
    xmlNodePtr node = xmlNewDocNode(doc(), nullptr, xmlText(name), nullptr);
    return node ? handOutNew(tree(), node, element) : E_OUTOFMEMORY;
  });
}

HRESULT DocumentObject::createNode(VARIANT type, BSTR name, BSTR namespaceURI, IXMLDOMNode** node) {
  return guardedComCall(L"IXMLDOMDocument::createNode", [&] {
    if (!node) return E_POINTER;
    *node = nullptr;
    CComVariant kind;
    // The type may arrive in any variant form that converts to a long; one that does not is
    // refused before a node is made.
    if (FAILED(VariantChangeType(&kind, &type, 0, VT_I4))) return E_INVALIDARG;
    HRESULT hr = S_OK;
    xmlNodePtr created = newNode(static_cast<DOMNodeType>(kind.lVal), utf8Of(name), utf8Of(namespaceURI), hr);
    return created ? handOutNew(tree(), created, node) : hr;
  });
}

// Makes an unlinked node, or returns null with the reason in hr. hr starts as out of memory, so a
// null from libxml2 needs no further handling; a break means a bad name and ends in E_FAIL. When a
// node is returned, hr has no meaning and has to be ignored.
xmlNodePtr DocumentObject::newNode(DOMNodeType type, const std::string& name, const std::string& namespaceUri,
                                   HRESULT& hr) {
  hr = E_OUTOFMEMORY;
  switch (type) {
    case NODE_ELEMENT: {
      if (!isValidName(name)) break;
      if (namespaceUri.empty()) return xmlNewDocNode(doc(), nullptr, xmlText(name), nullptr);
      xmlChar* prefixText = nullptr;
      // "p:item" splits into the local name "item" and the prefix "p". A name without a colon
      // gives null for both, so the whole name is used and the namespace is declared as the
      // default one.
      XmlString local(xmlSplitQName2(xmlText(name), &prefixText));
      XmlString prefix(prefixText);
      xmlNodePtr element = xmlNewDocNode(doc(), nullptr, local ? local.get() : xmlText(name), nullptr);
      if (!element) return nullptr;
      // The namespace is declared on the element itself, since an unlinked node has no ancestors
      // to take a declaration from.
      xmlSetNs(element, xmlNewNs(element, xmlText(namespaceUri), prefix.get()));
      return element;
    }
    case NODE_ATTRIBUTE:
      if (!isValidName(name)) break;
      // Attributes are only made without a namespace; nothing in the host asks for more.
      if (!namespaceUri.empty()) {
        hr = E_NOTIMPL;
        return nullptr;
      }
      return reinterpret_cast<xmlNodePtr>(xmlNewDocProp(doc(), xmlText(name), nullptr));
    case NODE_TEXT:
      return xmlNewDocText(doc(), xmlText(""));
    case NODE_CDATA_SECTION:
      return xmlNewCDataBlock(doc(), xmlText(""), 0);
    case NODE_COMMENT:
      return xmlNewDocComment(doc(), xmlText(""));
    case NODE_PROCESSING_INSTRUCTION:
      // xmlValidateName returns 0 for a valid name, so any other result is a refusal.
      if (name.empty() || xmlValidateName(xmlText(name), 0) != 0) break;
      return xmlNewDocPI(doc(), xmlText(name), nullptr);
    default:
      hr = E_INVALIDARG;
      return nullptr;
  }
  hr = E_FAIL;  // a name that XML does not allow
  return nullptr;
}

HRESULT DocumentObject::load(VARIANT source, VARIANT_BOOL* ok) {
  return guardedComCall(L"IXMLDOMDocument::load", [&] {
    // Set first, so that each early return leaves the caller with a defined answer.
    if (ok) *ok = VARIANT_FALSE;
    if (source.vt != VT_BSTR) return E_INVALIDARG;
    std::ifstream file(pathOf(source), std::ios::binary);
    if (!file) {
      lastFailure_ = {kParseErrorBase + 1549, "the file cannot be opened", 0, 0};
      // A file that cannot be opened still replaces the content with an empty document and returns
      // S_FALSE, as a failed parse does.
      return takeContent(nullptr, ok);
    }
    std::string bytes;
    char buffer[1 << 16];
    // The last block is usually short and makes read() fail, so gcount() decides whether it holds
    // data. A file of 70,000 bytes comes as 65,536, then 4,464, then 0, which ends the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
      bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
      if (bytes.size() > kMaxDocumentBytes) break;  // the parser refuses it without reading the rest
    }
    // Reaching the end also sets the fail state; only bad() tells a real read error from it.
    if (file.bad()) {
      lastFailure_ = {kParseErrorBase + 1549, "the file cannot be read", 0, 0};
      return takeContent(nullptr, ok);
    }
    return takeContent(parseDocument(bytes, nullptr, &lastFailure_), ok);
  });
}

HRESULT DocumentObject::loadXML(BSTR text, VARIANT_BOOL* ok) {
  return guardedComCall(L"IXMLDOMDocument::loadXML", [&] {
    if (ok) *ok = VARIANT_FALSE;
    // The text is UTF-8 after the conversion, whatever encoding its XML declaration names, so the
    // encoding is passed along.
    return takeContent(parseDocument(utf8Of(text), "UTF-8", &lastFailure_), ok);
  });
}

HRESULT DocumentObject::save(VARIANT destination) {
  return guardedComCall(L"IXMLDOMDocument::save", [&] {
    if (destination.vt != VT_BSTR) return E_INVALIDARG;
    // The text is built before the file is opened, because opening truncates: a failure here
    // leaves an existing file untouched.
    const auto text = documentFileText(doc());
    if (!text) return E_OUTOFMEMORY;
    std::ofstream file(pathOf(destination), std::ios::binary | std::ios::trunc);
    if (!file) return E_ACCESSDENIED;
    file.write(text->data(), static_cast<std::streamsize>(text->size()));
    // Closing flushes what is still buffered, so a write error may show only now; the state is
    // tested afterwards.
    file.close();
    return file ? S_OK : E_FAIL;
  });
}

HRESULT DocumentObject::query(REFIID iid, void** object) noexcept {
  if (iid == IPersistStreamInit::iid) return handOutPersistStream(this, object);
  return NodeObject::query(iid, object);
}

HRESULT DocumentObject::saveToStream(IStream* stream) {
  return guardedComCall(L"IPersistStreamInit::Save", [&] {
    if (stream == nullptr) return E_POINTER;
    const auto text = documentFileText(doc());
    if (!text) return E_OUTOFMEMORY;
    // The limit used for reading, applied before the first byte is written.
    if (text->size() > kMaxDocumentBytes) return E_OUTOFMEMORY;
    ULONG written = 0;
    const HRESULT hr = stream->Write(text->data(), static_cast<ULONG>(text->size()), &written);
    // A stream can report success and still take fewer bytes than given; that counts as a full
    // medium.
    return FAILED(hr) ? hr : written == text->size() ? S_OK : STG_E_MEDIUMFULL;
  });
}

HRESULT DocumentObject::loadFromStream(IStream* stream) {
  return guardedComCall(L"IPersistStreamInit::Load", [&] {
    if (stream == nullptr) return E_POINTER;
    std::string bytes;
    char buffer[1 << 12];
    ULONG read = 0;
    do {
      // A read error returns before takeContent, so the current content stays, whereas text that
      // does not parse is replaced by an empty document.
      if (FAILED(stream->Read(buffer, sizeof buffer, &read))) return E_FAIL;
      bytes.append(buffer, read);
    } while (read == sizeof buffer && bytes.size() <= kMaxDocumentBytes);
    VARIANT_BOOL ok = VARIANT_FALSE;
    takeContent(parseDocument(bytes, nullptr, &lastFailure_), &ok);
    // ok is still false when takeContent could not make a document, so that case fails here too.
    return ok == VARIANT_TRUE ? S_OK : E_FAIL;
  });
}

HRESULT DocumentObject::clearContent() {
  // takeContent returns S_FALSE whenever it is given no parsed document; here that is the wanted
  // result and becomes S_OK.
  return takeContent(nullptr, nullptr) == E_OUTOFMEMORY ? E_OUTOFMEMORY : S_OK;
}

HRESULT DocumentObject::takeContent(xmlDocPtr parsed, VARIANT_BOOL* ok) {
  xmlDocPtr content = parsed ? parsed : newDocument();
  // Returns before the rebind, so when memory runs out the document keeps its old content.
  if (!content) return E_OUTOFMEMORY;
  // This object moves to the new document node, so pointers the caller holds to the document stay
  // valid and see the new content.
  rebind(makeTree(content), reinterpret_cast<xmlNodePtr>(content));
  if (ok) *ok = parsed ? VARIANT_TRUE : VARIANT_FALSE;
  return parsed ? S_OK : S_FALSE;
}

namespace {

// A copy of the failure as it stood when asked for.
class ParseErrorObject final : public RefCounted<IXMLDOMParseError> {
 public:
  explicit ParseErrorObject(ParseFailure failure) : failure_(std::move(failure)) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return answerQuery(iid, object, {IUnknown::iid, IDispatch::iid, IXMLDOMParseError::iid});
  }
  HRESULT get_errorCode(long* code) override { return out(code, failure_.code); }
  HRESULT get_line(long* line) override { return out(line, failure_.line); }
  HRESULT get_linepos(long* column) override { return out(column, failure_.column); }
  HRESULT get_reason(BSTR* reason) override { return handOutText(failure_.reason, reason); }

 private:
  static HRESULT out(long* to, long value) {
    if (!to) return E_POINTER;
    *to = value;
    return S_OK;
  }
  ParseFailure failure_;
};

}  // namespace

HRESULT DocumentObject::get_parseError(IXMLDOMParseError** error) {
  return guardedComCall(L"IXMLDOMDocument::get_parseError", [&] {
    if (!error) return E_POINTER;
    CComPtr<IXMLDOMParseError> made(new ParseErrorObject(lastFailure_));
    *error = made.Detach();
    return S_OK;
  });
}

HRESULT createDocument(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // No guardedComCall surrounds this function, so it turns a failed allocation into a result code
  // itself.
  try {
    xmlDocPtr doc = newDocument();
    if (!doc) return E_OUTOFMEMORY;
    const TreePtr tree = makeTree(doc);
    // Holds the document during the query and lets go on return; the caller's reference is the one
    // that query() hands out.
    CComPtr<IXMLDOMNode> document = wrapNode(tree, reinterpret_cast<xmlNodePtr>(doc));
    return NodeBase::of(document)->query(iid, object);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace Korb::Dom
