// Closed, made-up and null handles give an error status from every entry that takes
// one; the modules refuse calls before they are initialised; the test controls inject
// failures, latency and count calls.
#include "standin_fixture.h"

#include <chrono>
#include <functional>

namespace talix::testing {
namespace {

using HandlesTest = StandinTest;

struct HandleCase {
  const char* entry;
  std::function<LONG(StandinApi&, DevHubHandle, FileHubHandle, StoreHubHandle)> call;
};

const HandleCase kHandleCases[] = {
  {"DevHub_Close", [](StandinApi& a, DevHubHandle d, FileHubHandle, StoreHubHandle) { return a.DevHub_Close(d); }},
  {"DevHub_CountDevices", [](StandinApi& a, DevHubHandle d, FileHubHandle, StoreHubHandle) {
     DWORD n = 0; return a.DevHub_CountDevices(d, &n); }},
  {"DevHub_ListDevices", [](StandinApi& a, DevHubHandle d, FileHubHandle, StoreHubHandle) {
     DWORD n = 1; BrmDevice r{}; return a.DevHub_ListDevices(d, &n, &r); }},
  {"DevHub_SetListOption", [](StandinApi& a, DevHubHandle d, FileHubHandle, StoreHubHandle) {
     return a.DevHub_SetListOption(d, 1, u"Tavrin"); }},
  {"DevHub_RefreshList", [](StandinApi& a, DevHubHandle d, FileHubHandle, StoreHubHandle) { return a.DevHub_RefreshList(d, 0); }},
  {"DevHub_SetNotifyCallback", [](StandinApi& a, DevHubHandle d, FileHubHandle, StoreHubHandle) {
     return a.DevHub_SetNotifyCallback(d, 16, [](DWORD, LPCWSTR) -> LONG { return 0; }); }},
  {"DevHub_QueryDeviceInfo", [](StandinApi& a, DevHubHandle d, FileHubHandle, StoreHubHandle) {
     BrmDeviceInfo* i = nullptr; return a.DevHub_QueryDeviceInfo(d, u"111", BRM_DEVICE_INFO_DETAIL, &i); }},
  {"FileHub_Close", [](StandinApi& a, DevHubHandle, FileHubHandle f, StoreHubHandle) { return a.FileHub_Close(f); }},
  {"FileHub_CopyFile", [](StandinApi& a, DevHubHandle, FileHubHandle f, StoreHubHandle) {
     return a.FileHub_CopyFile(f, BRM_COPY_DOWNLOAD, u"a.txt", u"\\\\C:", u"Z:\\tmp"); }},
  {"StoreHub_Close", [](StandinApi& a, DevHubHandle, FileHubHandle, StoreHubHandle s) { return a.StoreHub_Close(s); }},
  {"StoreHub_QueryFolderInfo", [](StandinApi& a, DevHubHandle, FileHubHandle, StoreHubHandle s) {
     BrmFolderInfo i{sizeof i}; return a.StoreHub_QueryFolderInfo(s, &i); }},
  {"StoreHub_FindFirst", [](StandinApi& a, DevHubHandle, FileHubHandle, StoreHubHandle s) {
     BrmSearchCriteria c{sizeof c}; StoreHubFind f{}; return a.StoreHub_FindFirst(s, 0, &c, &f); }},
  {"StoreHub_FindNext", [](StandinApi& a, DevHubHandle, FileHubHandle, StoreHubHandle s) {
     BrmContactItem i{sizeof i}; return a.StoreHub_FindNext(reinterpret_cast<StoreHubFind>(s), 1, &i); }},
};

TEST_F(HandlesTest, ClosedMadeUpAndNullHandlesAreRefused) {
  DevHubHandle dev = OpenDevHub();
  FileHubHandle file = nullptr;
  StoreHubHandle store = nullptr;
  ASSERT_EQ(Api().FileHub_Open(u"alpha", 1, &file, nullptr), 0);
  ASSERT_EQ(Api().StoreHub_Open(u"111", nullptr, 1, &store), 0);
  ASSERT_EQ(Api().DevHub_Close(dev), 0);
  ASSERT_EQ(Api().FileHub_Close(file), 0);
  ASSERT_EQ(Api().StoreHub_Close(store), 0);
  auto madeUp = [](uint64_t value) { return value; };
  for (const HandleCase& c : kHandleCases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(c.call(Api(), dev, file, store), BRM_E_INVALID_HANDLE) << "closed";
    EXPECT_EQ(c.call(Api(), nullptr, nullptr, nullptr), BRM_E_INVALID_HANDLE) << "null";
    EXPECT_EQ(c.call(Api(), reinterpret_cast<DevHubHandle>(madeUp(0x4242)),
                     reinterpret_cast<FileHubHandle>(madeUp(0x4242)),
                     reinterpret_cast<StoreHubHandle>(madeUp(0x4242))),
              BRM_E_INVALID_HANDLE) << "made up";
  }
  // A handle of one module is not one of another.
  DevHubHandle open = OpenDevHub();
  EXPECT_EQ(Api().FileHub_Close(reinterpret_cast<FileHubHandle>(open)), BRM_E_INVALID_HANDLE);
  EXPECT_EQ(Api().DevHub_Close(open), 0);
}

TEST_F(HandlesTest, OpeningNeedsAnAttachedPhone) {
  FileHubHandle file = nullptr;
  EXPECT_EQ(Api().FileHub_Open(u"nowhere", 1, &file, nullptr), BRM_E_DEVICE_NOT_FOUND);
  ASSERT_EQ(Api().Control("detach alpha"), 0);
  EXPECT_EQ(Api().FileHub_Open(u"alpha", 1, &file, nullptr), BRM_E_DEVICE_NOT_FOUND);
  StoreHubHandle store = nullptr;
  EXPECT_EQ(Api().StoreHub_Open(u"111", nullptr, 1, &store), BRM_E_DEVICE_NOT_FOUND);
  ASSERT_EQ(Api().Control("attach alpha"), 0);
  for (const char16_t* name : {u"alpha", u"ALPHA", u"111", u"alpha phone"}) {
    EXPECT_EQ(Api().FileHub_Open(name, 1, &file, nullptr), 0) << "by folder, serial or friendly name";
    EXPECT_EQ(Api().FileHub_Close(file), 0);
  }
}

TEST_F(HandlesTest, ContentEntriesOfThisBuildSayNotSupported) {
  StoreHubHandle store = nullptr;
  ASSERT_EQ(Api().StoreHub_Open(u"222", nullptr, 1, &store), 0);
  BrmFolderInfo info{sizeof info};
  EXPECT_EQ(Api().StoreHub_QueryFolderInfo(store, &info), BRM_E_NOT_SUPPORTED);
  BrmRawItem raw{sizeof raw};
  BrmContactItem card{sizeof card};
  EXPECT_EQ(Api().CardHub_ParseCard(BRM_ITEM_RAW, &raw, &card), BRM_E_NOT_SUPPORTED);
  EXPECT_EQ(Api().StoreHub_Close(store), 0);
}

TEST_F(HandlesTest, EntriesRefuseCallsUntilTheirModuleIsInitialised) {
  ASSERT_EQ(Api().StoreHub_Terminate(0), 0);
  StoreHubHandle store = nullptr;
  EXPECT_EQ(Api().StoreHub_Open(u"111", nullptr, 1, &store), BRM_E_NOT_LOADED);
  EXPECT_EQ(Api().StoreHub_Terminate(0), BRM_E_NOT_LOADED) << "count already 0";
  ASSERT_EQ(Api().StoreHub_Initialize(30, 0), 0);
  ASSERT_EQ(Api().StoreHub_Initialize(30, 0), 0);  // nested
  ASSERT_EQ(Api().StoreHub_Terminate(0), 0);
  EXPECT_EQ(Api().StoreHub_Open(u"111", nullptr, 1, &store), 0) << "still counted once";
  EXPECT_EQ(Api().StoreHub_Close(store), 0);
}

TEST_F(HandlesTest, InjectedFailureHitsTheNextCallOnly) {
  ASSERT_EQ(Api().Control("fail DevHub_Open 80100003"), 0);
  DevHubHandle hub = nullptr;
  unsigned long long before = Api().callCount("DevHub_Open");
  EXPECT_EQ(Api().DevHub_Open(&hub), BRM_E_INVALID_ARG);
  EXPECT_EQ(hub, nullptr);
  EXPECT_EQ(Api().DevHub_Open(&hub), 0);
  EXPECT_EQ(Api().callCount("DevHub_Open"), before + 2);
  ASSERT_EQ(Api().Control("fail DevHub_Initialize 8010ffff"), 0);
  EXPECT_EQ(Api().DevHub_Initialize(30, 0), static_cast<LONG>(0x8010FFFF)) << "negative initialise";
  EXPECT_EQ(Api().DevHub_Close(hub), 0);
  EXPECT_NE(Api().Control("frobnicate"), 0);
  EXPECT_NE(Api().Control("fail DevHub_Open"), 0) << "status missing";
}

TEST_F(HandlesTest, LatencyDelaysEveryCallOfThatEntry) {
  ASSERT_EQ(Api().Control("latency DevHub_CountDevices 40"), 0);
  DevHubHandle hub = OpenDevHub();
  DWORD count = 0;
  auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Api().DevHub_CountDevices(hub, &count), 0);
  ASSERT_EQ(Api().DevHub_CountDevices(hub, &count), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(80));
  Api().Control("latency DevHub_CountDevices 0");
  Api().DevHub_Close(hub);
}

}  // namespace
}  // namespace talix::testing
