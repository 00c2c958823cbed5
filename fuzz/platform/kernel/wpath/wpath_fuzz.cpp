// Fuzzes Windows-form paths: conversion to host paths and back, lexical resolution to an
// absolute path, and case-insensitive matching against a small folder tree.
//
// Properties:
// - a Windows path converts to a host path that converts back to a Windows path naming
//   the same host file (the same path once repeated and trailing '/' are dropped);
// - an absolute path is normalised (starts with '/', no empty, "." or ".." component,
//   no trailing '/') and converting it to the Windows form and back changes nothing;
// - case matching keeps every component, equal to the original ignoring case, and picks
//   an existing entry wherever the original's folder exists and holds one.
//
// Input: one unit per byte, drawn from an alphabet of separators, dots, drive letters,
// colons, letters in both cases and a few non-ASCII characters.
#include "platform/kernel/path.h"
#include "platform/kernel/utf.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& path) {
  std::fprintf(stderr, "wpath fuzz: %s: %s\n", what, path.c_str());
  std::abort();
}

const char16_t* const kAlphabet[] = {
    u"\\", u"/", u".", u"..", u":", u"a", u"B", u"c", u"D:", u"Z:", u"q:", u"\\\\", u"\\\\?\\",
    u"alpha", u"ALPHA", u"Beta.txt", u"\u00e9cole", u"\u00c9COLE", u"\U0001F600", u" ", u"UNC\\", u"~"};
constexpr size_t kAlphabetSize = sizeof kAlphabet / sizeof kAlphabet[0];

void RemoveScratch();

// A scratch tree the case matching can find: alpha/Beta.txt and \u00e9cole/, and drive D:
// mapped onto it. Kept on the heap so that it outlives the exit handler that removes it.
const std::string& Scratch() {
  static const std::string& root = *[] {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/wpath-fuzz-XXXXXX";
    if (!mkdtemp(base.data())) std::abort();
    mkdir((base + "/alpha").c_str(), 0700);
    mkdir((base + "/\xc3\xa9" "cole").c_str(), 0700);
    std::fclose(std::fopen((base + "/alpha/Beta.txt").c_str(), "w"));
    talix::SetDriveMapping(u'D', base);
    std::atexit(RemoveScratch);
    return new std::string(base);
  }();
  return root;
}

void RemoveScratch() {
  const std::string& root = Scratch();
  for (const char* entry : {"/alpha/Beta.txt", "/alpha", "/\xc3\xa9" "cole", ""}) remove((root + entry).c_str());
}

// The path with repeated '/' collapsed and a trailing '/' dropped (except the root's).
std::string Collapsed(const std::string& path) {
  std::string out;
  for (char c : path)
    if (c != '/' || out.empty() || out.back() != '/') out += c;
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

bool IsNormalisedAbsolute(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  if (path == "/") return true;
  if (path.back() == '/') return false;
  std::string rest = path + '/';
  return rest.find("//") == std::string::npos && rest.find("/./") == std::string::npos &&
         rest.find("/../") == std::string::npos;
}

void CheckConversion(const std::u16string& windows, const std::string& host) {
  if (host.empty() || host[0] != '/') return;  // relative: the current folder decides
  std::string again = talix::WinPathToHost(talix::HostPathToWin(host));
  if (Collapsed(again) != Collapsed(host)) Fail("host path does not come back", host);
}

void CheckAbsolute(const std::u16string& windows, const std::string& host) {
  std::string absolute = talix::AbsoluteHostPath(windows);
  if (absolute.empty() != host.empty()) Fail("absolute path disagrees with conversion", host);
  if (absolute.empty()) return;
  if (!IsNormalisedAbsolute(absolute)) Fail("absolute path not normalised", absolute);
  if (talix::AbsoluteHostPath(talix::HostPathToWin(absolute)) != absolute) Fail("absolute path not stable", absolute);
}

std::vector<std::u16string> Components(const std::string& path) {
  std::vector<std::u16string> parts;
  size_t at = 1;
  while (at < path.size()) {
    size_t slash = path.find('/', at);
    if (slash == std::string::npos) slash = path.size();
    parts.push_back(talix::FromUtf8(path.substr(at, slash - at)));
    at = slash + 1;
  }
  return parts;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

void CheckCaseMatching(const std::u16string& windows) {
  std::string absolute = talix::AbsoluteHostPath(windows);
  std::string resolved = talix::ResolveHostPath(windows);
  if (absolute.empty()) return;
  std::vector<std::u16string> wanted = Components(absolute), got = Components(resolved);
  if (wanted.size() != got.size()) Fail("case matching changed the components", resolved);
  for (size_t i = 0; i < wanted.size(); ++i)
    if (!talix::NamesEqualIgnoreCase(wanted[i], got[i])) Fail("case matching changed a name", resolved);
  // Inside the scratch tree every name that exists in some case is found.
  const std::string& root = Scratch();
  if (resolved.rfind(root + "/", 0) == 0) {
    std::string lower = resolved.substr(root.size());
    bool known = lower == "/alpha" || lower == "/alpha/Beta.txt" || lower == "/\xc3\xa9" "cole";
    std::u16string upper;
    for (char16_t c : talix::FromUtf8(lower)) upper += talix::UpcaseChar(c);
    bool shouldExist = upper == u"/ALPHA" || upper == u"/ALPHA/BETA.TXT" || upper == u"/\u00c9COLE";
    if (shouldExist && !(known && Exists(resolved))) Fail("an existing name was not found", resolved);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64) return 0;
  const std::string& root = Scratch();
  std::u16string windows;
  // The first byte may root the path in the scratch tree (as Z:\... or D:\).
  if (size && (data[0] & 3) == 1) windows = talix::HostPathToWin(root) + u"\\";
  if (size && (data[0] & 3) == 2) windows = u"D:\\";
  for (size_t i = 1; i < size; ++i) windows += kAlphabet[data[i] % kAlphabetSize];
  std::string host = talix::WinPathToHost(windows);
  CheckConversion(windows, host);
  CheckAbsolute(windows, host);
  CheckCaseMatching(windows);
  return 0;
}
