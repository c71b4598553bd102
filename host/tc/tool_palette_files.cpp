// The tool palettes in the profile folder. A palette file (ToolPalettes/{ID}.xml) is UTF-8 XML:
//
//   <ToolPalette id="{...}" name="Materials" description="" readOnly="false">
//     <Tool id="{...}" name="Brick" description="..." stockToolId="{...}" imageOption="0">
//       <Image file="{tool id}-0-{hash of its pixels}.png"/>
//       <ToolData>the root element of the tool's data, as it is</ToolData>
//     </Tool>
//     <Group id="{...}" name="Stone" description="">
//       <Tool .../>
//     </Group>
//   </ToolPalette>
//
// Tools and groups come in their order on the palette; a tool with empty data has no ToolData. A
// tool's pictures, in their order, are PNG files in the palette's picture folder (ToolPalettes/{ID}/);
// a picture that cannot be read is left out and named on the command line.
#include "host/tc/tool_palette_files.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ed/command_line.h"
#include "host/img/image_readers.h"
#include "host/img/rgba_png_file.h"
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

// A picture's file is named by its tool, its place and its pixels, so that a picture kept before is
// not written again each time its palette is.
std::string imageFileName(NyTcTool& tool, int index) {
  const NyTcImage& image = *tool.GetImageList()->GetImage(index);
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  const auto mix = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
  for (const int side : {image.GetWidth(), image.GetHeight()}) {
    for (int shift = 0; shift < 32; shift += 8) mix(std::uint8_t(unsigned(side) >> shift));
  }
  for (const std::uint8_t byte : image.pixels()) mix(byte);
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return guidText(tool.GetID()) + "-" + std::to_string(index) + "-" + digits + ".png";
}

std::vector<std::uint8_t> swapRedAndBlue(std::vector<std::uint8_t> pixels) {
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
  return pixels;
}

// Writes the picture into the folder unless its file is there already.
bool writeToolImage(const NyTcImage& image, const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) return true;
  std::filesystem::create_directories(file.parent_path(), error);
  std::string reason;
  return Img::writeRgbaPngFile(file, image.GetWidth(), image.GetHeight(), swapRedAndBlue(image.pixels()),
                               reason);
}

// What saving a palette keeps besides its file: the pictures, by name.
struct SaveContext {
  std::filesystem::path imageFolder;
  std::vector<std::string> imagesWritten;
  bool imagesFailed = false;
};

xmlNodePtr toolElement(xmlDocPtr file, NyTcTool& tool, SaveContext& context) {
  xmlNodePtr element = xmlNewDocNode(file, nullptr, xmlText("Tool"), nullptr);
  setAttribute(element, "id", guidText(tool.GetID()));
  setAttribute(element, "name", toUtf8(tool.GetName()));
  setAttribute(element, "description", toUtf8(tool.GetDescription()));
  setAttribute(element, "stockToolId", guidText(tool.GetStockToolID()));
  setAttribute(element, "imageOption", std::to_string(tool.GetImageList()->GetOption()));
  for (int index = 0; index < tool.GetImageList()->GetImageCount(); ++index) {
    const std::string name = imageFileName(tool, index);
    if (!writeToolImage(*tool.GetImageList()->GetImage(index), context.imageFolder / name))
      context.imagesFailed = true;
    context.imagesWritten.push_back(name);
    xmlNodePtr image = xmlNewChild(element, nullptr, xmlText("Image"), nullptr);
    setAttribute(image, "file", name);
  }
  const XmlDocument data = toolDataDocument(tool);
  xmlNodePtr root = data ? xmlDocGetRootElement(data.get()) : nullptr;
  if (root != nullptr) {
    xmlNodePtr holder = xmlNewChild(element, nullptr, xmlText("ToolData"), nullptr);
    xmlAddChild(holder, xmlDocCopyNode(root, file, 1));
  }
  return element;
}

