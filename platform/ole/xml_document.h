// A parsed XML document for the DOM subset, made only through ParseXmlDocument, which
// applies the safety rules of win/msxml.h: at most kMaxXmlBytes, no document type
// declaration (so no entities at all), no network and no external entity loading,
// libxml2's default depth limit, well-formed UTF-8/UTF-16 only.
#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

#include <win/types.h>

namespace talix::ole {

inline constexpr size_t kMaxXmlBytes = 1 << 20;

struct XmlDocument {
  explicit XmlDocument(xmlDocPtr parsed) : doc(parsed) {}
  ~XmlDocument() { xmlFreeDoc(doc); }
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;
  xmlDocPtr doc;
};

// Null when the bytes break any of the rules.
TALIX_EXPORT std::shared_ptr<XmlDocument> ParseXmlDocument(std::string_view bytes);
// Reads the file (host or Windows form) within the size limit, then parses it.
std::shared_ptr<XmlDocument> LoadXmlDocument(const std::u16string& path);

}  // namespace talix::ole
