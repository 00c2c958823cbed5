// The device list of the device selection: one record per connection of each phone the
// device-management module reports, in the module's order, rebuilt from scratch on every
// refresh; and the selection window's handle of that module, whose notifications post
// the refresh message to the window.
//
//   CSDDeviceHub hub;
//   if (hub.Open(selectionWindow)) {          // loads the middleware, filters by maker
//     std::list<CSDDeviceRecord> records;
//     int connections = hub.BuildList(&records);
//     ...
//     hub.Close();
//   }
//
// Threads: the hub and its list belong to the window's thread; the module's notification
// thread only posts CSD_MSG_REFRESH to the window.
#pragma once

#include "frame/talix_export.h"
#include "outside/middleware.h"

#include <windows.h>

#include <cstdint>
#include <list>
#include <string>

// Posted to the selection window when the set of devices may have changed.
constexpr UINT CSD_MSG_REFRESH = 0x0464;

struct TALIX_LIB_API CSDDeviceRecord {
  std::u16string name;            // friendly name, else the connection's name
  std::u16string type;            // type code (looked up by name in one case)
  std::u16string connectionName;
  std::u16string detail;          // Bluetooth: the device's detail text; else the connection's name
  uint16_t deviceId = 0;
  int mediaKind = 0;              // USB 0, Bluetooth 1, serial 2, infrared 3
  std::u16string manufacturer;
  std::u16string serial;
  bool unusable = false;
};

class TALIX_LIB_API CSDDeviceHub {
 public:
  CSDDeviceHub() = default;
  ~CSDDeviceHub() { Close(); }
  CSDDeviceHub(const CSDDeviceHub&) = delete;
  CSDDeviceHub& operator=(const CSDDeviceHub&) = delete;

  // Initialises the module, opens a handle, sets the variant's phone makers as the list
  // filter and registers for notifications, which post CSD_MSG_REFRESH to `window`.
  // False (nothing left open) when a step fails.
  bool Open(HWND window);
  bool IsOpen() const { return m_hHub != nullptr; }
  // Unregisters, closes and terminates.
  void Close();
  LONG Refresh();

  // Empties `records` and fills it again; returns the number of connections listed.
  int BuildList(std::list<CSDDeviceRecord>* records);

 private:
  DevHubHandle m_hHub = nullptr;
  bool m_bInitialized = false;
};

namespace talix::device {

// Media code of a connection (2, 4, 8, 16) as the record's media kind.
TALIX_LIB_API int MediaKindOf(DWORD media);

}  // namespace talix::device