void setItemAttributes(xmlNodePtr element, const NyTcCatalogItem& item) {
  setAttribute(element, "id", guidText(item.GetID()));
  setAttribute(element, "name", toUtf8(item.GetName()));
  setAttribute(element, "description", toUtf8(item.GetDescription()));
}

void addChildElements(xmlDocPtr file, xmlNodePtr parent, const NyTcCatalogItem& container,
                      SaveContext& context) {
  for (int index = 0; index < container.GetChildCount(); ++index) {
    NyTcCatalogItem* item = container.GetChild(index);
    if (item->GetType() == kNyTcTool) {
      xmlAddChild(parent, toolElement(file, static_cast<NyTcTool&>(*item), context));
    } else if (item->GetType() == kNyTcGroup) {
      xmlNodePtr group = xmlNewChild(parent, nullptr, xmlText("Group"), nullptr);
      setItemAttributes(group, *item);
      addChildElements(file, group, *item, context);
    }
  }
}

std::optional<std::string> paletteFileText(const NyTcPalette& palette, SaveContext& context) {
  const XmlDocument file(Dom::newDocument());
  if (!file) return std::nullopt;
  xmlNodePtr root = xmlNewDocNode(file.get(), nullptr, xmlText("ToolPalette"), nullptr);
  xmlDocSetRootElement(file.get(), root);
  setItemAttributes(root, palette);
  setAttribute(root, "readOnly", palette.IsReadOnly() ? "true" : "false");
  addChildElements(file.get(), root, palette, context);
  if (context.imagesFailed) return std::nullopt;
  return Dom::documentFileText(file.get());
}

// Pictures of tools that are gone, or of pictures taken away, would otherwise stay forever.
void removeStaleImages(const SaveContext& context) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(context.imageFolder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".png" &&
        std::find(context.imagesWritten.begin(), context.imagesWritten.end(), name) ==
            context.imagesWritten.end())
      std::filesystem::remove(entry.path(), error);
  }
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

std::string elementName(xmlNodePtr node) {
  return reinterpret_cast<const char*>(node->name);
}

// The attribute as an id; a fault naming the attribute when it is missing or no id.
bool readId(xmlNodePtr node, const char* name, GUID& id, FileFault& fault) {
  const std::optional<std::string> text = attribute(node, name);
  if (text && SUCCEEDED(CLSIDFromString(fromUtf8(*text).c_str(), &id))) return true;
  fault = {xmlGetLineNo(node), "the element " + elementName(node) + " has no id in its attribute " + name};
  return false;
}

