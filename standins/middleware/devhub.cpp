// DevHub, the device-management module: handles, the device list with its manufacturer
// filter, device information, and the registration of notification callbacks and sinks.
#include "hub_state.h"
#include "notifier.h"

#include <algorithm>

using namespace brm;

namespace {

LPCWSTR Duplicate(const std::u16string& text) {
  char16_t* copy = new char16_t[text.size() + 1];
  std::copy(text.begin(), text.end(), copy);
  copy[text.size()] = 0;
  return copy;
}

void FillDevice(const PhoneDescription& phone, BrmDevice* device) {
  device->serialNumber = Duplicate(phone.serial);
  device->friendlyName = Duplicate(phone.friendlyName);
  device->typeCode = Duplicate(phone.typeCode);
  device->manufacturer = Duplicate(phone.manufacturer);
  device->connectionCount = static_cast<DWORD>(phone.connections.size());
  device->connections = new BrmConnection[phone.connections.size()];
  for (size_t i = 0; i < phone.connections.size(); ++i) {
    const ConnectionDescription& from = phone.connections[i];
    device->connections[i] = {from.deviceId, from.media, Duplicate(from.name), nullptr, from.state};
  }
}

void FreeDevice(BrmDevice* device) {
  for (LPCWSTR text : {device->serialNumber, device->friendlyName, device->typeCode, device->manufacturer})
    delete[] text;
  for (DWORD i = 0; i < device->connectionCount; ++i) delete[] device->connections[i].name;
  delete[] device->connections;
  *device = BrmDevice();
}

// The session of an open DevHub handle, or null. Called with the hub's lock held.
DevHubSession* SessionOf(Hub& hub, DevHubHandle handle) {
  auto it = hub.devHubs.find(ValueOf(handle));
  return it == hub.devHubs.end() ? nullptr : &it->second;
}

template <typename Item>
LONG Register(std::vector<Item>& items, DWORD mode, Item item) {
  if (!item) return BRM_E_INVALID_ARG;
  auto found = std::find(items.begin(), items.end(), item);
  if (mode == BRM_NOTIFY_REGISTER) {
    if (found == items.end()) items.push_back(item);
    return 0;
  }
  if (mode == BRM_NOTIFY_UNREGISTER) {
    if (found == items.end()) return BRM_E_INVALID_ARG;
    items.erase(found);
    return 0;
  }
  return BRM_E_INVALID_ARG;
}

}  // namespace

LONG DevHub_Initialize(DWORD, DWORD) { return InitializeModule(kDevHubModule, __func__); }
LONG DevHub_Terminate(DWORD) { return TerminateModule(kDevHubModule, __func__); }

LONG DevHub_Open(DevHubHandle* handle) {
  if (LONG status = Enter(kDevHubModule, __func__)) return status;
  if (!handle) return BRM_E_INVALID_ARG;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  uint64_t value = hub.NewHandle(HandleKind::kDevHub);
  hub.devHubs[value] = DevHubSession();
  *handle = HandleOf<DevHubHandle>(value);
  return 0;
}

LONG DevHub_Close(DevHubHandle handle) {
  if (LONG status = Enter(kDevHubModule, __func__)) return status;
  Hub& hub = Hub::Instance();
  std::unique_lock<std::mutex> lock(hub.mutex);
  if (!hub.devHubs.erase(ValueOf(handle))) return BRM_E_INVALID_HANDLE;
  if (!Notifier::Instance().OnNotifierThread())
    hub.deliveryDone.wait(lock, [&] { return hub.delivering != ValueOf(handle); });
  return 0;
}

LONG DevHub_SetListOption(DevHubHandle handle, DWORD option, LPCWSTR value) {
  if (LONG status = Enter(kDevHubModule, __func__)) return status;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  DevHubSession* session = SessionOf(hub, handle);
  if (!session) return BRM_E_INVALID_HANDLE;
  if (option != BRM_LIST_OPTION_MANUFACTURER || !value) return BRM_E_INVALID_ARG;
  session->makers.emplace_back(value);  // the caller frees its text right after
  return 0;
}

