// The middleware stand-in as tests reach it: every entry looked up by name in a loaded
// build of the module, its test control, and a temporary data folder with phones written
// by the test.
#pragma once

#include "outside/middleware.h"
#include "standins/middleware/standin_control.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <ftw.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace talix::testing {

// The folder of the running test binary, where the build puts the modules.
inline std::string BinaryFolder() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string self(path, length > 0 ? static_cast<size_t>(length) : 0);
  return self.substr(0, self.find_last_of('/'));
}

// One build of the stand-in, loaded with dlopen (so its own entries, not the library's).
struct StandinApi {
  void* module = nullptr;
  BrmInitializeFn DevHub_Initialize{}, FileHub_Initialize{}, CardHub_Initialize{}, StoreHub_Initialize{};
  BrmTerminateFn DevHub_Terminate{}, FileHub_Terminate{}, CardHub_Terminate{}, StoreHub_Terminate{};
#define STANDIN_API_MEMBER(name, params, args) name##_Fn name{};
  BRM_ALL_FUNCTIONS(STANDIN_API_MEMBER)
#undef STANDIN_API_MEMBER
  BrmStandinControlFn control{};
  BrmStandinCallCountFn callCount{};

  explicit StandinApi(const std::string& path) {
    module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return;
#define STANDIN_API_LOOKUP(name, params, args) name = Lookup<name##_Fn>(#name);
    BRM_ALL_FUNCTIONS(STANDIN_API_LOOKUP)
#undef STANDIN_API_LOOKUP
#define STANDIN_API_MODULE(module, value, file, initVersion)                  \
  module##_Initialize = Lookup<BrmInitializeFn>(#module "_Initialize"); \
  module##_Terminate = Lookup<BrmTerminateFn>(#module "_Terminate");
    BRM_MODULES(STANDIN_API_MODULE)
#undef STANDIN_API_MODULE
    control = Lookup<BrmStandinControlFn>(BRM_STANDIN_CONTROL);
    callCount = Lookup<BrmStandinCallCountFn>(BRM_STANDIN_CALL_COUNT);
  }
  ~StandinApi() {
    if (module) dlclose(module);
  }
  StandinApi(const StandinApi&) = delete;
  StandinApi& operator=(const StandinApi&) = delete;

  template <typename Fn>
  Fn Lookup(const char* name) {
    return reinterpret_cast<Fn>(dlsym(module, name));
  }
  int Control(const std::string& command) { return control(command.c_str()); }
};

// A temporary data folder; phones are added to it with their files. Removed at the end.
class PhoneDataFolder {
 public:
  PhoneDataFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/talix-phones-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~PhoneDataFolder() {
    if (!path_.empty()) nftw(path_.c_str(), Remove, 16, FTW_DEPTH | FTW_PHYS);
  }
  const std::string& path() const { return path_; }

  // A phone folder with its description; connection lines as in phone.txt.
  void AddPhone(const std::string& folder, const std::string& serial, const std::string& maker,
                const std::string& connections = "connection=1 4 0 USB\n") {
    MakeFolders(folder + "/files/C");
    Write(folder + "/phone.txt", "serial=" + serial + "\nname=" + folder + " phone\ntype=T-" + serial +
                                     "\nmanufacturer=" + maker + "\ninfo=info of " + folder + "\n" +
                                     connections);
  }
  void MakeFolders(const std::string& relative) {
    std::string at = path_;
    size_t start = 0;
    while (start <= relative.size()) {
      size_t end = relative.find('/', start);
      if (end == std::string::npos) end = relative.size();
      at += "/" + relative.substr(start, end - start);
      mkdir(at.c_str(), 0755);
      start = end + 1;
    }
  }
  void Write(const std::string& relative, const std::string& content) const {
    std::ofstream(path_ + "/" + relative, std::ios::binary) << content;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(path_ + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Names in a folder, "." entries included (temporary files begin with ".").
  std::vector<std::string> List(const std::string& relative) const {
    std::vector<std::string> names;
    if (DIR* dir = opendir((path_ + "/" + relative).c_str())) {
      while (dirent* entry = readdir(dir))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
      closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The Windows form of a folder in it ("Z:\tmp\...\relative").
  std::u16string WinFolder(const std::string& relative) const {
    std::u16string out = u"Z:";
    for (char c : path_ + "/" + relative) out += c == '/' ? u'\\' : static_cast<char16_t>(c);
    return out;
  }

 private:
  static int Remove(const char* path, const struct stat*, int, struct FTW*) {
    std::remove(path);
    return 0;
  }
  std::string path_;
};

}  // namespace talix::testing
