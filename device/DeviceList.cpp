#include "device/DeviceList.h"

#include "device/CSDConfigurationProvider.h"
#include "frame/KVNLReader.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

// The window the notifications go to: one selection window per process.
std::atomic<HWND> g_notifyWindow{nullptr};

LONG OnDeviceNotification(DWORD code, LPCWSTR) {
  DWORD change = code & 0xFFFF;
  bool listChange = change == BRM_DEVICE_LIST_CHANGED || change == BRM_DEVICE_ARRIVED ||
                    change == BRM_DEVICE_REMOVED || change == BRM_DEVICE_CHANGED;
  HWND window = g_notifyWindow.load();
  if (listChange && window && IsWindow(window)) PostMessageW(window, CSD_MSG_REFRESH, 0, 0);
  return 0;
}

std::u16string Text(LPCWSTR text) { return text ? std::u16string(text) : std::u16string(); }

std::u16string DetailOf(DevHubHandle hub, const std::u16string& serial) {
  BrmDeviceInfo* info = nullptr;
  if (serial.empty() || DevHub_QueryDeviceInfo(hub, serial.c_str(), BRM_DEVICE_INFO_DETAIL, &info) != 0 || !info)
    return {};
  std::u16string detail = Text(info->text);
  DevHub_FreeDeviceInfo(BRM_DEVICE_INFO_DETAIL, info);
  return detail;
}

// A device without serial and type, of the variant's own maker, on USB or infrared, gets
// the first type the configuration component knows for its friendly name.
std::u16string LookedUpType(const BrmDevice& device, const CSDDeviceRecord& record, const std::u16string& uiMaker) {
  bool lookup = (record.mediaKind == 0 || record.mediaKind == 3) && !record.unusable &&
                Text(device.serialNumber).empty() && Text(device.typeCode).empty() &&
                !uiMaker.empty() && Text(device.manufacturer) == uiMaker;
  if (!lookup) return record.type;
  CCSDConfigurationProvider provider;
  std::vector<std::u16string> types;
  if (provider.TypesOfName(Text(device.friendlyName), &types) && !types.empty()) return types.front();
  return record.type;
}

CSDDeviceRecord RecordOf(DevHubHandle hub, const BrmDevice& device, const BrmConnection& connection,
                         const std::u16string& uiMaker) {
  CSDDeviceRecord record;
  record.connectionName = Text(connection.name);
  record.name = device.friendlyName ? Text(device.friendlyName) : record.connectionName;
  record.type = Text(device.typeCode);
  record.deviceId = static_cast<uint16_t>(connection.deviceId);
  record.mediaKind = talix::device::MediaKindOf(connection.media);
  record.manufacturer = Text(device.manufacturer);
  record.serial = Text(device.serialNumber);
  record.unusable = connection.state == BRM_CONNECTION_UNUSABLE;
  record.detail = connection.media == BRM_MEDIA_BLUETOOTH ? DetailOf(hub, record.serial) : record.connectionName;
  record.type = LookedUpType(device, record, uiMaker);
  return record;
}

std::u16string VariantUIManufacturer() {
  CKVNL2InfoReader reader;
  if (reader.ReadKVNL(nullptr) != 0) return {};
  return Text(reader.GetUIManufacturer());
}

}  // namespace

namespace talix::device {

int MediaKindOf(DWORD media) {
  switch (media) {
    case BRM_MEDIA_USB: return 0;
    case BRM_MEDIA_BLUETOOTH: return 1;
    case BRM_MEDIA_SERIAL: return 2;
    case BRM_MEDIA_IRDA: return 3;
    default: return 0;
  }
}

}  // namespace talix::device

bool CSDDeviceHub::Open(HWND window) {
  Close();
  CKVNL2InfoReader variant;
  if (variant.ReadKVNL(nullptr) != 0) return false;
  // The loader counts every initialise, failed or not: each one is paired with a terminate.
  m_bInitialized = true;
  bool ok = DevHub_Initialize(BRM_DEVHUB_VERSION, 0) == 0 && DevHub_Open(&m_hHub) == 0;
  for (const WCHAR* maker = ok ? variant.GetFirstPhoneManufacturer() : nullptr; ok && maker;
       maker = variant.GetNextPhoneManufacturer())
    ok = DevHub_SetListOption(m_hHub, BRM_LIST_OPTION_MANUFACTURER, maker) == 0;
  if (ok) {
    g_notifyWindow = window;
    ok = DevHub_SetNotifyCallback(m_hHub, BRM_NOTIFY_REGISTER, OnDeviceNotification) == 0;
  }
  if (!ok) Close();
  return ok;
}

void CSDDeviceHub::Close() {
  if (m_hHub) {
    DevHub_SetNotifyCallback(m_hHub, BRM_NOTIFY_UNREGISTER, OnDeviceNotification);
    DevHub_Close(m_hHub);
    m_hHub = nullptr;
  }
  g_notifyWindow = nullptr;
  if (m_bInitialized) DevHub_Terminate(0);
  m_bInitialized = false;
}

LONG CSDDeviceHub::Refresh() { return m_hHub ? DevHub_RefreshList(m_hHub, 0) : BRM_E_INVALID_HANDLE; }

int CSDDeviceHub::BuildList(std::list<CSDDeviceRecord>* records) {
  records->clear();
  DWORD count = 0;
  if (!m_hHub || DevHub_CountDevices(m_hHub, &count) != 0 || count == 0) return 0;
  // The module fills at most `count` records and says how many: a phone attached since the
  // count never writes past them.
  std::vector<BrmDevice> devices(count);
  DWORD filled = count;
  if (DevHub_ListDevices(m_hHub, &filled, devices.data()) != 0) return 0;
  filled = std::min(filled, count);
  std::u16string uiMaker = VariantUIManufacturer();
  int connections = 0;
  for (DWORD d = 0; d < filled; ++d)
    for (DWORD c = 0; c < devices[d].connectionCount; ++c, ++connections)
      records->push_back(RecordOf(m_hHub, devices[d], devices[d].connections[c], uiMaker));
  if (filled) DevHub_FreeDeviceList(filled, devices.data());
  return connections;
}
