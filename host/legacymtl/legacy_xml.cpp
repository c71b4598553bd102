#include "host/legacymtl/legacy_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <memory>

#include "host/win/base64.h"
#include "host/legacymtl/legacy_object.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/legacymtl/legacy_material.h"
#include "hostapi/win/text.h"

namespace Korb::Legacy {
namespace {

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

const xmlChar* xml(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}
const xmlChar* xml(std::string_view text, std::string& storage) {
  storage.assign(text);
  return xml(storage);
}
std::string_view view(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

bool isAttribute(PropertyKind kind) {
  return kind == PropertyKind::Int || kind == PropertyKind::Short || kind == PropertyKind::Float ||
         kind == PropertyKind::Bool || kind == PropertyKind::Text;
}

// ---- writing ----

std::string scalarText(const VARIANT& value) {
  char buffer[64];
  std::to_chars_result written{buffer, {}};
  switch (value.vt) {
    case VT_I4: written = std::to_chars(buffer, buffer + sizeof buffer, value.lVal); break;
    case VT_I2: written = std::to_chars(buffer, buffer + sizeof buffer, value.iVal); break;
    case VT_R4: written = std::to_chars(buffer, buffer + sizeof buffer, value.fltVal); break;
    case VT_BOOL: return value.boolVal ? "true" : "false";
    case VT_BSTR: return value.bstrVal ? toUtf8(value.bstrVal) : std::string();
    default: return {};
  }
  return std::string(buffer, written.ptr);
}

class Writer {
 public:
  explicit Writer(std::wstring& problem) : problem_(problem) {}

  bool write(LegacyObject& object, xmlNodePtr element, int depth) {
    if (depth > kMaxLegacyXmlDepth) {
      problem_ = L"the material nests deeper than " + std::to_wstring(kMaxLegacyXmlDepth) + L" elements";
      return false;
    }
    const InterfaceRow& row = object.row();
    for (std::size_t i = 0; i < row.properties.size(); ++i) {
      const VARIANT& value = object.values()[i];
      const PropertyKind kind = row.properties[i].kind;
      const std::string& name = row.xmlNames[i];
      if (isAttribute(kind)) {
        xmlNewProp(element, xml(name), xml(scalarText(value)));
      } else if (kind == PropertyKind::Bytes) {
        if (!writeBytes(value, name, element)) return false;
      } else if (LegacyObject* held = LegacyObject::of(value.vt == VT_DISPATCH ? value.pdispVal : nullptr)) {
        const std::string_view elementName = kind == PropertyKind::Any ? held->row().element : std::string_view(name);
        if (!writeChild(*held, elementName, element, depth)) return false;
      }
    }
    for (CComVariant& item : object.items()) {
      if (LegacyObject* held = LegacyObject::of(item.vt == VT_DISPATCH ? item.pdispVal : nullptr)) {
        if (!writeChild(*held, held->row().element, element, depth)) return false;
      }
    }
    return true;
  }

 private:
  bool writeChild(LegacyObject& object, std::string_view name, xmlNodePtr parent, int depth) {
    xmlNodePtr child = xmlNewChild(parent, nullptr, xml(name, storage_), nullptr);
    return child && write(object, child, depth + 1);
  }

  bool writeBytes(const VARIANT& value, const std::string& name, xmlNodePtr parent) {
    if (value.vt != (VT_ARRAY | VT_UI1) || !value.parray) return true;
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(value.parray, &data))) return false;
    const std::string text = encodeBase64(static_cast<const unsigned char*>(data), value.parray->rgsabound[0].cElements);
    SafeArrayUnaccessData(value.parray);
    return xmlNewTextChild(parent, nullptr, xml(name), xml(text)) != nullptr;
  }

  std::wstring& problem_;
  std::string storage_;
};

// ---- reading ----

class Reader {
 public:
  explicit Reader(std::wstring& problem) : problem_(problem) {}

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

  bool fail(xmlNodePtr node, const std::wstring& what) {
    problem_ = L"line " + std::to_wstring(xmlGetLineNo(node)) + L": element '" + fromUtf8(view(node->name)) +
               L"' " + what;
    return false;
  }

 private:
  bool readAttribute(xmlNodePtr element, xmlAttrPtr attribute, LegacyObject& object) {
    const InterfaceRow& row = object.row();
    const std::string_view name = view(attribute->name);
    for (std::size_t i = 0; i < row.properties.size(); ++i) {
      if (!isAttribute(row.properties[i].kind) || row.xmlNames[i] != name) continue;
      const XmlText text(xmlNodeListGetString(element->doc, attribute->children, 1));
      if (readScalar(row.properties[i].kind, view(text.get()), object.values()[i])) return true;
      return fail(element, L"has an attribute '" + fromUtf8(name) + L"' that is not " +
                               kindName(row.properties[i].kind) + L": '" + fromUtf8(view(text.get())) + L"'");
    }
    return fail(element, L"has no attribute '" + fromUtf8(name) + L"' in a legacy material");
  }

  static std::wstring kindName(PropertyKind kind) {
    switch (kind) {
      case PropertyKind::Int: return L"an integer";
      case PropertyKind::Short: return L"a 16-bit integer";
      case PropertyKind::Float: return L"a number";
      case PropertyKind::Bool: return L"true or false";
      default: return L"text";
    }
  }

  template <class T>
  static bool number(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
  }

  static bool readScalar(PropertyKind kind, std::string_view text, CComVariant& value) {
    switch (kind) {
      case PropertyKind::Int: return number(text, value.lVal);
      case PropertyKind::Short: return number(text, value.iVal);
      case PropertyKind::Float: return number(text, value.fltVal);
      case PropertyKind::Bool:
        if (text != "true" && text != "false") return false;
        value.boolVal = text == "true" ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
      case PropertyKind::Text: {
        const std::optional<std::wstring> wide = decodeUtf8(text);
        if (!wide) return false;
        value = CComVariant(std::wstring_view(*wide));
        return true;
      }
      default: return false;
    }
  }

