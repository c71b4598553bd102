/*
 * Turns a tree of LegacyObjects into XML text and back, guided by the InterfaceRow of each object,
 * which says which properties are attributes, which are child elements and what they are called.
 * Saving appends straight to one wide string in Writer. Reading has libxml2 build a tree from
 * UTF-8 text, or takes a tree that exists already, checks for a document type and the root's name,
 * and lets Reader fill fresh objects recursively. Both directions count the root as depth 1 and
 * share one depth limit. A failure gives an empty result, with its reason in the caller's problem
 * string.
 */
#include "host/legacymtl/legacy_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "host/legacymtl/legacy_object.h"
#include "host/win/base64.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/legacymtl/legacy_material.h"
#include "hostapi/win/text.h"

namespace Korb::Legacy {
namespace {

constexpr std::size_t kInitialTextCapacity = 8192;

// Freeing the document frees its whole tree, so node pointers and views into their text must not
// outlive the DocPtr.
struct DocFree {
  void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
struct ContextFree {
  void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;
struct TextFree {
  void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlText = std::unique_ptr<xmlChar, TextFree>;

// The view borrows the text and copies nothing. Null, which libxml2 uses for absent content,
// becomes an empty view.
std::string_view view(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// Writer and Reader both ask this, so they agree on the form of a property. The kinds not listed
// here are child elements, and a new scalar kind has to be added here as well as to readScalar.
bool isAttribute(PropertyKind kind) {
  return kind == PropertyKind::Int || kind == PropertyKind::Short || kind == PropertyKind::Float ||
         kind == PropertyKind::Bool || kind == PropertyKind::Text;
}

// ---- writing ----

// ASCII widened in place, with no wide copy made first.
void appendNarrow(std::wstring& out, const char* begin, const char* end) {
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(end - begin));
  std::copy(begin, end, out.begin() + static_cast<std::ptrdiff_t>(at));
}

// Numbers as the shortest text that reads back as the same value.
template <class T>
void appendNumber(std::wstring& out, T value) {
  // The longest 32-bit integer, -2147483648, takes 11 characters and the shortest form of a float
  // stays well below 64, so the conversion has room and its error code is not looked at.
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  appendNarrow(out, buffer, written.ptr);
}

// Floats as the shortest text that reads back as the same value. Most of a material's are small whole
// numbers, whose shortest text is their digits (below 10,000 never an exponent, which would be
// longer), written without the general conversion; -0 keeps its sign there.
void appendFloat(std::wstring& out, float value) {
  constexpr float kPlainWholeBelow = 10000.0f;
  // The range is tested first because casting a float that does not fit an int is undefined. NaN
  // fails these comparisons and takes the general path. For example, 2.0 casts to 2, compares
  // equal and is written as 2, while 0.5 casts to 0, differs and is written as 0.5.
  if (value > -kPlainWholeBelow && value < kPlainWholeBelow &&
      value == static_cast<float>(static_cast<int>(value)) && !(value == 0.0f && std::signbit(value))) {
    appendNumber(out, static_cast<int>(value));
    return;
  }
  appendNumber(out, value);
}

// Whether XML 1.0 can carry the character at all (as itself or as a reference).
bool isXmlCharacter(wchar_t c) {
  // One wchar_t is taken as one code point. Values from D800 to DFFF, the halves of surrogate
  // pairs, fall between the ranges and are refused.
  const auto code = static_cast<std::uint32_t>(c);
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The tree written straight into text: the model's values are wide already, and a tree of libxml2
// nodes would only be dumped again.
class Writer {
 public:
  explicit Writer(std::wstring& problem) : problem_(problem) {}

  bool writeDocument(LegacyObject& root) {
    // A material's text is a few kilobytes: one allocation up front spares the regrowth.
    out_.reserve(kInitialTextCapacity);
    out_ = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (!writeElement(root, root.row().wideElement, 1)) return false;
    out_ += L'\n';
    return true;
  }

  std::wstring& text() { return out_; }

 private:
  // The characters a text keeps as they are run up to the next one that is written as a reference.
  static bool isPlain(wchar_t c) {
    return c != L'&' && c != L'<' && c != L'>' && c != L'"' && c != L'\n' && c != L'\r' && c != L'\t';
  }

  // Copies runs of plain characters in one append and puts a reference between them: for a<b the
  // run "a" goes out, then the reference for the less-than sign, then the run "b". A null string
  // counts as empty, and the text ends at its first terminator. After a refusal the output is left
  // incomplete, and writeLegacyXml drops it.
  bool appendEscaped(const wchar_t* text) {
    if (!text) return true;
    for (const wchar_t* c = text; *c;) {
      const wchar_t* run = c;
      while (*c && isPlain(*c)) {
        // Only plain characters need this check, since the ones written as references are all
        // legal in XML.
        if (!isXmlCharacter(*c)) {
          problem_ = L"a text of the material holds a character that XML cannot carry";
          return false;
        }
        ++c;
      }
      out_.append(run, c);
      if (!*c) break;
      out_ += escapeOf(*c++);
    }
    return true;
  }

  // Called just for characters that isPlain turns down, so the default case is the tab. A
  // character added to isPlain needs its own case here. Line breaks and tabs become references
  // because a parser turns literal ones in an attribute value into spaces.
  static std::wstring_view escapeOf(wchar_t c) {
    switch (c) {
      case L'&':
        return L"&amp;";
      case L'<':
        return L"&lt;";
      case L'>':
        return L"&gt;";
      case L'"':
        return L"&quot;";
      case L'\n':
        return L"&#10;";
      case L'\r':
        return L"&#13;";
      default:
        return L"&#9;";
    }
  }

  // Goes by the type the variant holds, not by the kind in the row. A value of a type not listed
  // adds nothing, which leaves the attribute with an empty text.
  bool appendScalar(const VARIANT& value) {
    switch (value.vt) {
      case VT_I4:
        appendNumber(out_, value.lVal);
        return true;
      case VT_I2:
        appendNumber(out_, value.iVal);
        return true;
      case VT_R4:
        appendFloat(out_, value.fltVal);
        return true;
      case VT_BOOL:
        out_ += value.boolVal ? std::wstring_view(L"true") : std::wstring_view(L"false");
        return true;
      case VT_BSTR:
        return appendEscaped(value.bstrVal);
      default:
        return true;
    }
  }

  // The parent chooses the element name, because an object can appear under its own class name or
  // under the name of the property that holds it. Attributes come first, then the property
  // children in row order, then the items. The depth limit also ends the recursion if objects were
  // to hold each other in a circle.
  bool writeElement(LegacyObject& object, const std::wstring& name, int depth) {
    if (depth > kMaxLegacyXmlDepth) {
      problem_ = L"the material nests deeper than " + std::to_wstring(kMaxLegacyXmlDepth) + L" elements";
      return false;
    }
    const InterfaceRow& row = object.row();
    const std::span<CComVariant> values = object.values();
    out_ += L'<';
    out_ += name;
    for (std::size_t i = 0; i < row.properties.size(); ++i) {
      if (!isAttribute(row.properties[i].kind)) continue;
      out_ += L' ';
      out_ += row.wideXmlNames[i];
      out_ += L"=\"";
      if (!appendScalar(values[i])) return false;
      out_ += L'"';
    }
    out_ += L'>';
    // The length just after the closing bracket of the start tag. If it is the same after the
    // children, nothing was written, and that last bracket can be turned into a slash.
    const std::size_t opened = out_.size();
    for (std::size_t i = 0; i < row.properties.size(); ++i) {
      const VARIANT& value = values[i];
      const PropertyKind kind = row.properties[i].kind;
      if (isAttribute(kind)) continue;
      if (kind == PropertyKind::Bytes) {
        // A property without a byte array gets no element. An array of length zero does get one,
        // so the two cases stay apart in the text.
        if (value.vt != (VT_ARRAY | VT_UI1) || !value.parray) continue;
        if (!writeBytes(value.parray, row.wideXmlNames[i])) return false;
      } else if (LegacyObject* held = LegacyObject::of(value.vt == VT_DISPATCH ? value.pdispVal : nullptr)) {
        // For an Any property the class of the held object is known from the element name alone,
        // so that name is written and readElement looks it up again. Other properties have a class
        // fixed by the row, and their own name is enough.
        const std::wstring& child = kind == PropertyKind::Any ? held->row().wideElement : row.wideXmlNames[i];
        if (!writeElement(*held, child, depth + 1)) return false;
      }
    }
    for (CComVariant& item : object.items()) {
      if (LegacyObject* held = LegacyObject::of(item.vt == VT_DISPATCH ? item.pdispVal : nullptr)) {
        if (!writeElement(*held, held->row().wideElement, depth + 1)) return false;
      }
    }
    if (out_.size() == opened) {
      // Nothing inside: the element closes itself.
      out_.back() = L'/';
      out_ += L'>';
      return true;
    }
    out_ += L"</";
    out_ += name;
    out_ += L'>';
    return true;
  }

  bool writeBytes(SAFEARRAY* array, const std::wstring& name) {
    void* data = nullptr;
    // Access locks the array until SafeArrayUnaccessData below, so the two calls must stay paired.
    // The elements are single bytes in one dimension, which makes the element count the byte
    // count.
    if (FAILED(SafeArrayAccessData(array, &data))) return false;
    const std::string text =
        encodeBase64(static_cast<const unsigned char*>(data), array->rgsabound[0].cElements);
    SafeArrayUnaccessData(array);
    out_ += L'<';
    out_ += name;
    out_ += L'>';
    appendNarrow(out_, text.data(), text.data() + text.size());
    out_ += L"</";
    out_ += name;
    out_ += L'>';
    return true;
  }

  std::wstring& problem_;
  std::wstring out_;
};

// ---- reading ----

class Reader {
 public:
  explicit Reader(std::wstring& problem) : problem_(problem) {}

  // The object comes in already made, so an attribute or child that the XML leaves out keeps the
  // value it was made with. The first failure stops the walk and passes false up through each
  // level of the recursion.
  bool read(xmlNodePtr element, LegacyObject& object, int depth) {
    if (depth > kMaxLegacyXmlDepth) {
      return fail(element, L"nests deeper than " + std::to_wstring(kMaxLegacyXmlDepth) + L" elements");
    }
    for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next) {
      if (!readAttribute(element, attribute, object)) return false;
    }
    for (xmlNodePtr child = element->children; child; child = child->next) {
      if (!readChild(element, child, object, depth)) return false;
    }
    return true;
  }

  // Returns false in every case, so that callers can report and leave in one statement. The line
  // is that of the node passed in, which for an attribute or stray text is the element around it.
  bool fail(xmlNodePtr node, const std::wstring& what) {
    problem_ = L"line " + std::to_wstring(xmlGetLineNo(node)) + L": element '" + fromUtf8(view(node->name)) +
               L"' " + what;
    return false;
  }

 private:
  // Finds the property by name among the attribute kinds of the row. A name the row does not have
  // is an error, while an attribute that is missing goes unnoticed.
  bool readAttribute(xmlNodePtr element, xmlAttrPtr attribute, LegacyObject& object) {
    const InterfaceRow& row = object.row();
    const std::string_view name = view(attribute->name);
    for (std::size_t i = 0; i < row.properties.size(); ++i) {
      if (!isAttribute(row.properties[i].kind) || row.xmlNames[i] != name) continue;
      // An attribute's value is one text node, or several where a DOM made it so; a reference to an
      // entity is refused, as text holding one does not parse without the document type.
      const xmlNodePtr only = attribute->children;
      // In the usual case of one text node its content is viewed in place. Several nodes are
      // joined into a copy, which joined keeps alive while text views it. With no node at all the
      // text is empty, which suits a text property but is refused for a number.
      const bool single = only && !only->next && only->type == XML_TEXT_NODE;
      for (xmlNodePtr part = only; !single && part; part = part->next) {
        if (part->type != XML_TEXT_NODE)
          return fail(element, L"has an attribute '" + fromUtf8(name) + L"' that refers to an entity");
      }
      const XmlText joined(single ? nullptr : xmlNodeListGetString(element->doc, attribute->children, 1));
      const std::string_view text = single ? view(only->content) : view(joined.get());
      if (readScalar(row.properties[i].kind, text, object.values()[i])) return true;
      return fail(element, L"has an attribute '" + fromUtf8(name) + L"' that is not " +
                               kindName(row.properties[i].kind) + L": '" + fromUtf8(text) + L"'");
    }
    return fail(element, L"has no attribute '" + fromUtf8(name) + L"' in a legacy material");
  }

  static std::wstring kindName(PropertyKind kind) {
    switch (kind) {
      case PropertyKind::Int:
        return L"an integer";
      case PropertyKind::Short:
        return L"a 16-bit integer";
      case PropertyKind::Float:
        return L"a number";
      case PropertyKind::Bool:
        return L"true or false";
      default:
        return L"text";
    }
  }

  template <class T>
  static bool number(std::string_view text, T& value) {
    // The whole text must be used up: "12" is read, while "12px" stops at the p and is refused, as
    // are a leading space or plus sign. A value outside the type fails too, such as 40000 for a
    // 16-bit integer, and leaves the property unchanged.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
  }

  // Numbers and booleans fill in just the payload and leave vt alone, so the value must already
  // carry the type of its kind, by which appendScalar later writes it. Text replaces the whole
  // variant.
  static bool readScalar(PropertyKind kind, std::string_view text, CComVariant& value) {
    switch (kind) {
      case PropertyKind::Int:
        return number(text, value.lVal);
      case PropertyKind::Short:
        return number(text, value.iVal);
      case PropertyKind::Float:
        return number(text, value.fltVal);
      case PropertyKind::Bool:
        // Exactly the two words that appendScalar writes are accepted. Forms such as "1" or "True"
        // are refused.
        if (text != "true" && text != "false") return false;
        value.boolVal = text == "true" ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
      case PropertyKind::Text: {
        const std::optional<std::wstring> wide = decodeUtf8(text);
        if (!wide) return false;
        value = CComVariant(std::wstring_view(*wide));
        return true;
      }
      default:
        return false;
    }
  }

  bool readChild(xmlNodePtr element, xmlNodePtr child, LegacyObject& object, int depth) {
    switch (child->type) {
      case XML_COMMENT_NODE:
      case XML_PI_NODE:
        return true;
      // The parser keeps the white space between elements as text nodes, so indentation arrives
      // here and is skipped. CDATA sections and entity references have node types of their own and
      // end in the default case.
      case XML_TEXT_NODE:
        if (xmlIsBlankNode(child)) return true;
        return fail(element, L"holds text, which a legacy material keeps only in its data elements");
      case XML_ELEMENT_NODE:
        return readElement(child, object, depth);
      default:
        return fail(element, L"holds a node that is not part of a legacy material");
    }
  }

  // Tries the name first as a property of the row, then as the class of an object that goes into
  // the collection or the Any property. Any is passed over in the first search because its element
  // carries the class name of what it holds, not the property's name.
  bool readElement(xmlNodePtr child, LegacyObject& object, int depth) {
    const InterfaceRow& row = object.row();
    const std::string_view name = view(child->name);
    for (std::size_t i = 0; i < row.properties.size(); ++i) {
      const PropertyKind kind = row.properties[i].kind;
      if (isAttribute(kind) || kind == PropertyKind::Any || row.xmlNames[i] != name) continue;
      if (kind == PropertyKind::Bytes) return readBytes(child, object.values()[i]);
      // An Optional or Slot property gets a fresh object for each such element, so a repeated
      // element starts over. Other sub-objects are read into the object already held, and one is
      // made just where none is there.
      if (kind == PropertyKind::Optional || kind == PropertyKind::Slot ||
          object.values()[i].vt != VT_DISPATCH)
        object.makeSubObject(i);
      LegacyObject* sub = LegacyObject::of(object.values()[i].pdispVal);
      return sub && read(child, *sub, depth + 1);
    }
    const InterfaceRow* classRow = findElementRow(name);
    const int any = anyProperty(row);
    // A known class is not enough: the parent also needs a place for it, either a collection or an
    // Any property.
    if (!classRow || (!row.collection && any < 0)) {
      return fail(child, L"is not part of '" + fromUtf8(row.element) + L"' in a legacy material");
    }
    // The new object is filled completely before it is attached. If reading it fails, this pointer
    // lets go of it and the parent has not been touched.
    CComPtr<ILegacyObject> made(LegacyObject::make(*classRow));
    if (!read(child, *LegacyObject::of(made), depth + 1)) return false;
    CComVariant held(static_cast<IDispatch*>(made.get()));
    // The collection comes before the Any property if a row has both, and it takes any number of
    // objects, whereas Any takes one.
    if (row.collection) {
      object.items().push_back(held);
      return true;
    }
    CComVariant& slot = object.values()[static_cast<std::size_t>(any)];
    // An object already in the slot came from an earlier sibling. The second one has been read by
    // now, so an error inside it is reported ahead of this one.
    if (slot.vt == VT_DISPATCH)
      return fail(child, L"comes twice where '" + fromUtf8(row.element) + L"' holds one");
    slot = held;
    return true;
  }

  static int anyProperty(const InterfaceRow& row) {
    for (std::size_t i = 0; i < row.properties.size(); ++i) {
      if (row.properties[i].kind == PropertyKind::Any) return static_cast<int>(i);
    }
    return -1;
  }

  // The text is joined before it is decoded, because a group of four base64 characters may be
  // split between two nodes. Comments and child elements are refused here, unlike in readChild,
  // which skips comments.
  bool readBytes(xmlNodePtr element, CComVariant& value) {
    std::string text;
    for (xmlNodePtr child = element->children; child; child = child->next) {
      if (child->type != XML_TEXT_NODE) return fail(element, L"holds something other than base64 text");
      text += view(child->content);
    }
    const auto bytes = decodeBase64(text);
    if (!bytes) return fail(element, L"holds text that is not base64");
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes->size()));
    if (!array) return fail(element, L"holds more bytes than memory allows");
    void* data = nullptr;
    SafeArrayAccessData(array, &data);
    // An empty vector may give a null pointer, which memcpy must not be handed even for zero
    // bytes.
    if (!bytes->empty()) std::memcpy(data, bytes->data(), bytes->size());
    SafeArrayUnaccessData(array);
    // The old value is released only after the steps that can be refused, so a failure leaves it
    // in place. From here on the variant owns the array and frees it when cleared.
    value.Clear();
    value.vt = VT_ARRAY | VT_UI1;
    value.parray = array;
    return true;
  }

