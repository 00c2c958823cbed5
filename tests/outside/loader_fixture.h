// The fixture of the loader tests: the library's middleware entries over the stand-in,
// with the registry seeded per test and the stand-in reached directly (the same loaded
// instance) for its counters and controls.
#pragma once

#include "outside/middleware.h"
#include "outside/middleware_watcher.h"
#include "tests/standins/middleware/standin_api.h"

#include <talix/host_registry.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <thread>

namespace talix::testing {

class LoaderTest : public ::testing::Test {
 protected:
  static StandinApi& Standin() {
    static StandinApi api(BinaryFolder() + "/BrmCore.dll");
    return api;
  }

  // The named unload and reload events are seen by every process: only tests of the
  // watcher run one (they hold a CTest resource lock), so parallel tests stay apart.
  virtual bool WantsWatcher() const { return false; }

  void SetUp() override {
    host::ResetRegistry();
    if (!WantsWatcher()) SeedApiKey("\"Options\"=dword:00000001");
    ASSERT_NE(Standin().module, nullptr) << dlerror();
    ASSERT_EQ(Standin().Control("reset"), 0);
    ASSERT_EQ(Standin().Control("data " + BinaryFolder() + "/../standins/data/phones"), 0);
  }

  void TearDown() override {
    for (auto terminate : {&DevHub_Terminate, &FileHub_Terminate, &CardHub_Terminate, &StoreHub_Terminate})
      while (terminate(0) == 0) {
      }
    host::ResetRegistry();
  }

  // Sets values under HKLM\SOFTWARE\Brenmoor Layer\API (lines of a .reg file).
  static void SeedApiKey(const std::string& lines) {
    SCOPED_TRACE(lines);
    std::string text = "Windows Registry Editor Version 5.00\r\n\r\n"
                       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenmoor Layer\\API]\r\n" + lines + "\r\n";
    ASSERT_EQ(host::SeedRegistry(text), "");
  }
  // A host path as a .reg string value (backslashes doubled).
  static std::string RegPath(const std::string& host) {
    std::string out = "Z:";
    for (char c : host) out += c == '/' ? std::string("\\\\") : std::string(1, c);
    return out;
  }

  unsigned long long Calls(const char* entry) { return Standin().callCount(entry); }

  // Polls until the condition holds or 10 s have passed.
  static bool Eventually(const std::function<bool()>& condition) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  static LONG OpenAndClose() {
    DevHubHandle hub = nullptr;
    LONG status = DevHub_Open(&hub);
    if (status == 0) DevHub_Close(hub);
    return status;
  }
};

}  // namespace talix::testing
