/*
 * Loads a file whole as bytes, parses that buffer and copies the text of each node an XPath
 * selects into a vector. A file that cannot be opened gives an empty text and so no document. The
 * caller therefore gets an empty vector for a missing file, for text that does not parse and for a
 * path that matches nothing.
 */
#pragma once
// A tool palette file read with libxml2 alone, independent of the host's DOM: the values an XPath
// selects, in document order.
#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Korb::Testkit {

inline std::string paletteFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> xpathValues(const std::filesystem::path& file, const std::string& path) {
  struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
  };
  const std::string text = paletteFileText(file);
  const std::unique_ptr<xmlDoc, DocFree> doc(
      xmlReadMemory(text.data(), int(text.size()), nullptr, nullptr, XML_PARSE_NONET));
  std::vector<std::string> values;
  if (!doc) return values;
  xmlXPathContextPtr context = xmlXPathNewContext(doc.get());
  xmlXPathObjectPtr found = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.c_str()), context);
  for (int i = 0; found != nullptr && found->nodesetval != nullptr && i < found->nodesetval->nodeNr; ++i) {
    // libxml2 allocates this text, so it is copied and then released with xmlFree. A null becomes
    // an empty string, which keeps one value for each node.
    xmlChar* value = xmlNodeGetContent(found->nodesetval->nodeTab[i]);
    values.emplace_back(value != nullptr ? reinterpret_cast<const char*>(value) : "");
    xmlFree(value);
  }
  xmlXPathFreeObject(found);
  xmlXPathFreeContext(context);
  return values;
}

}  // namespace Korb::Testkit
