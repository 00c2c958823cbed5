#include "filedlg/PhonePaths.h"

#include <mutex>
#include <vector>

namespace talix::filedlg {

const std::u16string_view kPhoneBrowserRoot =
    u"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\::{6C41A9D2-7E35-4B18-A0C7-93E5D2F8B164}";
const std::u16string_view kTempMirrorFolderName = u"CFD Temp Folder";

namespace {

constexpr char16_t kSeparator = u'\\';

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

}  // namespace

size_t PathRootLength(std::u16string_view path) {
  if (path.size() >= 2 && IsLetter(path[0]) && path[1] == u':')
    return path.size() >= 3 && path[2] == kSeparator ? 3 : 2;
  if (path.size() >= 2 && path[0] == kSeparator && path[1] == kSeparator) {
    size_t server = path.find(kSeparator, 2);
    if (server == std::u16string_view::npos) return path.size();
    size_t share = path.find(kSeparator, server + 1);
    return share == std::u16string_view::npos ? path.size() : share + 1;
  }
  return !path.empty() && path[0] == kSeparator ? 1 : 0;
}

namespace {

std::u16string WithBackslashes(std::u16string_view path) {
  std::u16string out(path);
  for (char16_t& c : out)
    if (c == u'/') c = kSeparator;
  // "\\?\C:\x" and "\\?\UNC\server\share" name the same files as their plain forms; the
  // prefix is taken off as often as it is given, so no canonical path begins with it.
  for (;;) {
    if (out.rfind(u"\\\\?\\UNC\\", 0) == 0) out = u"\\\\" + out.substr(8);
    else if (out.rfind(u"\\\\?\\", 0) == 0) out = out.substr(4);
    else return out;
  }
}

std::u16string LongPathNameOf(const std::u16string& path, DWORD* error) {
  std::vector<WCHAR> buffer(MAX_PATH);
  for (int attempt = 0; attempt < 4; ++attempt) {
    SetLastError(0);
    DWORD length = GetLongPathNameW(path.c_str(), buffer.data(), DWORD(buffer.size()));
    if (length == 0) {
      *error = GetLastError();
      return {};
    }
    // A result as large as the buffer is the size needed, never a path.
    if (length < buffer.size()) return std::u16string(buffer.data(), length);
    buffer.assign(length + 1, 0);
  }
  *error = ERROR_INSUFFICIENT_BUFFER;
  return {};
}

std::mutex& MirrorRootMutex() {
  static std::mutex mutex;
  return mutex;
}
std::u16string& CachedMirrorRoot() {
  static std::u16string root;
  return root;
}

std::u16string ComputeTempMirrorRoot() {
  std::vector<WCHAR> temp(MAX_PATH + 1);
  DWORD length = GetTempPathW(DWORD(temp.size()), temp.data());
  if (length == 0 || length >= temp.size()) return {};
  std::optional<std::u16string> canonical = CanonicalPath(std::u16string_view(temp.data(), length));
  if (!canonical) return {};
  std::optional<std::u16string> folder = LongPathOf(*canonical);
  std::u16string root = folder ? *folder : *canonical;
  if (root.back() != kSeparator) root += kSeparator;
  return root + std::u16string(kTempMirrorFolderName);
}

// A server root names a server and a share, neither of them empty, "." or "..".
bool IsSoundServerRoot(std::u16string_view root) {
  if (root.size() < 2 || root[0] != kSeparator || root[1] != kSeparator) return true;
  std::u16string_view names = root.substr(2);
  if (!names.empty() && names.back() == kSeparator) names.remove_suffix(1);
  size_t cut = names.find(kSeparator);
  std::u16string_view server = names.substr(0, cut);
  std::u16string_view share = cut == std::u16string_view::npos ? std::u16string_view() : names.substr(cut + 1);
  auto sound = [](std::u16string_view name) { return name != u"." && name != u".."; };
  return !server.empty() && sound(server) && sound(share);
}

// "\dev\C\x" -> "\dev\C:\x", "\dev\C" -> "\dev\C:"; a longer drive component stays.
std::u16string WithDriveColon(std::u16string rest) {
  if (rest.empty()) return rest;
  size_t drive = rest.find(kSeparator, 1);
  if (drive == std::u16string::npos) return rest;
  size_t end = rest.find(kSeparator, drive + 1);
  size_t driveLength = (end == std::u16string::npos ? rest.size() : end) - drive - 1;
  if (driveLength == 1) rest.insert(drive + 2, u":");
  return rest;
}

}  // namespace

std::optional<std::u16string> CanonicalPath(std::u16string_view path) {
  std::u16string text = WithBackslashes(path);
  if (text.empty()) return std::nullopt;
  size_t rootLength = PathRootLength(text);
  std::u16string root = text.substr(0, rootLength);
  if (!IsSoundServerRoot(root)) return std::nullopt;
  std::vector<std::u16string_view> parts;
  std::u16string_view rest = std::u16string_view(text).substr(rootLength);
  while (!rest.empty()) {
    size_t end = rest.find(kSeparator);
    std::u16string_view part = rest.substr(0, end);
    rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  // A server root without its trailing backslash gets one when components follow.
  if (!parts.empty() && root.size() > 2 && root[0] == kSeparator && root.back() != kSeparator)
    root += kSeparator;
  std::u16string out = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += kSeparator;
    out.append(parts[i]);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

bool HasPathPrefix(std::u16string_view path, std::u16string_view root) {
  if (root.empty() || path.size() < root.size()) return false;
  std::u16string head(path.substr(0, root.size()));
  if (_wcsnicmp(head.c_str(), std::u16string(root).c_str(), root.size()) != 0) return false;
  return path.size() == root.size() || root.back() == kSeparator || path[root.size()] == kSeparator;
}

std::optional<std::u16string> LongPathOf(std::u16string_view canonical) {
  std::u16string path(canonical);
  DWORD error = 0;
  std::u16string whole = LongPathNameOf(path, &error);
  if (!whole.empty()) return CanonicalPath(whole);
  if (error != ERROR_FILE_NOT_FOUND) return std::nullopt;
  size_t cut = path.find_last_of(kSeparator);
  if (cut == std::u16string::npos || cut + 1 == path.size()) return std::nullopt;
  std::u16string folderPath = path.substr(0, cut < PathRootLength(path) ? PathRootLength(path) : cut);
  std::u16string folder = LongPathNameOf(folderPath, &error);
  if (folder.empty()) return std::nullopt;
  if (folder.back() != kSeparator) folder += kSeparator;
  return CanonicalPath(folder + path.substr(cut + 1));
}

std::u16string TempMirrorRoot() {
  std::lock_guard<std::mutex> lock(MirrorRootMutex());
  std::u16string& root = CachedMirrorRoot();
  if (root.empty()) root = ComputeTempMirrorRoot();
  return root;
}

void ResetTempMirrorRoot() {
  std::lock_guard<std::mutex> lock(MirrorRootMutex());
  CachedMirrorRoot().clear();
}

std::optional<std::u16string> MirrorLongPath(std::u16string_view path) {
  std::optional<std::u16string> canonical = CanonicalPath(path);
  if (!canonical) return std::nullopt;
  std::u16string root = TempMirrorRoot();
  if (root.empty()) return std::nullopt;
  // A path on a drive is refused by its text alone, without asking the disk; other forms
  // (host paths, relative paths) are judged by their long form.
  bool onDrive = PathRootLength(*canonical) >= 2 && (*canonical)[1] == u':';
  if (onDrive && !HasPathPrefix(*canonical, root)) return std::nullopt;
  std::optional<std::u16string> longPath = LongPathOf(*canonical);
  if (!longPath || !HasPathPrefix(*longPath, root)) return std::nullopt;
  return longPath;
}

std::u16string MirrorToBrowser(std::u16string_view path) {
  std::optional<std::u16string> longPath = MirrorLongPath(path);
  if (!longPath) return {};
  std::u16string rest = longPath->substr(TempMirrorRoot().size());
  return std::u16string(kPhoneBrowserRoot) + WithDriveColon(rest);
}

std::u16string DataLayerToBrowser(std::u16string_view path, std::u16string_view dataLayerRoot) {
  std::optional<std::u16string> root = CanonicalPath(dataLayerRoot);
  std::optional<std::u16string> canonical = CanonicalPath(path);
  if (!root || !canonical || !HasPathPrefix(*canonical, *root)) return {};
  std::u16string rest = canonical->substr(root->size());
  if (!rest.empty() && rest[0] != kSeparator) rest.insert(rest.begin(), kSeparator);
  return std::u16string(kPhoneBrowserRoot) + rest;
}

}  // namespace talix::filedlg