  std::wstring& problem_;
};

// Local and literal: no network, no DTD, no entity expansion; errors are answered, not printed.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The length is cast to int, so callers must bound the text first, as readLegacyXml does. Naming
// UTF-8 explicitly overrides an encoding declared in the text, which matters for wide text that
// was converted on the way in but still declares, say, UTF-16.
DocPtr parse(std::string_view text, std::wstring& problem) {
  std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
  if (!context) {
    problem = L"no memory to read the material";
    return nullptr;
  }
  DocPtr doc(xmlCtxtReadMemory(context.get(), text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                               kParseOptions));
  // The last error belongs to the context, so its line and message are copied into the problem
  // before the context is freed on return.
  if (!doc || !context->wellFormed) {
    const xmlError* error = xmlCtxtGetLastError(context.get());
    problem = L"line " + std::to_wstring(error ? error->line : 0) + L": the text is not well-formed XML";
    if (error && error->message)
      problem += L" (" + fromUtf8(view(reinterpret_cast<const xmlChar*>(error->message)));
    while (!problem.empty() && (problem.back() == L'\n' || problem.back() == L' ')) problem.pop_back();
    // The bracket is closed after the loop above, which has taken off the line break that libxml2
    // puts at the end of its messages.
    if (error && error->message) problem += L")";
    return nullptr;
  }
  return doc;
}

}  // namespace

// The problem is written on failure and otherwise left as the caller passed it. The text is moved
// out, since the accessor returns a reference and a plain return would copy it.
std::optional<std::wstring> writeLegacyXml(LegacyObject& root, std::wstring& problem) {
  Writer writer(problem);
  if (!writer.writeDocument(root)) return std::nullopt;
  return std::move(writer.text());
}

namespace {

// Checks the name of the root before an object is made. When reading fails further down, the
// pointer here drops the last reference to the root, and the half-filled tree is not handed out.
CComPtr<ILegacyObject> readRoot(xmlNodePtr element, std::wstring& problem) {
  const InterfaceRow* rootRow = findInterfaceRow(ILegacyMaterial::iid);
  Reader reader(problem);
  if (!element || view(element->name) != rootRow->element) {
    if (element)
      reader.fail(element, L"is not a legacy material, whose root element is 'Material'");
    else
      problem = L"the text holds no element";
    return nullptr;
  }
  CComPtr<ILegacyObject> root(LegacyObject::make(*rootRow));
  if (!reader.read(element, *LegacyObject::of(root), 1)) return nullptr;
  return root;
}

// True means refused, with the problem set. libxml2 records a document type as an internal subset
// even when it declares nothing inside, so a bare declaration is caught as well.
bool declaresDocumentType(const xmlDoc* doc, std::wstring& problem) {
  if (!doc->intSubset && !doc->extSubset) return false;
  problem = L"the text declares a document type, which a legacy material has none of";
  return true;
}

}  // namespace

// The length is checked before parsing, which relies on it. The document has to live until
// readRoot returns, because the reader walks its nodes. The finished objects keep nothing that
// points into it.
CComPtr<ILegacyObject> readLegacyXml(std::string_view text, std::wstring& problem) {
  if (text.size() > kMaxLegacyXmlBytes) {
    problem = L"the material's text is longer than " + std::to_wstring(kMaxLegacyXmlBytes) + L" bytes";
    return nullptr;
  }
  const DocPtr doc = parse(text, problem);
  if (!doc || declaresDocumentType(doc.get(), problem)) return nullptr;
  return readRoot(xmlDocGetRootElement(doc.get()), problem);
}

// Reads a tree that belongs to the caller and does not free it. No length limit applies here, but
// the depth limit does.
CComPtr<ILegacyObject> readLegacyXml(xmlNode* element, std::wstring& problem) {
  // A document starts with the same fields as a node, so libxml2 lets one be passed as the other,
  // and the type field tells when the cast back is right.
  if (element && element->type == XML_DOCUMENT_NODE) {
    const auto doc = reinterpret_cast<xmlDocPtr>(element);
    if (declaresDocumentType(doc, problem)) return nullptr;
    return readRoot(xmlDocGetRootElement(doc), problem);
  }
  if (!element || element->type != XML_ELEMENT_NODE) {
    problem = L"the node is neither an element nor a document";
    return nullptr;
  }
  // The document type is not looked at for a single element. Entity references below it are still
  // refused by the checks on node types in the reader.
  return readRoot(element, problem);
}

}  // namespace Korb::Legacy