  bool readChild(xmlNodePtr element, xmlNodePtr child, LegacyObject& object, int depth) {
    switch (child->type) {
      case XML_COMMENT_NODE:
      case XML_PI_NODE:
        return true;
      case XML_TEXT_NODE:
        if (xmlIsBlankNode(child)) return true;
        return fail(element, L"holds text, which a legacy material keeps only in its data elements");
      case XML_ELEMENT_NODE:
        return readElement(child, object, depth);
      default:
        return fail(element, L"holds a node that is not part of a legacy material");
    }
  }

  bool readElement(xmlNodePtr child, LegacyObject& object, int depth) {
    const InterfaceRow& row = object.row();
    const std::string_view name = view(child->name);
    for (std::size_t i = 0; i < row.properties.size(); ++i) {
      const PropertyKind kind = row.properties[i].kind;
      if (isAttribute(kind) || kind == PropertyKind::Any || row.xmlNames[i] != name) continue;
      if (kind == PropertyKind::Bytes) return readBytes(child, object.values()[i]);
      if (kind == PropertyKind::Optional) object.makeSubObject(i);
      LegacyObject* sub = LegacyObject::of(object.values()[i].pdispVal);
      return sub && read(child, *sub, depth + 1);
    }
    const InterfaceRow* classRow = findElementRow(name);
    const int any = anyProperty(row);
    if (!classRow || (!row.collection && any < 0)) {
      return fail(child, L"is not part of '" + fromUtf8(row.element) + L"' in a legacy material");
    }
    CComPtr<ILegacyObject> made(new LegacyObject(*classRow));
    if (!read(child, *LegacyObject::of(made), depth + 1)) return false;
    CComVariant held(static_cast<IDispatch*>(made.get()));
    if (row.collection) {
      object.items().push_back(held);
      return true;
    }
    CComVariant& slot = object.values()[static_cast<std::size_t>(any)];
    if (slot.vt == VT_DISPATCH) return fail(child, L"comes twice where '" + fromUtf8(row.element) + L"' holds one");
    slot = held;
    return true;
  }

  static int anyProperty(const InterfaceRow& row) {
    for (std::size_t i = 0; i < row.properties.size(); ++i) {
      if (row.properties[i].kind == PropertyKind::Any) return static_cast<int>(i);
    }
    return -1;
  }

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
    if (!bytes->empty()) std::memcpy(data, bytes->data(), bytes->size());
    SafeArrayUnaccessData(array);
    value.Clear();
    value.vt = VT_ARRAY | VT_UI1;
    value.parray = array;
    return true;
  }

  std::wstring& problem_;
};

// Local and literal: no network, no DTD, no entity expansion; errors are answered, not printed.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

DocPtr parse(std::string_view text, std::wstring& problem) {
  std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
  if (!context) {
    problem = L"no memory to read the material";
    return nullptr;
  }
  DocPtr doc(xmlCtxtReadMemory(context.get(), text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                               kParseOptions));
  if (!doc || !context->wellFormed) {
    const xmlError* error = xmlCtxtGetLastError(context.get());
    problem = L"line " + std::to_wstring(error ? error->line : 0) + L": the text is not well-formed XML";
    if (error && error->message) problem += L" (" + fromUtf8(view(reinterpret_cast<const xmlChar*>(error->message)));
    while (!problem.empty() && (problem.back() == L'\n' || problem.back() == L' ')) problem.pop_back();
    if (error && error->message) problem += L")";
    return nullptr;
  }
  if (doc->intSubset || doc->extSubset) {
    problem = L"the text declares a document type, which a legacy material has none of";
    return nullptr;
  }
  return doc;
}

}  // namespace

std::optional<std::string> writeLegacyXml(LegacyObject& root, std::wstring& problem) {
  DocPtr doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
  std::string storage;
  xmlNodePtr element = doc ? xmlNewDocNode(doc.get(), nullptr, xml(root.row().element, storage), nullptr) : nullptr;
  if (!element) {
    problem = L"no memory to write the material";
    return std::nullopt;
  }
  xmlDocSetRootElement(doc.get(), element);
  if (!Writer(problem).write(root, element, 1)) return std::nullopt;
  xmlChar* memory = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(doc.get(), &memory, &size, "UTF-8");
  if (!memory) {
    problem = L"no memory to write the material";
    return std::nullopt;
  }
  std::string text(reinterpret_cast<const char*>(memory), static_cast<std::size_t>(size));
  xmlFree(memory);
  return text;
}

CComPtr<ILegacyObject> readLegacyXml(std::string_view text, std::wstring& problem) {
  if (text.size() > kMaxLegacyXmlBytes) {
    problem = L"the material's text is longer than " + std::to_wstring(kMaxLegacyXmlBytes) + L" bytes";
    return nullptr;
  }
  const DocPtr doc = parse(text, problem);
  if (!doc) return nullptr;
  xmlNodePtr element = xmlDocGetRootElement(doc.get());
  const InterfaceRow* rootRow = findInterfaceRow(ILegacyMaterial::iid);
  Reader reader(problem);
  if (!element || view(element->name) != rootRow->element) {
    if (element) reader.fail(element, L"is not a legacy material, whose root element is 'Material'");
    else problem = L"the text holds no element";
    return nullptr;
  }
  CComPtr<ILegacyObject> root(new LegacyObject(*rootRow));
  if (!reader.read(element, *LegacyObject::of(root), 1)) return nullptr;
  return root;
}

}  // namespace Korb::Legacy
