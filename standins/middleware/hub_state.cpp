#include "hub_state.h"

#include "standin_text.h"

#include <chrono>
#include <thread>

namespace brm {

Hub& Hub::Instance() {
  static Hub hub;
  return hub;
}

const std::vector<PhoneDescription>& Hub::Phones() {
  if (!loaded_) {
    dataFolder_ = DefaultDataFolder();
    phones_ = ReadPhones(dataFolder_);
    loaded_ = true;
  }
  return phones_;
}

void Hub::UseDataFolder(const std::string& folder) {
  dataFolder_ = folder;
  phones_ = ReadPhones(folder);
  detached.clear();
  loaded_ = true;
}

void Hub::Rescan() {
  Phones();
  phones_ = ReadPhones(dataFolder_);
}

const PhoneDescription* Hub::AttachedPhone(std::u16string_view serialOrName) {
  if (serialOrName.empty()) return nullptr;  // never a phone without a serial
  for (const PhoneDescription& phone : Phones()) {
    if (detached.count(phone.folderName)) continue;
    if (phone.serial == serialOrName || EqualsIgnoringCase(FromUtf8(phone.folderName), serialOrName) ||
        EqualsIgnoringCase(phone.friendlyName, serialOrName))
      return &phone;
  }
  return nullptr;
}

std::vector<const PhoneDescription*> Hub::AttachedPhones(const std::vector<std::u16string>& makers) {
  std::vector<const PhoneDescription*> attached;
  for (const PhoneDescription& phone : Phones()) {
    if (detached.count(phone.folderName)) continue;
    bool wanted = makers.empty();
    for (const std::u16string& maker : makers) wanted = wanted || EqualsIgnoringCase(maker, phone.manufacturer);
    if (wanted) attached.push_back(&phone);
  }
  return attached;
}

uint64_t Hub::NewHandle(HandleKind kind) {
  return (static_cast<uint64_t>(kind) << 56) | ++nextHandle_;
}

LONG BeginCall(const char* function) {
  Hub& hub = Hub::Instance();
  uint32_t latencyMs = 0;
  LONG injected = 0;
  {
    std::lock_guard<std::mutex> lock(hub.mutex);
    CallControl& call = hub.calls[function];
    ++call.count;
    latencyMs = call.latencyMs;
    if (call.failNext) {
      call.failNext = false;
      injected = call.failStatus;
    }
  }
  if (latencyMs) std::this_thread::sleep_for(std::chrono::milliseconds(latencyMs));
  return injected;
}

LONG Enter(ModuleIndex module, const char* function) {
  if (LONG injected = BeginCall(function)) return injected;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  return hub.initCounts[module] > 0 ? 0 : BRM_E_NOT_LOADED;
}

LONG InitializeModule(ModuleIndex module, const char* function) {
  if (LONG injected = BeginCall(function)) return injected;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  ++hub.initCounts[module];
  return 0;
}

LONG TerminateModule(ModuleIndex module, const char* function) {
  if (LONG injected = BeginCall(function)) return injected;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  if (hub.initCounts[module] == 0) return BRM_E_NOT_LOADED;
  if (--hub.initCounts[module] > 0) return 0;
  // A terminated module forgets its sessions: their handles fail from now on.
  if (module == kDevHubModule) hub.devHubs.clear();
  if (module == kFileHubModule) hub.fileHubs.clear();
  if (module == kStoreHubModule) hub.storeHubs.clear();
  return 0;
}

}  // namespace brm
