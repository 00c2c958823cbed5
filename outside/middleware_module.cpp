#include "outside/middleware_module.h"

#include <cstring>

namespace talix::outside {
namespace {

constexpr const WCHAR* kRegistryKey = u"SOFTWARE\\Brenmoor Layer\\API\\";
constexpr DWORD kOptionNoWatcher = 1;

HKEY OpenApiKey() {
  HKEY key = nullptr;
  return RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRegistryKey, 0, KEY_READ, &key) == ERROR_SUCCESS ? key : nullptr;
}

template <typename Fn>
Fn As(FARPROC address) {
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(address));
}

}  // namespace

MiddlewareModule::MiddlewareModule(const char* prefix, const WCHAR* valueName, const WCHAR* defaultFile)
    : prefix_(prefix), valueName_(valueName), defaultFile_(defaultFile) {}

MiddlewareModule::~MiddlewareModule() {
  std::lock_guard<std::mutex> lock(watcherMutex_);
  watcher_.Stop();
}

std::u16string MiddlewareModule::ModuleFile() const {
  std::u16string file = defaultFile_;
  if (HKEY key = OpenApiKey()) {
    WCHAR value[MAX_PATH + 1] = {};
    DWORD type = 0, bytes = sizeof value - sizeof(WCHAR);
    if (RegQueryValueExW(key, valueName_, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes) ==
            ERROR_SUCCESS && type == REG_SZ && value[0])
      file = value;
    RegCloseKey(key);
  }
  return file;
}

bool MiddlewareModule::WatcherWanted() const {
  DWORD options = 0;
  if (HKEY key = OpenApiKey()) {
    DWORD type = 0, bytes = sizeof options;
    if (RegQueryValueExW(key, u"Options", nullptr, &type, reinterpret_cast<BYTE*>(&options), &bytes) !=
            ERROR_SUCCESS || type != REG_DWORD)
      options = 0;
    RegCloseKey(key);
  }
  return (options & kOptionNoWatcher) == 0;
}

LONG MiddlewareModule::Initialize(DWORD version, DWORD) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ == State::kLoaded) {
      ++count_;
      return 0;
    }
  }
  {
    std::lock_guard<std::mutex> transition(transitions_);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++count_;  // counted even when the load fails: callers always pair the calls
      version_ = version;
      if (state_ == State::kLoaded) return 0;
    }
    if (LONG status = Load(version)) return status;
  }
  StartWatcher();
  return 0;
}

LONG MiddlewareModule::Terminate(DWORD) {
  {
    std::lock_guard<std::mutex> transition(transitions_);
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ == 0) return BRM_E_NOT_LOADED;
    if (--count_ > 0) return 0;
  }
  {
    // The watcher first: a reload it makes meanwhile is unloaded below.
    std::lock_guard<std::mutex> lock(watcherMutex_);
    watcher_.Stop();
  }
  std::lock_guard<std::mutex> transition(transitions_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (count_ > 0 || state_ != State::kLoaded) return 0;  // initialised again, or never loaded
  }
  Unload();
  return 0;
}

LONG MiddlewareModule::Load(DWORD version) {
  HMODULE module = LoadLibraryW(ModuleFile().c_str());
  if (!module) return BRM_E_LOAD_FAILED;
  std::string initName = std::string(prefix_) + "_Initialize";
  auto initialize = As<BrmInitializeFn>(GetProcAddress(module, initName.c_str()));
  if (!initialize) {
    FreeLibrary(module);
    return BRM_E_ENTRY_MISSING;
  }
  LONG status = initialize(version, 0);
  if (status < 0) {
    FreeLibrary(module);
    return status;
  }
  std::string terminateName = std::string(prefix_) + "_Terminate";
  size_t prefixLength = std::strlen(prefix_);
  std::lock_guard<std::mutex> lock(mutex_);
  for (int entry = 0; entry < kBrmEntryCount; ++entry) {
    const char* name = BrmEntryName(static_cast<BrmEntry>(entry));
    bool ours = std::strncmp(name, prefix_, prefixLength) == 0 && name[prefixLength] == '_';
    entries_[entry] = ours ? GetProcAddress(module, name) : nullptr;
  }
  terminate_ = As<BrmTerminateFn>(GetProcAddress(module, terminateName.c_str()));
  module_ = module;
  state_ = State::kLoaded;
  return 0;
}

void MiddlewareModule::Unload() {
  HMODULE module = nullptr;
  BrmTerminateFn terminate = nullptr;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    state_ = State::kClosing;  // new calls are refused from here on
    idle_.wait(lock, [this] { return inFlight_ == 0; });
    module = module_;
    terminate = terminate_;
  }
  if (terminate) terminate(0);
  FreeLibrary(module);
  std::lock_guard<std::mutex> lock(mutex_);
  module_ = nullptr;
  terminate_ = nullptr;
  for (FARPROC& entry : entries_) entry = nullptr;
  state_ = State::kUnloaded;
}

void MiddlewareModule::StartWatcher() {
  if (!WatcherWanted()) return;
  std::lock_guard<std::mutex> lock(watcherMutex_);
  watcher_.Start([this] { UnloadFromWatcher(); }, [this] { ReloadFromWatcher(); });
}

void MiddlewareModule::UnloadFromWatcher() {
  std::lock_guard<std::mutex> transition(transitions_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::kLoaded) return;
  }
  Unload();
}

void MiddlewareModule::ReloadFromWatcher() {
  std::lock_guard<std::mutex> transition(transitions_);
  DWORD version = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::kUnloaded || count_ == 0) return;
    version = version_;
  }
  Load(version);
}

LONG MiddlewareModule::BeginCall(BrmEntry entry, FARPROC* address) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (state_ != State::kLoaded) return BRM_E_NOT_LOADED;
  *address = entries_[entry];
  if (!*address) return BRM_E_ENTRY_MISSING;
  ++inFlight_;
  return 0;
}

void MiddlewareModule::EndCall() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (--inFlight_ == 0) idle_.notify_all();
}

}  // namespace talix::outside
