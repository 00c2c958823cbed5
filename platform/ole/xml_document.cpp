#include "platform/ole/xml_document.h"

#include "platform/kernel/path.h"

#include <libxml/parser.h>

#include <cstdio>
#include <mutex>

namespace talix::ole {
namespace {

// Nothing outside the document is ever read: every external entity or DTD is refused.
xmlParserInputPtr RefuseExternal(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

void InitOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(RefuseExternal);
  });
}

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

}  // namespace

std::shared_ptr<XmlDocument> ParseXmlDocument(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > kMaxXmlBytes) return nullptr;
  if (bytes.find("<!DOCTYPE") != std::string_view::npos) return nullptr;  // before libxml2 sees it
  InitOnce();
  xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, kParseOptions);
  if (!doc) return nullptr;
  auto document = std::make_shared<XmlDocument>(doc);
  if (doc->intSubset || doc->extSubset || !xmlDocGetRootElement(doc)) return nullptr;  // e.g. a UTF-16 DOCTYPE
  return document;
}

std::shared_ptr<XmlDocument> LoadXmlDocument(const std::u16string& path) {
  std::string host = WinPathToHost(std::u16string_view(path));
  FILE* file = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
  if (!file) return nullptr;
  std::string bytes(kMaxXmlBytes + 1, '\0');
  size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (got > kMaxXmlBytes) return nullptr;
  bytes.resize(got);
  return ParseXmlDocument(bytes);
}

}  // namespace talix::ole
