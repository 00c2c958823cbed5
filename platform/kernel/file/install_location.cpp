#include "platform/kernel/file/install_location.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

namespace talix {
namespace {

// Any function of this library serves as the address dladdr looks up.
void AnchorOfThisLibrary() {}

std::string ParentFolder(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

std::string PlatformLibraryFolder() {
  static const std::string folder = [] {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&AnchorOfThisLibrary), &info) || !info.dli_fname)
      return std::string();
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved)) return std::string();
    return ParentFolder(resolved);
  }();
  return folder;
}

std::string DefaultWindowsFolder() {
  std::string bin = PlatformLibraryFolder();
  if (bin.empty()) return "/windows";
  std::string parent = ParentFolder(bin);
  return (parent == "/" ? std::string() : parent) + "/windows";
}

}  // namespace talix
