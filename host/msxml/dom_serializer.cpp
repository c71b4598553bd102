/*
 * Turns libxml2 nodes into text: a single node is dumped through a temporary xmlBuffer, a document
 * node is joined from the dumps of its top-level children, and the file form comes from libxml2's
 * own document dump.
 */
#include "host/msxml/dom_serializer.h"

#include <memory>

#include "host/msxml/dom_node_operations.h"

namespace Korb::Dom {
namespace {

struct BufferDeleter {
  void operator()(xmlBufferPtr buffer) const { xmlBufferFree(buffer); }
};

std::optional<std::string> dump(xmlNodePtr node) {
  // The buffer is freed on every return, so the text is copied out by its length first.
  std::unique_ptr<xmlBuffer, BufferDeleter> buffer(xmlBufferCreate());
  if (!buffer || xmlNodeDump(buffer.get(), node->doc, node, 0, 0) < 0) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                     static_cast<size_t>(xmlBufferLength(buffer.get())));
}

}  // namespace

std::optional<std::string> xmlOf(xmlNodePtr node) {
  if (node->type == XML_DOCUMENT_NODE) {
    std::string text;
    for (xmlNodePtr child = firstChild(node); child; child = nextSibling(child)) {
      const auto part = dump(child);
      // One failed child gives up the whole text, so a caller never gets a shortened document.
      if (!part) return std::nullopt;
      text += *part;
      text += "\r\n";
    }
    return text;
  }
  auto text = dump(node);
  // libxml2 writes an attribute as it stands inside its element, after a space.
  if (text && node->type == XML_ATTRIBUTE_NODE && !text->empty() && text->front() == ' ') text->erase(0, 1);
  return text;
}

std::optional<std::string> documentFileText(xmlDocPtr doc) {
  xmlChar* memory = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(doc, &memory, &size, "UTF-8");
  // A pointer still null is how the dump tells of failure.
  if (!memory) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(memory), static_cast<size_t>(size));
  xmlFree(memory);
  return text;
}

}  // namespace Korb::Dom