bool readItemAttributes(xmlNodePtr element, NyTcCatalogItem& item, FileFault& fault) {
  GUID id{};
  if (!readId(element, "id", id, fault)) return false;
  item.SetID(id);
  item.SetName(fromUtf8(attribute(element, "name").value_or("")));
  item.SetDescription(fromUtf8(attribute(element, "description").value_or("")));
  return true;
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

// Only a bare file name is taken, so that a palette file cannot point the host at other files.
bool isBareFileName(const std::string& name) {
  const std::filesystem::path path(name);
  return !name.empty() && path.filename() == path && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string::npos;
}

// The picture of an Image element; a picture that cannot be read is named and left out, since the
// palette itself is sound.
void loadToolImage(NyTcTool& tool, xmlNodePtr element, const std::filesystem::path& folder) {
  const std::string name = attribute(element, "file").value_or("");
  Img::DecodedImage decoded;
  std::string error = "it is no bare file name";
  NyTcImage image;
  if (isBareFileName(name) && Img::readPngFile(folder / name, decoded, error) &&
      image.SetPixels(decoded.width, decoded.height, swapRedAndBlue(std::move(decoded.rgba)))) {
    tool.GetImageList()->AddImage(image);
    return;
  }
  CommandLine::instance().print(
      formatText(L"\nThe picture %s of the tool %s cannot be read (%s); the tool has no picture of it.\n",
                 fromUtf8(name).c_str(), tool.GetName().c_str(), fromUtf8(error).c_str()));
}

std::unique_ptr<NyTcTool> readTool(xmlNodePtr element, const std::filesystem::path& imageFolder,
                                   FileFault& fault) {
  auto tool = std::make_unique<NyTcTool>();
  GUID stock{};
  if (!readItemAttributes(element, *tool, fault) || !readId(element, "stockToolId", stock, fault))
    return nullptr;
  tool->SetStockToolID(stock);
  tool->GetImageList()->SetOption(
      unsigned(std::strtoul(attribute(element, "imageOption").value_or("0").c_str(), nullptr, 10)));
  for (xmlNodePtr child = xmlFirstElementChild(element); child != nullptr;
       child = xmlNextElementSibling(child)) {
    if (named(child, "Image")) {
      loadToolImage(*tool, child, imageFolder);
    } else if (!named(child, "ToolData")) {
      fault = {xmlGetLineNo(child), "a tool holds no element " + elementName(child)};
      return nullptr;
    } else if (!loadToolData(*tool, child, fault)) {
      return nullptr;
    }
  }
  return tool;
}

using Items = std::vector<std::unique_ptr<NyTcCatalogItem>>;

// The tools (and, on a palette, the groups) of an element in order; false with the fault.
bool readChildren(xmlNodePtr parent, bool groupsAllowed, const std::filesystem::path& imageFolder,
                  Items& items, FileFault& fault) {
  for (xmlNodePtr child = xmlFirstElementChild(parent); child != nullptr;
       child = xmlNextElementSibling(child)) {
    if (named(child, "Tool")) {
      std::unique_ptr<NyTcTool> tool = readTool(child, imageFolder, fault);
      if (tool == nullptr) return false;
      items.push_back(std::move(tool));
    } else if (groupsAllowed && named(child, "Group")) {
      auto group = std::make_unique<NyTcGroup>();
      Items tools;
      if (!readItemAttributes(child, *group, fault) || !readChildren(child, false, imageFolder, tools, fault))
        return false;
      for (auto& tool : tools) group->AddChild(tool.release());
      items.push_back(std::move(group));
    } else {
      fault = {xmlGetLineNo(child), std::string(groupsAllowed ? "a palette" : "a group") +
                                        " holds no element " + elementName(child)};
      return false;
    }
  }
  return true;
}

// Fills the palette from a parsed file, or gives it nothing and the fault.
bool readPalette(xmlDocPtr file, const std::filesystem::path& imageFolder, NyTcPalette& palette,
                 FileFault& fault) {
  xmlNodePtr root = xmlDocGetRootElement(file);
  if (root == nullptr || !named(root, "ToolPalette")) {
    fault = {root != nullptr ? xmlGetLineNo(root) : 1, "its root is not ToolPalette"};
    return false;
  }
  GUID id{};
  Items items;
  if (!readId(root, "id", id, fault) || !readChildren(root, true, imageFolder, items, fault)) return false;
  readItemAttributes(root, palette, fault);
  palette.SetReadOnly(attribute(root, "readOnly") == "true");
  for (auto& item : items) palette.AddChild(item.release());
  return true;
}

void reportUnreadable(const std::filesystem::path& file, const FileFault& fault) {
  CommandLine::instance().print(formatText(
      L"\nThe tool palette file %s cannot be read (line %ld: %s); its palette is not loaded and the file is "
      L"left as it is.\n",
      file.wstring().c_str(), fault.line, fromUtf8(fault.reason).c_str()));
}

std::filesystem::path paletteOrderFile() {
  return toolPaletteFolder() / "order.txt";
}

// The file names the order file lists, one a line; what is no bare name of a palette file is passed
// over, since the order only sorts the files of the folder.
std::vector<std::string> orderedNames() {
  std::string text;
  std::vector<std::string> names;
  if (readProfileFile(paletteOrderFile(), text) != ReadStatus::kRead) return names;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(start, end - start);
    if (!name.empty() && name.back() == '\r') name.pop_back();
    if (isBareFileName(name) && std::filesystem::path(name).extension() == ".xml") names.push_back(name);
    start = end + 1;
  }
  return names;
}

