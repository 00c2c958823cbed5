// The middleware stand-in's state: the phones, the open handles of the four modules, the
// initialise counts, and what the test control set (injected failures, latency, copy
// controls, call counters). One mutex guards all of it; no entry point calls out of the
// module (sinks, callbacks) while holding it.
//
// Handles are values (kind in the top byte, a serial number below) that are never reused:
// a closed or made-up handle is simply not found and gives BRM_E_INVALID_HANDLE.
#pragma once

#include "outside/middleware.h"
#include "phone_data.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace brm {

enum class HandleKind : uint64_t { kDevHub = 1, kFileHub = 2, kStoreHub = 3 };
enum ModuleIndex { kDevHubModule, kFileHubModule, kCardHubModule, kStoreHubModule, kModuleCount };

struct DevHubSession {
  std::vector<std::u16string> makers;  // manufacturer filter; empty lists every phone
  std::vector<DevHubNotifyCallback> callbacks;
  std::vector<IDevHubDeviceNotify*> sinks;
};

struct FileHubSession {
  std::u16string serial;
  std::vector<IFileHubNotify*> sinks;
};

struct StoreHubSession {
  std::u16string serial;
};

struct CallControl {
  uint64_t count = 0;
  bool failNext = false;
  LONG failStatus = 0;
  uint32_t latencyMs = 0;
};

// Copy controls: a cancel after k progress reports, a failure at step k (1 = opening the
// source, 2 = creating the temporary file, then every chunk written, the flush, the rename).
struct CopyControl {
  int cancelAfterReports = -1;
  int failAtStep = -1;
  LONG failStatus = BRM_E_WRITE_FAILED;
  size_t chunkBytes = 64 * 1024;
};

class Hub {
 public:
  static Hub& Instance();

  std::mutex mutex;
  std::condition_variable deliveryDone;  // signalled when a notification call returns

  // ---- everything below under `mutex` ----
  int initCounts[kModuleCount] = {};
  std::unordered_map<uint64_t, DevHubSession> devHubs;
  std::unordered_map<uint64_t, FileHubSession> fileHubs;
  std::unordered_map<uint64_t, StoreHubSession> storeHubs;
  std::map<const void*, size_t> givenOut;  // device lists (with their counts) and infos not yet freed
  uint64_t delivering = 0;            // DevHub handle whose callback runs right now
  std::map<std::string, CallControl> calls;
  CopyControl copy;

  // The phones of the data folder (read on first use) and which of them are attached.
  const std::vector<PhoneDescription>& Phones();
  std::set<std::string> detached;     // folder names
  void UseDataFolder(const std::string& folder);
  void Rescan();                      // reads the data folder again, keeping what is detached

  const PhoneDescription* AttachedPhone(std::u16string_view serialOrName);
  std::vector<const PhoneDescription*> AttachedPhones(const std::vector<std::u16string>& makers);

  uint64_t NewHandle(HandleKind kind);
  static bool IsKind(uint64_t handle, HandleKind kind) {
    return (handle >> 56) == static_cast<uint64_t>(kind);
  }

 private:
  Hub() = default;
  bool loaded_ = false;
  std::string dataFolder_;
  std::vector<PhoneDescription> phones_;
  uint64_t nextHandle_ = 0;
};

// Every entry point starts with this: counts the call, waits the latency set for the
// function (without the lock) and returns the status injected for this call, or 0.
LONG BeginCall(const char* function);

// BeginCall, then BRM_E_NOT_LOADED unless the module is initialised.
LONG Enter(ModuleIndex module, const char* function);
// The initialise and terminate entries: counted per module; the last terminate closes the
// module's open handles.
LONG InitializeModule(ModuleIndex module, const char* function);
LONG TerminateModule(ModuleIndex module, const char* function);

// The close entries of FileHub and StoreHub: forgets one session of `sessions`.
template <typename Sessions>
LONG CloseSession(ModuleIndex module, const char* function, Sessions Hub::*sessions, uint64_t handle) {
  if (LONG status = Enter(module, function)) return status;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  return (hub.*sessions).erase(handle) ? 0 : BRM_E_INVALID_HANDLE;
}

template <typename Handle>
uint64_t ValueOf(Handle handle) {
  return reinterpret_cast<uint64_t>(handle);
}
template <typename Handle>
Handle HandleOf(uint64_t value) {
  return reinterpret_cast<Handle>(value);
}

}  // namespace brm
