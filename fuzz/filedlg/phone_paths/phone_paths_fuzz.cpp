// The phone path test and both mappings over arbitrary paths, against a real temp mirror.
// The first byte picks what the path starts with (the mirror root, the data-layer root,
// the phone browser root, nothing); the rest are characters, 0xF0-0xFF standing for
// separators and dot components. Properties:
// - a canonical path has no empty, "." or ".." component and is its own canonical form;
// - every mirror result lies under the temp mirror root, every mapped result under the
//   phone browser root, and neither holds a "." or ".." component;
// - a mapped mirror path is its mirror path's rest with at most one colon added;
// - a data-layer result comes only from a path inside the data-layer root.
#include "filedlg/PhonePaths.h"
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace talix::filedlg;

const std::u16string kDataRoot = u"D:\\Data";

fs::path& Scratch() {
  static fs::path scratch;
  return scratch;
}

void RemoveScratch() {
  std::error_code ignored;
  fs::remove_all(Scratch(), ignored);
}

// The temporary folder with a small mirror, and a sibling that only shares its prefix.
void MakeMirror() {
  Scratch() = fs::path(talix::testing::TempFolder()) / ("talix_fuzz_phone_paths_" + std::to_string(getpid()));
  fs::path mirror = Scratch() / "CFD Temp Folder";
  for (const char* file : {"Phone1/C/Images/a.jpg", "Phone1/Card/b.txt", "Phone2/E/x"}) {
    fs::create_directories((mirror / file).parent_path());
    std::ofstream(mirror / file) << "x";
  }
  fs::create_directories(Scratch() / "CFD Temp Folder (2)" / "Phone1" / "C");
  setenv("TMPDIR", Scratch().c_str(), 1);
  ResetTempMirrorRoot();
  std::atexit(RemoveScratch);
}

std::u16string PathOf(const uint8_t* data, size_t size) {
  static const char16_t* const kPieces[] = {u"\\", u"/", u"..", u".", u"\\..\\", u"C", u"Phone1",
                                            u"Images", u"a.jpg", u":", u"CFD Temp Folder", u" (2)",
                                            u"\\\\", u"Card", u"\\\\?\\", u"\x05D0"};
  std::u16string path;
  switch (size ? data[0] % 4 : 3) {
    case 0: path = TempMirrorRoot(); break;
    case 1: path = kDataRoot; break;
    case 2: path = std::u16string(kPhoneBrowserRoot); break;
    default: break;
  }
  for (size_t i = 1; i < size; ++i)
    path += data[i] >= 0xF0 ? std::u16string(kPieces[data[i] - 0xF0]) : std::u16string(1, char16_t(data[i]));
  return path;
}

bool HasDotComponent(std::u16string_view path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(u'\\', start);
    std::u16string_view part = path.substr(start, end == std::u16string_view::npos ? path.npos : end - start);
    if (part == u"." || part == u"..") return true;
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  return false;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckCanonical(const std::u16string& path) {
  std::optional<std::u16string> canonical = CanonicalPath(path);
  if (!canonical) return;
  Check(!HasDotComponent(*canonical) && canonical->find(u'/') == std::u16string::npos);
  Check(CanonicalPath(*canonical) == canonical);
}

void CheckMirror(const std::u16string& path) {
  std::u16string root = TempMirrorRoot();
  std::optional<std::u16string> mirror = MirrorLongPath(path);
  std::u16string mapped = MirrorToBrowser(path);
  Check(mirror.has_value() == !mapped.empty());
  if (!mirror) return;
  Check(HasPathPrefix(*mirror, root) && !HasDotComponent(*mirror));
  Check(HasPathPrefix(mapped, kPhoneBrowserRoot) && !HasDotComponent(mapped));
  std::u16string rest = mirror->substr(root.size());
  std::u16string mappedRest = mapped.substr(kPhoneBrowserRoot.size());
  Check(mappedRest == rest || (mappedRest.size() == rest.size() + 1 &&
                               std::count(mappedRest.begin(), mappedRest.end(), u':') ==
                                   std::count(rest.begin(), rest.end(), u':') + 1));
}

void CheckDataLayer(const std::u16string& path) {
  std::u16string mapped = DataLayerToBrowser(path, kDataRoot);
  if (mapped.empty()) return;
  std::optional<std::u16string> canonical = CanonicalPath(path);
  Check(canonical && HasPathPrefix(*canonical, kDataRoot));
  Check(HasPathPrefix(mapped, kPhoneBrowserRoot) && !HasDotComponent(mapped));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (MakeMirror(), true);
  (void)ready;
  if (size > 4096) return 0;
  std::u16string path = PathOf(data, size);
  CheckCanonical(path);
  CheckMirror(path);
  CheckDataLayer(path);
  return 0;
}