LONG DevHub_CountDevices(DevHubHandle handle, DWORD* count) {
  if (LONG status = Enter(kDevHubModule, __func__)) return status;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  DevHubSession* session = SessionOf(hub, handle);
  if (!session) return BRM_E_INVALID_HANDLE;
  if (!count) return BRM_E_INVALID_ARG;
  *count = static_cast<DWORD>(hub.AttachedPhones(session->makers).size());
  return 0;
}

// *count is the room in `devices` on input and the number filled on output: a phone
// attached since the count never makes this write past the caller's records.
LONG DevHub_ListDevices(DevHubHandle handle, DWORD* count, BrmDevice* devices) {
  if (LONG status = Enter(kDevHubModule, __func__)) return status;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  DevHubSession* session = SessionOf(hub, handle);
  if (!session) return BRM_E_INVALID_HANDLE;
  if (!count || (*count && !devices)) return BRM_E_INVALID_ARG;
  std::vector<const PhoneDescription*> phones = hub.AttachedPhones(session->makers);
  DWORD filled = std::min<DWORD>(*count, static_cast<DWORD>(phones.size()));
  for (DWORD i = 0; i < filled; ++i) FillDevice(*phones[i], &devices[i]);
  if (filled) hub.givenOut[devices] = filled;
  *count = filled;
  return 0;
}

LONG DevHub_FreeDeviceList(DWORD, BrmDevice* devices) {
  if (LONG status = Enter(kDevHubModule, __func__)) return status;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  auto it = hub.givenOut.find(devices);
  if (it == hub.givenOut.end()) return BRM_E_INVALID_ARG;
  for (size_t i = 0; i < it->second; ++i) FreeDevice(&devices[i]);
  hub.givenOut.erase(it);
  return 0;
}

#ifndef BRM_WITHOUT_DevHub_RefreshList
LONG DevHub_RefreshList(DevHubHandle handle, DWORD) {
  if (LONG status = Enter(kDevHubModule, __func__)) return status;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  if (!SessionOf(hub, handle)) return BRM_E_INVALID_HANDLE;
  hub.Rescan();
  Notifier::Instance().Post(BRM_DEVICE_LIST_CHANGED, u"");
  return 0;
}
#endif

LONG DevHub_SetNotifyCallback(DevHubHandle handle, DWORD mode, DevHubNotifyCallback callback) {
  if (LONG status = Enter(kDevHubModule, __func__)) return status;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  DevHubSession* session = SessionOf(hub, handle);
  return session ? Register(session->callbacks, mode, callback) : BRM_E_INVALID_HANDLE;
}

LONG DevHub_SetNotifySink(DevHubHandle handle, DWORD mode, IDevHubDeviceNotify* sink) {
  if (LONG status = Enter(kDevHubModule, __func__)) return status;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  DevHubSession* session = SessionOf(hub, handle);
  return session ? Register(session->sinks, mode, sink) : BRM_E_INVALID_HANDLE;
}

LONG DevHub_QueryDeviceInfo(DevHubHandle handle, LPCWSTR serial, DWORD kind, BrmDeviceInfo** info) {
  if (LONG status = Enter(kDevHubModule, __func__)) return status;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  if (!SessionOf(hub, handle)) return BRM_E_INVALID_HANDLE;
  if (!serial || !info || kind != BRM_DEVICE_INFO_DETAIL) return BRM_E_INVALID_ARG;
  const PhoneDescription* phone = hub.AttachedPhone(serial);
  if (!phone || phone->serial != serial) return BRM_E_DEVICE_NOT_FOUND;
  *info = new BrmDeviceInfo{sizeof(BrmDeviceInfo), kind, Duplicate(phone->info)};
  hub.givenOut[*info] = 1;
  return 0;
}

LONG DevHub_FreeDeviceInfo(DWORD, BrmDeviceInfo* info) {
  if (LONG status = Enter(kDevHubModule, __func__)) return status;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  if (!hub.givenOut.erase(info)) return BRM_E_INVALID_ARG;
  delete[] info->text;
  delete info;
  return 0;
}
