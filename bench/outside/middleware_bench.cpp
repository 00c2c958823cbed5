// The middleware through the library's loader against the stand-in reached directly:
//   BM_MiddlewareForward   StoreHub_FindNext through the library's forwarding entry (loaded
//                          module, counted call in flight, the module's entry)
//   BM_MiddlewareDirect    the same call on the stand-in's own entry, the peer: the ratio
//                          is the loader's cost per call (goal 1.2x)
//   BM_PhoneCopy/64MB      a 64 MB download through FileHub_CopyFile with a progress sink
//   BM_PlainCopy/64MB      the same file copied by the host's best copy (copy_file_range
//                          through std::filesystem) into a temporary file that is flushed
//                          and renamed into place, as the download does (goal 1.3x)
// Each pair checks once that both sides give the same result: the same status for the
// calls, the same bytes in the copied file.
#include "bench/common/same_output.h"
#include "bench/common/smoke_run.h"
#include "outside/middleware.h"
#include "standins/middleware/standin_control.h"
#include "tests/support/temp_folder.h"

#include <talix/host_registry.h>
#include <windows.h>

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string BinaryFolder() { return fs::read_symlink("/proc/self/exe").parent_path().string(); }

// The stand-in as loaded by the library (the same file, so the same instance).
struct Standin {
  void* module = dlopen((BinaryFolder() + "/BrmCore.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
  StoreHub_FindNext_Fn findNext = reinterpret_cast<StoreHub_FindNext_Fn>(dlsym(module, "StoreHub_FindNext"));
  BrmStandinControlFn control = reinterpret_cast<BrmStandinControlFn>(dlsym(module, BRM_STANDIN_CONTROL));
};

Standin& TheStandin() {
  static Standin standin;
  return standin;
}

bool StartMiddleware() {
  static bool started = [] {
    talix::host::SeedRegistry("Windows Registry Editor Version 5.00\r\n\r\n"
                              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmoor Layer\\API]\r\n\"Options\"=dword:00000001\r\n");
    return TheStandin().control && StoreHub_Initialize(BRM_STOREHUB_VERSION, 0) == 0 &&
           FileHub_Initialize(BRM_FILEHUB_VERSION, 0) == 0;
  }();
  return started;
}

StoreHubFind NoSearch() { return reinterpret_cast<StoreHubFind>(uintptr_t(0x42)); }

void BM_MiddlewareForward(benchmark::State& state) {
  if (!StartMiddleware()) return state.SkipWithError("the middleware stand-in did not start");
  BrmContactItem ours{}, peer{};
  LONG forwarded = StoreHub_FindNext(NoSearch(), BRM_ITEM_PARSED, &ours);
  LONG direct = TheStandin().findNext(NoSearch(), BRM_ITEM_PARSED, &peer);
  if (!talix::bench::RequireSame(state, "status", talix::bench::Bytes(&forwarded, sizeof forwarded),
                                 talix::bench::Bytes(&direct, sizeof direct)))
    return;
  for (auto _ : state) benchmark::DoNotOptimize(StoreHub_FindNext(NoSearch(), BRM_ITEM_PARSED, &ours));
}
BENCHMARK(BM_MiddlewareForward);

void BM_MiddlewareDirect(benchmark::State& state) {
  if (!StartMiddleware()) return state.SkipWithError("the middleware stand-in did not start");
  BrmContactItem item{};
  for (auto _ : state) benchmark::DoNotOptimize(TheStandin().findNext(NoSearch(), BRM_ITEM_PARSED, &item));
}
BENCHMARK(BM_MiddlewareDirect);

// A phone whose C: holds one file of the benchmark's size, and a PC folder to copy into.
struct CopyScene {
  fs::path root, pcFolder, phoneFile;
  size_t bytes = 0;

