// The tool palettes in the profile folder. A palette file (ToolPalettes/{ID}.xml) is UTF-8 XML:
//
//   <ToolPalette id="{...}" name="Materials" description="" readOnly="false">
//     <Tool id="{...}" name="Brick" description="..." stockToolId="{...}">
//       <ToolData>the root element of the tool's data, as it is</ToolData>
//     </Tool>
//   </ToolPalette>
//
// Tools come in their order on the palette; a tool with empty data has no ToolData. A tool's
// pictures are not kept: they are made from its material again.
#include "host/tc/tool_palette_files.h"

#include <libxml/tree.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ed/command_line.h"
#include "host/msxml/dom_parser.h"
#include "host/msxml/dom_serializer.h"
#include "host/win/file_system.h"
#include "host/win/host_folders.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/guid.h"
#include "hostapi/msxml/msxml6.h"
#include "hostapi/tc/tool_catalog.h"
#include "hostapi/win/text.h"

namespace Korb {

namespace {

struct XmlDocumentDeleter {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocumentDeleter>;

const xmlChar* xmlText(const char* text) {
  return reinterpret_cast<const xmlChar*>(text);
}

std::string guidText(const GUID& id) {
  wchar_t text[64] = {};
  StringFromGUID2(id, text, 64);
  return toUtf8(text);
}

void setAttribute(xmlNodePtr node, const char* name, const std::string& value) {
  xmlNewProp(node, xmlText(name), xmlText(value.c_str()));
}

// The tool's data as a libxml2 document; null for empty data.
XmlDocument toolDataDocument(NyTcTool& tool) {
  IXMLDOMDocument* data = nullptr;
  if (FAILED(tool.GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&data))) || data == nullptr)
    return {};
  BSTR xml = nullptr;
  const bool read = SUCCEEDED(data->get_xml(&xml)) && xml != nullptr;
  data->Release();
  if (!read) return {};
  const std::string text = toUtf8(std::wstring_view(xml, SysStringLen(xml)));
  SysFreeString(xml);
  return XmlDocument(Dom::parseDocument(text, "UTF-8"));
}

xmlNodePtr toolElement(xmlDocPtr file, NyTcTool& tool) {
  xmlNodePtr element = xmlNewDocNode(file, nullptr, xmlText("Tool"), nullptr);
  setAttribute(element, "id", guidText(tool.GetID()));
  setAttribute(element, "name", toUtf8(tool.GetName()));
  setAttribute(element, "description", toUtf8(tool.GetDescription()));
  setAttribute(element, "stockToolId", guidText(tool.GetStockToolID()));
  const XmlDocument data = toolDataDocument(tool);
  xmlNodePtr root = data ? xmlDocGetRootElement(data.get()) : nullptr;
  if (root != nullptr) {
    xmlNodePtr holder = xmlNewChild(element, nullptr, xmlText("ToolData"), nullptr);
    xmlAddChild(holder, xmlDocCopyNode(root, file, 1));
  }
  return element;
}

std::optional<std::string> paletteFileText(const NyTcPalette& palette) {
  const XmlDocument file(Dom::newDocument());
  if (!file) return std::nullopt;
  xmlNodePtr root = xmlNewDocNode(file.get(), nullptr, xmlText("ToolPalette"), nullptr);
  xmlDocSetRootElement(file.get(), root);
  setAttribute(root, "id", guidText(palette.GetID()));
  setAttribute(root, "name", toUtf8(palette.GetName()));
  setAttribute(root, "description", toUtf8(palette.GetDescription()));
  setAttribute(root, "readOnly", palette.IsReadOnly() ? "true" : "false");
  for (int index = 0; index < palette.GetChildCount(); ++index) {
    NyTcCatalogItem* item = palette.GetChild(index);
    if (item->GetType() == kNyTcTool)
      xmlAddChild(root, toolElement(file.get(), static_cast<NyTcTool&>(*item)));
  }
  return Dom::documentFileText(file.get());
}

// What makes a file no palette file: the line and the reason.
struct FileFault {
  long line = 0;
  std::string reason;
};

bool named(xmlNodePtr node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, xmlText(name)) == 0;
}

