// The DOM subset's document parser over arbitrary bytes. Properties: a text with a
// document type declaration never loads; a loaded document has a root element and no
// element nested deeper than the parser's limit of 256 (plus the document node).
#include "platform/ole/xml_document.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

int Depth(xmlNodePtr node) {
  int deepest = 0;
  for (xmlNodePtr child = node->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE) {
      int depth = Depth(child);
      if (depth > deepest) deepest = depth;
    }
  return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto document = talix::ole::ParseXmlDocument(bytes);
  if (!document) return 0;
  if (bytes.find("<!DOCTYPE") != std::string_view::npos) std::abort();
  if (!xmlDocGetRootElement(document->doc)) std::abort();
  if (Depth(reinterpret_cast<xmlNodePtr>(document->doc)) > 258) std::abort();
  return 0;
}
