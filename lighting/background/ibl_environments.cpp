#include "lighting/background/ibl_environments.h"

#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "core/module_lifecycle.h"
#include "hostapi/win/library_loader.h"
#include "hostapi/win/resource_library.h"
#include "hostapi/win/text.h"

namespace Glarion {
namespace {

constexpr unsigned kEnvironmentListResource = 3657;
constexpr DWORD kLongestProgramPath = 260;

struct ReaderDeleter {
  // Only the reader goes: the parser's global state is shared with every other user of libxml2 in
  // the process, so it is never cleaned up here.
  void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

struct LibraryRelease {
  void operator()(HINSTANCE__* library) const { NyUtResource::freeDll(library); }
};

bool isNamed(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE &&
         Korb::equalsNoCase(Korb::fromUtf8(reinterpret_cast<const char*>(node->name)), Korb::fromUtf8(name));
}

// The last text child of the element (empty text nodes count); false when it has none.
bool lastText(const xmlNode* element, std::string& text) {
  bool found = false;
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (child->type != XML_TEXT_NODE || child->content == nullptr) continue;
    text = reinterpret_cast<const char*>(child->content);
    found = true;
  }
  return found;
}

IBLEnvironment entryOf(const xmlNode* element, const std::wstring& folder) {
  IBLEnvironment entry;
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    std::string text;
    if (!lastText(child, text)) continue;
    if (isNamed(child, "Path")) entry.path = folder + Korb::fromUtf8(text);
    if (isNamed(child, "Exposure")) entry.exposure = std::atof(text.c_str());
    if (isNamed(child, "WhitePoint")) entry.whitePoint = std::atof(text.c_str());
  }
  return entry;
}

// The host program's folder, then "\Environments\".
std::wstring environmentFolder() {
  std::array<wchar_t, kLongestProgramPath + 1> program{};
  const DWORD length = GetModuleFileNameW(nullptr, program.data(), kLongestProgramPath);
  const std::wstring path(program.data(), std::min<DWORD>(length, kLongestProgramPath));
  const size_t separator = path.rfind(L'\\');
  return (separator == std::wstring::npos ? std::wstring() : path.substr(0, separator)) + L"\\Environments\\";
}

}  // namespace

IBLEnvironmentList readIBLEnvironments(const std::string& document, const std::wstring& folder) {
  IBLEnvironmentList list;
  xmlInitParser();
  // No network, no external DTD and no entities: the list names files, nothing else.
  std::unique_ptr<xmlTextReader, ReaderDeleter> reader(
      xmlReaderForMemory(document.data(), int(document.size()), nullptr, nullptr, XML_PARSE_NONET));
  if (reader == nullptr) return list;
  xmlTextReaderSetErrorHandler(
      reader.get(), [](void*, const char*, xmlParserSeverities, xmlTextReaderLocatorPtr) {}, nullptr);
  int status = xmlTextReaderRead(reader.get());
  while (status == 1) {
    const bool environment =
        xmlTextReaderNodeType(reader.get()) == XML_READER_TYPE_ELEMENT &&
        Korb::equalsNoCase(
            Korb::fromUtf8(reinterpret_cast<const char*>(xmlTextReaderConstName(reader.get()))),
            L"Environment");
    if (!environment) {
      status = xmlTextReaderRead(reader.get());
      continue;
    }
    const xmlNode* element = xmlTextReaderExpand(reader.get());
    if (element == nullptr) {
      status = -1;
      break;
    }
    list.push_back(entryOf(element, folder));
    // Past the element and whatever it holds: an environment inside another is not one of its own.
    status = xmlTextReaderNext(reader.get());
  }
  if (status != 0) list.clear();  // a document that breaks off lists nothing
  return list;
}

void loadIBLEnvironments(IBLEnvironmentList& list) {
  const std::unique_ptr<HINSTANCE__, LibraryRelease> library(NyUtResource::loadDll(kResourceLibraryName));
  if (library == nullptr) return;
  std::string document;
  if (!NyRxResourceInstance(library.get()).loadData(L"XML", kEnvironmentListResource, document)) return;
  list = readIBLEnvironments(document, environmentFolder());
}

}  // namespace Glarion