// The palette files in the order the catalog last had them; files it did not list follow in name
// order, so that the palettes come back in the same order each start.
std::vector<std::filesystem::path> paletteFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(toolPaletteFolder(), error)) {
    if (entry.path().extension() == ".xml" && entry.is_regular_file(error)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::filesystem::path> ordered;
  for (const std::string& name : orderedNames()) {
    const auto found = std::find(files.begin(), files.end(), toolPaletteFolder() / name);
    if (found == files.end()) continue;
    ordered.push_back(*found);
    files.erase(found);
  }
  ordered.insert(ordered.end(), files.begin(), files.end());
  return ordered;
}

// The catalog's order of the palettes that have files; written when a palette is kept, so that a
// new palette takes its place.
void writePaletteOrder() {
  std::string text;
  for (const NyTcPalette* palette : NyTcGetManager()->palettes()) {
    std::error_code error;
    if (std::filesystem::exists(toolPaletteFile(*palette), error))
      text += toolPaletteFile(*palette).filename().string() + "\n";
  }
  std::string old;
  if (readProfileFile(paletteOrderFile(), old) == ReadStatus::kRead && old == text) return;
  writeProfileFile(paletteOrderFile(), text);
}

}  // namespace

std::filesystem::path toolPaletteFolder() {
  return profileFolder() / "ToolPalettes";
}

std::filesystem::path toolPaletteFile(const NyTcPalette& palette) {
  return palette.IsLink() ? palette.linkFile() : toolPaletteFolder() / (guidText(palette.GetID()) + ".xml");
}

std::filesystem::path toolPaletteImageFolder(const NyTcPalette& palette) {
  return toolPaletteFile(palette).parent_path() / toolPaletteFile(palette).stem();
}

bool saveToolPalette(const NyTcPalette& palette) {
  if (!palette.IsLinkLoaded()) return false;
  SaveContext context{toolPaletteImageFolder(palette), {}, false};
  const std::optional<std::string> text = paletteFileText(palette, context);
  if (!text || !writeProfileFile(toolPaletteFile(palette), *text)) return false;
  removeStaleImages(context);
  writePaletteOrder();
  return true;
}

bool readToolPaletteFile(const std::filesystem::path& file, NyTcPalette& palette) {
  std::string text;
  if (readProfileFile(file, text) != ReadStatus::kRead) {
    reportUnreadable(file, {0, "the file cannot be opened"});
    return false;
  }
  Dom::ParseFailure failure;
  const XmlDocument parsed(Dom::parseDocument(text, nullptr, &failure));
  FileFault fault{failure.line, failure.reason};
  if (fault.reason.empty()) fault.reason = "it is not well-formed XML";
  const std::filesystem::path imageFolder = file.parent_path() / file.stem();
  if (parsed && readPalette(parsed.get(), imageFolder, palette, fault)) return true;
  reportUnreadable(file, fault);
  return false;
}

void loadToolPalettes() {
  NyTcManager* catalog = NyTcGetManager();
  NyTcPalette* active = nullptr;
  for (const std::filesystem::path& file : paletteFiles()) {
    auto link = std::make_unique<NyTcPalette>(file);
    GUID id{};
    if (SUCCEEDED(CLSIDFromString(file.stem().wstring().c_str(), &id))) link->SetID(id);
    NyTcPalette* palette = catalog->takePalette(std::move(link));
    if (active == nullptr && palette != nullptr && palette->LoadLink()) active = palette;
  }
  if (active == nullptr) active = catalog->AddPalette(L"Materials");
  if (NyTcUiManager* window = NyTcUiGetManager()) window->SetActivePalette(active);
}

}  // namespace Korb