  explicit CopyScene(size_t size) : bytes(size) {
    root = fs::path(talix::testing::TempFolder()) / ("talix_bench_copy_" + std::to_string(getpid()));
    fs::create_directories(root / "phones" / "bench" / "files" / "C");
    fs::create_directories(root / "pc");
    std::ofstream(root / "phones" / "bench" / "phone.txt") << "serial=900\nname=Bench\ntype=B-1\nmanufacturer=Tavrin\n"
                                                              "connection=1 4 0 USB\n";
    phoneFile = root / "phones" / "bench" / "files" / "C" / "big.bin";
    std::vector<char> block(1 << 20);
    for (size_t i = 0; i < block.size(); ++i) block[i] = char(i * 2654435761u >> 24);
    std::ofstream out(phoneFile, std::ios::binary);
    for (size_t done = 0; done < size; done += block.size())
      out.write(block.data(), std::streamsize(std::min(block.size(), size - done)));
    pcFolder = root / "pc";
  }
  ~CopyScene() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  std::u16string PcFolderWin() const {
    std::u16string out = u"Z:";
    for (char c : pcFolder.string()) out += c == '/' ? u'\\' : char16_t(c);
    return out;
  }
  std::vector<char> Read(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  }
};

size_t CopySize() { return talix::bench::SmokeRun() ? (1u << 20) : (64u << 20); }

class CountingSink : public IFileHubNotify {
 public:
  LONG OnProgress(DWORD, DWORD, ULONGLONG, ULONGLONG) override { return ++reports, 0; }
  LONG OnFileDone(DWORD) override { return 0; }
  LONG OnMessage(DWORD, DWORD, LPCWSTR, LPCWSTR) override { return 0; }
  unsigned reports = 0;
};

LONG PhoneCopy(FileHubHandle handle, const CopyScene& scene) {
  return FileHub_CopyFile(handle, BRM_COPY_DOWNLOAD, u"big.bin", u"\\\\C:", scene.PcFolderWin().c_str());
}

// The peer: the same bytes into a temporary file beside the target, flushed, renamed.
bool PlainCopy(const CopyScene& scene) {
  fs::path temporary = scene.pcFolder / ".big.bin.partial";
  std::error_code error;
  fs::copy_file(scene.phoneFile, temporary, fs::copy_options::overwrite_existing, error);
  int fd = error ? -1 : open(temporary.c_str(), O_WRONLY | O_CLOEXEC);
  bool flushed = fd >= 0 && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  return flushed && rename(temporary.c_str(), (scene.pcFolder / "big.bin").c_str()) == 0;
}

void BM_PhoneCopy(benchmark::State& state) {
  if (!StartMiddleware()) return state.SkipWithError("the middleware stand-in did not start");
  CopyScene scene(CopySize());
  TheStandin().control(("data " + (scene.root / "phones").string()).c_str());
  FileHubHandle handle = nullptr;
  DWORD unused = 0;
  if (FileHub_Open(u"900", 1, &handle, &unused) != 0) return state.SkipWithError("the phone did not open");
  CountingSink sink;
  FileHub_SetNotifySink(handle, BRM_NOTIFY_REGISTER, &sink);
  LONG status = PhoneCopy(handle, scene);
  std::vector<char> ours = scene.Read(scene.pcFolder / "big.bin");
  bool plain = PlainCopy(scene);
  std::vector<char> peer = scene.Read(scene.pcFolder / "big.bin");
  if (status != 0 || !plain || sink.reports == 0) {
    state.SkipWithError("a copy failed");
  } else if (talix::bench::RequireSame(state, "copied file", ours, peer) &&
             talix::bench::RequireSame(state, "phone file", ours, scene.Read(scene.phoneFile))) {
    for (auto _ : state) benchmark::DoNotOptimize(PhoneCopy(handle, scene));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene.bytes));
  }
  FileHub_SetNotifySink(handle, BRM_NOTIFY_UNREGISTER, &sink);
  FileHub_Close(handle);
}
BENCHMARK(BM_PhoneCopy)->Name("BM_PhoneCopy/64MB")->Unit(benchmark::kMillisecond);

void BM_PlainCopy(benchmark::State& state) {
  CopyScene scene(CopySize());
  for (auto _ : state) benchmark::DoNotOptimize(PlainCopy(scene));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene.bytes));
}
BENCHMARK(BM_PlainCopy)->Name("BM_PlainCopy/64MB")->Unit(benchmark::kMillisecond);

}  // namespace