std::optional<std::string> attribute(xmlNodePtr node, const char* name) {
  xmlChar* value = xmlGetProp(node, xmlText(name));
  if (value == nullptr) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

// The attribute as an id; a fault naming the attribute when it is missing or no id.
bool readId(xmlNodePtr node, const char* name, GUID& id, FileFault& fault) {
  const std::optional<std::string> text = attribute(node, name);
  if (text && SUCCEEDED(CLSIDFromString(fromUtf8(*text).c_str(), &id))) return true;
  fault = {xmlGetLineNo(node), std::string("the element ") + reinterpret_cast<const char*>(node->name) +
                                   " has no id in its attribute " + name};
  return false;
}

bool loadToolData(NyTcTool& tool, xmlNodePtr holder, FileFault& fault) {
  xmlNodePtr root = xmlFirstElementChild(holder);
  const std::optional<std::string> text = root != nullptr ? Dom::xmlOf(root) : std::nullopt;
  IXMLDOMDocument* data = nullptr;
  VARIANT_BOOL loaded = VARIANT_FALSE;
  if (text && SUCCEEDED(tool.GetToolData(IID_IXMLDOMDocument, reinterpret_cast<void**>(&data))) &&
      data != nullptr) {
    data->loadXML(CComBSTR(fromUtf8(*text).c_str()), &loaded);
    data->Release();
  }
  if (loaded == VARIANT_TRUE) return true;
  fault = {xmlGetLineNo(holder), "the tool data cannot be read"};
  return false;
}

std::unique_ptr<NyTcTool> readTool(xmlNodePtr element, FileFault& fault) {
  auto tool = std::make_unique<NyTcTool>();
  GUID id{};
  GUID stock{};
  if (!readId(element, "id", id, fault) || !readId(element, "stockToolId", stock, fault)) return nullptr;
  tool->SetID(id);
  tool->SetStockToolID(stock);
  tool->SetName(fromUtf8(attribute(element, "name").value_or("")));
  tool->SetDescription(fromUtf8(attribute(element, "description").value_or("")));
  for (xmlNodePtr child = xmlFirstElementChild(element); child != nullptr;
       child = xmlNextElementSibling(child)) {
    if (!named(child, "ToolData")) {
      fault = {xmlGetLineNo(child),
               std::string("a tool holds no element ") + reinterpret_cast<const char*>(child->name)};
      return nullptr;
    }
    if (!loadToolData(*tool, child, fault)) return nullptr;
  }
  return tool;
}

// The palette of a parsed file, or null with the fault; nothing of a faulty file is taken.
std::unique_ptr<NyTcPalette> readPalette(xmlDocPtr file, FileFault& fault) {
  xmlNodePtr root = xmlDocGetRootElement(file);
  if (root == nullptr || !named(root, "ToolPalette")) {
    fault = {root != nullptr ? xmlGetLineNo(root) : 1, "its root is not ToolPalette"};
    return nullptr;
  }
  auto palette = std::make_unique<NyTcPalette>();
  GUID id{};
  if (!readId(root, "id", id, fault)) return nullptr;
  palette->SetID(id);
  palette->SetName(fromUtf8(attribute(root, "name").value_or("")));
  palette->SetDescription(fromUtf8(attribute(root, "description").value_or("")));
  palette->SetReadOnly(attribute(root, "readOnly") == "true");
  for (xmlNodePtr child = xmlFirstElementChild(root); child != nullptr;
       child = xmlNextElementSibling(child)) {
    if (!named(child, "Tool")) {
      fault = {xmlGetLineNo(child),
               std::string("a palette holds no element ") + reinterpret_cast<const char*>(child->name)};
      return nullptr;
    }
    std::unique_ptr<NyTcTool> tool = readTool(child, fault);
    if (tool == nullptr) return nullptr;
    palette->AddChild(tool.release());
  }
  return palette;
}

void reportUnreadable(const std::filesystem::path& file, const FileFault& fault) {
  CommandLine::instance().print(formatText(
      L"\nThe tool palette file %s cannot be read (line %ld: %s); its palette is not loaded and the file is "
      L"left as it is.\n",
      file.wstring().c_str(), fault.line, fromUtf8(fault.reason).c_str()));
}

std::unique_ptr<NyTcPalette> loadPaletteFile(const std::filesystem::path& file) {
  std::string text;
  if (readProfileFile(file, text) != ReadStatus::kRead) return nullptr;
  Dom::ParseFailure failure;
  const XmlDocument parsed(Dom::parseDocument(text, nullptr, &failure));
  FileFault fault{failure.line, failure.reason};
  if (fault.reason.empty()) fault.reason = "it is not well-formed XML";
  std::unique_ptr<NyTcPalette> palette = parsed ? readPalette(parsed.get(), fault) : nullptr;
  if (palette == nullptr) reportUnreadable(file, fault);
  return palette;
}

// The palette files in name order, so that the palettes come back in the same order each start.
std::vector<std::filesystem::path> paletteFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(toolPaletteFolder(), error)) {
    if (entry.path().extension() == ".xml") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::filesystem::path toolPaletteFolder() {
  return profileFolder() / "ToolPalettes";
}

std::filesystem::path toolPaletteFile(const NyTcPalette& palette) {
  return toolPaletteFolder() / (guidText(palette.GetID()) + ".xml");
}

bool saveToolPalette(const NyTcPalette& palette) {
  const std::optional<std::string> text = paletteFileText(palette);
  return text && writeProfileFile(toolPaletteFile(palette), *text);
}

void loadToolPalettes() {
  NyTcManager* catalog = NyTcGetManager();
  for (const std::filesystem::path& file : paletteFiles()) {
    if (std::unique_ptr<NyTcPalette> palette = loadPaletteFile(file))
      catalog->takePalette(std::move(palette));
  }
  if (catalog->palettes().empty()) catalog->AddPalette(L"Materials");
  if (NyTcUiManager* window = NyTcUiGetManager()) window->SetActivePalette(catalog->palettes().front().get());
}

}  // namespace Korb
