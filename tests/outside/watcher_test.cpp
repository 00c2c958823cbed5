// The watcher: the named unload and reload events, set from another process, unload the
// module and bring it back; an unload waits for the calls in flight and refuses new ones;
// terminate ends the watcher before it unloads; "Options" bit 0 starts none.
#include "loader_fixture.h"
#include "tests/platform/threads/sync_test_support.h"

#include "tests/support/utf8_text.h"

#include <atomic>

namespace talix::testing {

// The child's side: set the named event given and exit.
int RunSetEventChild(int argc, char** argv) {
  if (argc != 1) return 2;
  HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, WideFromUtf8(argv[0]).c_str());
  if (!event) return 10;
  int result = SetEvent(event) ? 0 : 11;
  CloseHandle(event);
  return result;
}

namespace {

class WatcherTest : public LoaderTest {
 protected:
  bool WantsWatcher() const override { return true; }
};

int SetFromChild(const WCHAR* name) {
  return FinishChildProcess(StartChildProcess("set-event", {Utf8FromWide(name)}));
}

TEST_F(WatcherTest, EventsFromAnotherProcessUnloadAndReload) {
  ASSERT_EQ(DevHub_Initialize(30, 0), 0);
  DevHubHandle before = nullptr;
  ASSERT_EQ(DevHub_Open(&before), 0);
  ASSERT_EQ(SetFromChild(outside::kMiddlewareUnloadEvent), 0);
  EXPECT_TRUE(Eventually([] { return OpenAndClose() == BRM_E_NOT_LOADED; }));
  EXPECT_EQ(Calls("DevHub_Terminate"), 1u) << "terminated before it was freed";

  ASSERT_EQ(SetFromChild(outside::kMiddlewareReloadEvent), 0);
  EXPECT_TRUE(Eventually([] { return OpenAndClose() == 0; }));
  EXPECT_EQ(Calls("DevHub_Initialize"), 2u);
  DWORD count = 0;
  EXPECT_EQ(DevHub_CountDevices(before, &count), BRM_E_INVALID_HANDLE) << "a handle of before the unload";

  ASSERT_EQ(SetFromChild(outside::kMiddlewareUnloadEvent), 0);
  EXPECT_TRUE(Eventually([] { return OpenAndClose() == BRM_E_NOT_LOADED; })) << "the watcher goes on";
  EXPECT_EQ(DevHub_Terminate(0), 0);
  EXPECT_EQ(Calls("DevHub_Terminate"), 2u) << "the last terminate of an unloaded module calls nothing";
}

TEST_F(WatcherTest, UnloadWaitsForTheCallInFlightThenRefusesCalls) {
  ASSERT_EQ(DevHub_Initialize(30, 0), 0);
  DevHubHandle hub = nullptr;
  ASSERT_EQ(DevHub_Open(&hub), 0);
  ASSERT_EQ(Standin().Control("latency DevHub_CountDevices 300"), 0);
  std::atomic<LONG> inFlightStatus{1};
  std::thread caller([&] {
    DWORD count = 0;
    inFlightStatus = DevHub_CountDevices(hub, &count);
  });
  ASSERT_TRUE(Eventually([this] { return Calls("DevHub_CountDevices") == 1; }));
  HANDLE unload = OpenEventW(EVENT_MODIFY_STATE, FALSE, outside::kMiddlewareUnloadEvent);
  ASSERT_NE(unload, nullptr);
  ASSERT_TRUE(SetEvent(unload));
  EXPECT_TRUE(Eventually([] { return OpenAndClose() == BRM_E_NOT_LOADED; })) << "new calls refused at once";
  EXPECT_EQ(Calls("DevHub_Terminate"), 0u) << "not terminated under the running call";
  caller.join();
  EXPECT_EQ(inFlightStatus, 0) << "the running call completed normally";
  EXPECT_TRUE(Eventually([this] { return Calls("DevHub_Terminate") == 1; }));
  Standin().Control("latency DevHub_CountDevices 0");
  CloseHandle(unload);
}

TEST_F(WatcherTest, TerminateEndsTheWatcherBeforeUnloading) {
  ASSERT_EQ(DevHub_Initialize(30, 0), 0);
  ASSERT_EQ(DevHub_Terminate(0), 0);
  HANDLE reload = CreateEventW(nullptr, TRUE, FALSE, outside::kMiddlewareReloadEvent);
  ASSERT_TRUE(SetEvent(reload));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(OpenAndClose(), BRM_E_NOT_LOADED) << "no watcher left to reload it";
  EXPECT_EQ(Calls("DevHub_Initialize"), 1u);
  ResetEvent(reload);
  CloseHandle(reload);
}

TEST_F(WatcherTest, OptionsBitZeroMeansNoWatcher) {
  SeedApiKey("\"Options\"=dword:00000001");  // as every loader test but these has it
  ASSERT_EQ(DevHub_Initialize(30, 0), 0);
  HANDLE unload = CreateEventW(nullptr, TRUE, FALSE, outside::kMiddlewareUnloadEvent);
  ASSERT_TRUE(SetEvent(unload));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(OpenAndClose(), 0) << "nothing reacted";
  ResetEvent(unload);
  CloseHandle(unload);
}

TEST_F(WatcherTest, ManyThreadsCallWhileTheModuleComesAndGoes) {
  ASSERT_EQ(DevHub_Initialize(30, 0), 0);
  std::atomic<bool> stop{false};
  std::atomic<int> unexpected{0};
  std::vector<std::thread> callers;
  for (int t = 0; t < 3; ++t) {
    callers.emplace_back([&] {
      while (!stop) {
        DevHubHandle hub = nullptr;
        LONG status = DevHub_Open(&hub);
        if (status == 0) {
          DWORD count = 0;
          LONG counted = DevHub_CountDevices(hub, &count);
          if (counted != 0 && counted != BRM_E_NOT_LOADED && counted != BRM_E_INVALID_HANDLE) ++unexpected;
          DevHub_Close(hub);
        } else if (status != BRM_E_NOT_LOADED) {
          ++unexpected;
        }
      }
    });
  }
  HANDLE unload = OpenEventW(EVENT_MODIFY_STATE, FALSE, outside::kMiddlewareUnloadEvent);
  HANDLE reload = OpenEventW(EVENT_MODIFY_STATE, FALSE, outside::kMiddlewareReloadEvent);
  for (int round = 0; round < 20; ++round) {
    SetEvent(round % 2 ? reload : unload);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  stop = true;
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(unexpected, 0);
  CloseHandle(unload);
  CloseHandle(reload);
}

}  // namespace
}  // namespace talix::testing
