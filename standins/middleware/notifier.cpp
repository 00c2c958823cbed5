#include "notifier.h"

#include "hub_state.h"

#include <utility>
#include <vector>

namespace brm {
namespace {

struct Target {
  uint64_t handle;
  DevHubNotifyCallback callback;
  IDevHubDeviceNotify* sink;
};

std::vector<Target> Targets(Hub& hub) {
  std::vector<Target> targets;
  for (const auto& [handle, session] : hub.devHubs) {
    for (DevHubNotifyCallback callback : session.callbacks) targets.push_back({handle, callback, nullptr});
    for (IDevHubDeviceNotify* sink : session.sinks) targets.push_back({handle, nullptr, sink});
  }
  return targets;
}

// The target is still registered (its handle may have been closed since the snapshot).
bool StillRegistered(Hub& hub, const Target& target) {
  auto it = hub.devHubs.find(target.handle);
  if (it == hub.devHubs.end()) return false;
  const DevHubSession& session = it->second;
  if (target.callback)
    for (DevHubNotifyCallback callback : session.callbacks)
      if (callback == target.callback) return true;
  if (target.sink)
    for (IDevHubDeviceNotify* sink : session.sinks)
      if (sink == target.sink) return true;
  return false;
}

void Call(const Target& target, DWORD code, const std::u16string& serial) {
  LPCWSTR text = serial.empty() ? nullptr : serial.c_str();
  if (target.callback) {
    target.callback(code, text);
    return;
  }
  switch (code & 0xFFFF) {
    case BRM_DEVICE_ARRIVED: target.sink->OnDeviceArrived(code, text); break;
    case BRM_DEVICE_REMOVED: target.sink->OnDeviceRemoved(code, text); break;
    default: target.sink->OnDeviceChanged(code, text); break;
  }
}

}  // namespace

Notifier& Notifier::Instance() {
  static Notifier notifier;
  return notifier;
}

Notifier::Notifier() {
  Hub::Instance();  // constructed first, so destroyed after this thread has ended
  thread_ = std::thread([this] { Run(); });
}

Notifier::~Notifier() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void Notifier::Post(DWORD code, std::u16string serial) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back({code, std::move(serial)});
  }
  wake_.notify_all();
}

bool Notifier::OnNotifierThread() const { return std::this_thread::get_id() == thread_.get_id(); }

void Notifier::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void Notifier::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping with nothing left
    Event event = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    Deliver(event);
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

void Notifier::Deliver(const Event& event) {
  Hub& hub = Hub::Instance();
  std::unique_lock<std::mutex> lock(hub.mutex);
  for (const Target& target : Targets(hub)) {
    if (!StillRegistered(hub, target)) continue;
    hub.delivering = target.handle;
    lock.unlock();
    Call(target, event.code, event.serial);
    lock.lock();
    hub.delivering = 0;
    hub.deliveryDone.notify_all();
  }
}

}  // namespace brm
