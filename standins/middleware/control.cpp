// The test-control exports (standin_control.h).
#include "hub_state.h"
#include "notifier.h"
#include "standin_control.h"

#include <sstream>

using namespace brm;

#define BRM_STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Attaches or detaches a phone folder; the notification goes out from the notifier.
bool SetAttached(Hub& hub, const std::string& folder, bool attach) {
  for (const PhoneDescription& phone : hub.Phones()) {
    if (phone.folderName != folder) continue;
    bool isDetached = hub.detached.count(folder) != 0;
    if (attach == !isDetached) return true;  // already so: no notification
    if (attach) hub.detached.erase(folder);
    else hub.detached.insert(folder);
    Notifier::Instance().Post(attach ? BRM_DEVICE_ARRIVED : BRM_DEVICE_REMOVED, phone.serial);
    return true;
  }
  return false;
}

bool Apply(Hub& hub, const std::string& verb, std::istringstream& args) {
  std::string name;
  long long value = 0;
  if (verb == "attach" || verb == "detach") return (args >> name) && SetAttached(hub, name, verb == "attach");
  if (verb == "fail") {
    if (!(args >> name >> std::hex >> value)) return false;
    hub.calls[name].failNext = true;
    hub.calls[name].failStatus = static_cast<LONG>(value);
    return true;
  }
  if (verb == "latency") return (args >> name >> value) && (hub.calls[name].latencyMs = static_cast<uint32_t>(value), true);
  if (verb == "cancel-after") return (args >> value) && (hub.copy.cancelAfterReports = static_cast<int>(value), true);
  if (verb == "chunk") return (args >> value) && value > 0 && (hub.copy.chunkBytes = static_cast<size_t>(value), true);
  if (verb == "copy-fail-at") {
    if (!(args >> value)) return false;
    hub.copy.failAtStep = static_cast<int>(value);
    return static_cast<bool>(args >> std::hex >> value) && (hub.copy.failStatus = static_cast<LONG>(value), true);
  }
  if (verb == "data") return (args >> name) && (hub.UseDataFolder(name), true);
  if (verb == "reset") {
    hub.calls.clear();
    hub.copy = CopyControl();
    return true;
  }
  return false;
}

}  // namespace

BRM_STANDIN_EXPORT int BrmStandin_Control(const char* command) {
  if (!command) return BRM_E_INVALID_ARG;
  std::istringstream args(command);
  std::string verb;
  args >> verb;
  if (verb == "drain") {
    Notifier::Instance().Drain();
    return 0;
  }
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  return Apply(hub, verb, args) ? 0 : BRM_E_INVALID_ARG;
}

BRM_STANDIN_EXPORT unsigned long long BrmStandin_CallCount(const char* function) {
  if (!function) return 0;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  auto it = hub.calls.find(function);
  return it == hub.calls.end() ? 0 : it->second.count;
}
