// The shell path functions of win/shlwapi.h, on Windows-form text.
#include <windows.h>
#include <win/shlwapi.h>


#include <string>
#include <vector>

namespace {

bool IsSeparator(WCHAR c) { return c == u'\\' || c == u'/'; }

bool HasDrive(std::u16string_view path) { return path.size() >= 2 && path[1] == u':'; }

// The length of the root that ".." never climbs above and PathRemoveFileSpecW keeps:
// "C:\", "C:", "\\server\share\", "\" or nothing.
size_t RootLength(std::u16string_view path) {
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    size_t at = 2;
    for (int part = 0; part < 2 && at <= path.size(); ++part) {
      while (at < path.size() && !IsSeparator(path[at])) ++at;
      if (part == 0 && at < path.size()) ++at;
    }
    return at < path.size() ? at + 1 : at;
  }
  if (HasDrive(path)) return path.size() > 2 && IsSeparator(path[2]) ? 3 : 2;
  return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

// Resolves "." and ".." below the root; keeps a trailing backslash.
std::u16string Canonical(std::u16string_view path) {
  size_t root = RootLength(path);
  std::vector<std::u16string_view> parts;
  size_t start = root;
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    std::u16string_view part = path.substr(start, end - start);
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::u16string out(path.substr(0, root));
  for (size_t i = 0; i < parts.size(); ++i) out += std::u16string(parts[i]) + (i + 1 < parts.size() ? u"\\" : u"");
  if (!parts.empty() && IsSeparator(path.back())) out += u'\\';
  return out;
}

int TextWidth(HDC dc, const std::u16string& text) {
  SIZE size{};
  return GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size) ? size.cx : 0;
}

}  // namespace

BOOL PathAppendW(LPWSTR pszPath, LPCWSTR pszMore) {
  if (!pszPath || !pszMore) return FALSE;
  std::u16string joined = pszPath;
  std::u16string_view more = pszMore;
  while (!more.empty() && IsSeparator(more.front())) more.remove_prefix(1);
  if (!joined.empty() && !IsSeparator(joined.back()) && !more.empty()) joined += u'\\';
  joined += more;
  std::u16string result = Canonical(joined);
  if (result.size() >= MAX_PATH) return FALSE;
  std::copy(result.begin(), result.end(), pszPath);
  pszPath[result.size()] = 0;
  return TRUE;
}

BOOL PathRemoveFileSpecW(LPWSTR pszPath) {
  if (!pszPath) return FALSE;
  std::u16string_view path = pszPath;
  size_t root = RootLength(path);
  size_t cut = path.size();
  while (cut > root && !IsSeparator(path[cut - 1])) --cut;  // the last component
  while (cut > root && IsSeparator(path[cut - 1])) --cut;   // and its backslashes
  if (cut == path.size()) return FALSE;
  pszPath[cut] = 0;
  return TRUE;
}

BOOL PathFileExistsW(LPCWSTR pszPath) {
  return pszPath && *pszPath && GetFileAttributesW(pszPath) != INVALID_FILE_ATTRIBUTES;
}

BOOL PathIsRelativeW(LPCWSTR pszPath) {
  if (!pszPath) return TRUE;
  std::u16string_view path = pszPath;
  return !(HasDrive(path) || (!path.empty() && IsSeparator(path[0])));
}

BOOL PathUnquoteSpacesW(LPWSTR lpsz) {
  if (!lpsz) return FALSE;
  size_t length = wcslen(lpsz);
  if (length < 2 || lpsz[0] != u'"' || lpsz[length - 1] != u'"') return FALSE;
  for (size_t i = 1; i + 1 < length; ++i) lpsz[i - 1] = lpsz[i];
  lpsz[length - 2] = 0;
  return TRUE;
}

BOOL PathCompactPathW(HDC hDC, LPWSTR pszPath, UINT dx) {
  if (!pszPath) return FALSE;
  std::u16string path = pszPath;
  if (TextWidth(hDC, path) <= static_cast<int>(dx)) return TRUE;
  size_t lastSeparator = path.find_last_of(u"\\/");
  std::u16string file = lastSeparator == std::u16string::npos ? path : path.substr(lastSeparator);
  std::u16string head = lastSeparator == std::u16string::npos ? u"" : path.substr(0, lastSeparator);
  // Shorten the folders from their end, then keep only "..." and the file name.
  for (size_t keep = head.size(); keep-- > 0;) {
    if (!IsSeparator(head[keep])) continue;
    std::u16string candidate = head.substr(0, keep + 1) + u"..." + file;
    if (TextWidth(hDC, candidate) <= static_cast<int>(dx)) {
      std::copy(candidate.begin(), candidate.end(), pszPath);
      pszPath[candidate.size()] = 0;
      return TRUE;
    }
  }
  std::u16string candidate = u"..." + file;
  while (!file.empty() && TextWidth(hDC, candidate) > static_cast<int>(dx)) {
    file.pop_back();
    candidate = (head.empty() ? u"" : u"...") + file + u"...";
  }
  if (file.empty()) candidate = u"...";
  std::copy(candidate.begin(), candidate.end(), pszPath);
  pszPath[candidate.size()] = 0;
  return TRUE;
}
