// Device notifications: delivered in order from the stand-in's own thread, without its
// lock held (a callback may call back in), to callbacks and sinks until they are
// unregistered or their handle is closed; a close waits for a delivery under way.
#include "standin_fixture.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace talix::testing {
namespace {

using NotifyTest = StandinTest;

struct Received {
  DWORD code;
  std::u16string serial;
  std::thread::id thread;
  LONG countInside;  // DevHub_CountDevices from inside the callback
};

std::mutex gMutex;
std::vector<Received> gReceived;
StandinApi* gApi = nullptr;
DevHubHandle gHub = nullptr;

LONG RecordingCallback(DWORD code, LPCWSTR serial) {
  DWORD count = 0;
  LONG status = gApi->DevHub_CountDevices(gHub, &count);
  std::lock_guard<std::mutex> lock(gMutex);
  gReceived.push_back({code, serial ? serial : u"", std::this_thread::get_id(),
                       status == 0 ? static_cast<LONG>(count) : status});
  return 0;
}

class RecordingSink : public IDevHubDeviceNotify {
 public:
  LONG OnStarted() override { return 0; }
  LONG OnDeviceArrived(DWORD, LPCWSTR serial) override { return Add(u"+", serial); }
  LONG OnDeviceRemoved(DWORD, LPCWSTR serial) override { return Add(u"-", serial); }
  LONG OnDeviceChanged(DWORD, LPCWSTR) override { return Add(u"~", nullptr); }
  std::vector<std::u16string> events;

 private:
  LONG Add(const char16_t* kind, LPCWSTR serial) {
    std::lock_guard<std::mutex> lock(gMutex);
    events.push_back(kind + std::u16string(serial ? serial : u""));
    return 0;
  }
};

TEST_F(NotifyTest, CallbacksComeInOrderFromAnotherThreadWithoutTheLock) {
  gReceived.clear();
  gApi = &Api();
  gHub = OpenDevHub();
  ASSERT_EQ(Api().DevHub_SetNotifyCallback(gHub, BRM_NOTIFY_REGISTER, RecordingCallback), 0);
  ASSERT_EQ(Api().Control("detach beta"), 0);
  ASSERT_EQ(Api().Control("detach beta"), 0);  // already detached: no second notice
  ASSERT_EQ(Api().Control("attach beta"), 0);
  ASSERT_EQ(Api().Control("drain"), 0);
  ASSERT_EQ(Api().DevHub_Close(gHub), 0);
  std::lock_guard<std::mutex> lock(gMutex);
  ASSERT_EQ(gReceived.size(), 2u);
  EXPECT_EQ(gReceived[0].code & 0xFFFF, BRM_DEVICE_REMOVED);
  EXPECT_EQ(gReceived[0].serial, u"222");
  EXPECT_EQ(gReceived[1].code & 0xFFFF, BRM_DEVICE_ARRIVED);
  EXPECT_NE(gReceived[0].thread, std::this_thread::get_id());
  EXPECT_GE(gReceived[0].countInside, 2) << "the callback could call in: no lock held";
}

TEST_F(NotifyTest, UnregisteredAndClosedReceiversHearNothingMore) {
  gReceived.clear();
  gApi = &Api();
  gHub = OpenDevHub();
  RecordingSink sink;
  DevHubHandle sinkHub = OpenDevHub();
  ASSERT_EQ(Api().DevHub_SetNotifySink(sinkHub, BRM_NOTIFY_REGISTER, &sink), 0);
  ASSERT_EQ(Api().DevHub_SetNotifyCallback(gHub, BRM_NOTIFY_REGISTER, RecordingCallback), 0);
  ASSERT_EQ(Api().Control("detach gamma"), 0);
  ASSERT_EQ(Api().DevHub_RefreshList(gHub, 0), 0);
  ASSERT_EQ(Api().Control("drain"), 0);
  ASSERT_EQ(Api().DevHub_SetNotifyCallback(gHub, BRM_NOTIFY_UNREGISTER, RecordingCallback), 0);
  EXPECT_EQ(Api().DevHub_SetNotifyCallback(gHub, BRM_NOTIFY_UNREGISTER, RecordingCallback), BRM_E_INVALID_ARG);
  ASSERT_EQ(Api().DevHub_Close(sinkHub), 0);
  ASSERT_EQ(Api().Control("attach gamma"), 0);
  ASSERT_EQ(Api().Control("drain"), 0);
  std::lock_guard<std::mutex> lock(gMutex);
  EXPECT_EQ(gReceived.size(), 2u) << "removal and refresh, nothing after unregistering";
  EXPECT_EQ(sink.events, (std::vector<std::u16string>{u"-333", u"~"}));
  Api().DevHub_Close(gHub);
}

// A callback that blocks until released, to hold a delivery under way.
std::mutex gGateMutex;
std::condition_variable gGate;
bool gEntered = false, gReleased = false;

LONG BlockingCallback(DWORD, LPCWSTR) {
  std::unique_lock<std::mutex> lock(gGateMutex);
  gEntered = true;
  gGate.notify_all();
  gGate.wait(lock, [] { return gReleased; });
  return 0;
}

TEST_F(NotifyTest, CloseWaitsForTheCallbackUnderWay) {
  gEntered = gReleased = false;
  DevHubHandle hub = OpenDevHub();
  ASSERT_EQ(Api().DevHub_SetNotifyCallback(hub, BRM_NOTIFY_REGISTER, BlockingCallback), 0);
  ASSERT_EQ(Api().Control("detach alpha"), 0);
  {
    std::unique_lock<std::mutex> lock(gGateMutex);
    gGate.wait(lock, [] { return gEntered; });
  }
  std::atomic<bool> closed{false};
  std::thread closer([&] {
    EXPECT_EQ(Api().DevHub_Close(hub), 0);
    closed = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(closed) << "returned while its callback still ran";
  {
    std::lock_guard<std::mutex> lock(gGateMutex);
    gReleased = true;
  }
  gGate.notify_all();
  closer.join();
  EXPECT_TRUE(closed);
}

TEST_F(NotifyTest, EntriesStaySoundUnderConcurrentUseAndDeviceChanges) {
  gApi = &Api();
  std::atomic<bool> stop{false};
  std::thread changer([&] {
    for (int i = 0; i < 200; ++i) Api().Control(i % 2 ? "attach beta" : "detach beta");
    stop = true;
  });
  std::vector<std::thread> users;
  std::atomic<int> failures{0};
  for (int t = 0; t < 3; ++t) {
    users.emplace_back([&] {
      while (!stop) {
        DevHubHandle hub = nullptr;
        if (Api().DevHub_Open(&hub) != 0) { ++failures; continue; }
        Api().DevHub_SetNotifyCallback(hub, BRM_NOTIFY_REGISTER, [](DWORD, LPCWSTR) -> LONG { return 0; });
        BrmDevice devices[3] = {};
        DWORD count = 3;
        if (Api().DevHub_ListDevices(hub, &count, devices) != 0 || count < 2 || count > 3) ++failures;
        if (count) Api().DevHub_FreeDeviceList(count, devices);
        if (Api().DevHub_Close(hub) != 0) ++failures;
      }
    });
  }
  changer.join();
  for (std::thread& user : users) user.join();
  EXPECT_EQ(failures, 0);
  Api().Control("attach beta");
}

}  // namespace
}  // namespace talix::testing
