#include "standin_text.h"

#include <vector>

namespace brm {
namespace {

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    out += static_cast<char16_t>(cp);
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Splits at both separators; false for ".", ".." or an empty inner component (a leading
// separator is not one).
bool SplitComponents(std::u16string_view path, std::vector<std::u16string_view>* parts) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::u16string_view part = path.substr(start, end - start);
    if (part == u"." || part == u"..") return false;
    if (part.empty() && start > 0 && end < path.size()) return false;
    if (!part.empty()) parts->push_back(part);
    start = end + 1;
  }
  return true;
}

}  // namespace

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra ? (c & (0x3F >> extra)) : c;
    for (int k = 1; k <= extra && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    i += extra + 1;
    AppendUtf16(out, cp);
  }
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

std::u16string TextOf(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::string HostFolderOf(std::u16string_view pcFolder) {
  std::u16string_view rest;
  if (pcFolder.size() >= 2 && Lower(pcFolder[0]) == u'z' && pcFolder[1] == u':')
    rest = pcFolder.substr(2);
  else if (!pcFolder.empty() && pcFolder[0] == u'/')
    rest = pcFolder;
  else
    return {};
  std::vector<std::u16string_view> parts;
  if (!SplitComponents(rest, &parts)) return {};
  std::string host = "/";
  for (std::u16string_view part : parts) host += ToUtf8(part) + "/";
  return host;
}

bool PhoneFolderComponents(std::u16string_view phoneFolder, std::string* relative) {
  while (!phoneFolder.empty() && phoneFolder.front() == u'\\') phoneFolder.remove_prefix(1);
  std::vector<std::u16string_view> parts;
  if (!SplitComponents(phoneFolder, &parts) || parts.empty()) return false;
  std::u16string_view drive = parts[0];
  if (drive.size() != 2 || drive[1] != u':') return false;
  relative->assign(1, static_cast<char>(drive[0] >= u'a' && drive[0] <= u'z' ? drive[0] - 32 : drive[0]));
  for (size_t i = 1; i < parts.size(); ++i) *relative += "/" + ToUtf8(parts[i]);
  return true;
}

bool IsPlainFileName(std::u16string_view name) {
  if (name.empty() || name == u"." || name == u"..") return false;
  for (char16_t c : name)
    if (IsSeparator(c) || c == 0) return false;
  return true;
}

}  // namespace brm
