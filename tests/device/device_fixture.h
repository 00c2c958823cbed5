// The fixture of the device tests: the library's middleware entries over the stand-in
// (no watcher), phones in a data folder written by the test, the device configuration
// stand-in registered as its COM class, and KVNL.dll beside the library.
#pragma once

#include "device/DeviceList.h"
#include "device/SupportedDevices.h"
#include "standins/devconfig/devconfig_control.h"
#include "tests/standins/middleware/standin_api.h"

#include <gtest/gtest.h>
#include <talix/host_registry.h>
#include <windows.h>

#include <list>
#include <string>

namespace devicetest {

using talix::testing::BinaryFolder;
using talix::testing::PhoneDataFolder;
using talix::testing::StandinApi;

// The device configuration stand-in, reached directly for its controls.
struct DevConfigApi {
  void* module = dlopen((BinaryFolder() + "/DevConfig.dll").c_str(), RTLD_NOW | RTLD_LOCAL);
  DevConfigControlFn control = reinterpret_cast<DevConfigControlFn>(dlsym(module, DEVCONFIG_STANDIN_CONTROL));
  DevConfigCountFn count = reinterpret_cast<DevConfigCountFn>(dlsym(module, DEVCONFIG_STANDIN_COUNT));
  DevConfigManufacturerFn manufacturer =
      reinterpret_cast<DevConfigManufacturerFn>(dlsym(module, DEVCONFIG_STANDIN_MANUFACTURER));
};

// A .reg string value of a host path (Z: form, backslashes doubled).
inline std::string RegPath(const std::string& host) {
  std::string out = "Z:";
  for (char c : host) out += c == '/' ? std::string("\\\\") : std::string(1, c);
  return out;
}

class DeviceTest : public ::testing::Test {
 protected:
  static StandinApi& Standin() {
    static StandinApi api(BinaryFolder() + "/BrmCore.dll");
    return api;
  }
  static DevConfigApi& DevConfig() {
    static DevConfigApi api;
    return api;
  }

  void SetUp() override {
    talix::host::ResetRegistry();
    std::string reg = "Windows Registry Editor Version 5.00\r\n\r\n"
                      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmoor Layer\\API]\r\n\"Options\"=dword:00000001\r\n\r\n"
                      "[HKEY_CLASSES_ROOT\\CLSID\\{3E7D15B8-A24C-4F61-9B08-C5D2E74A9F13}\\InprocServer32]\r\n"
                      "@=\"" + RegPath(BinaryFolder() + "/DevConfig.dll") + "\"\r\n";
    ASSERT_EQ(talix::host::SeedRegistry(reg), "");
    ASSERT_NE(Standin().module, nullptr) << dlerror();
    ASSERT_NE(DevConfig().control, nullptr) << dlerror();
    ASSERT_EQ(Standin().Control("reset"), 0);
    ASSERT_EQ(DevConfig().control("reset"), 0);
  }

  void TearDown() override {
    hub_.Close();
    Standin().Control("reset");
    talix::host::ResetRegistry();
  }

  // Serves the phones of `phones_` (written by the test) from now on.
  void UsePhones() { ASSERT_EQ(Standin().Control("data " + phones_.path()), 0); }
  // A phone.txt with every field given.
  void AddPhone(const std::string& folder, const std::string& serial, const std::string& name,
                const std::string& type, const std::string& maker, const std::string& connections) {
    phones_.MakeFolders(folder + "/files/C");
    phones_.Write(folder + "/phone.txt", "serial=" + serial + "\nname=" + name + "\ntype=" + type +
                                             "\nmanufacturer=" + maker + "\ninfo=detail of " + name +
                                             "\n" + connections);
  }

  std::list<CSDDeviceRecord> Build() {
    std::list<CSDDeviceRecord> records;
    count_ = hub_.BuildList(&records);
    return records;
  }

  PhoneDataFolder phones_;
  CSDDeviceHub hub_;
  int count_ = -1;
};

}  // namespace devicetest
