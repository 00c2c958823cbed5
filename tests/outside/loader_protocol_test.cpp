// The loader's protocol: module files from the registry or by default, the statuses of a
// missing file or entry and of a failing initialise, and the counted initialise and
// terminate calls.
#include "loader_fixture.h"

namespace talix::testing {
namespace {

TEST_F(LoaderTest, DefaultFilesServeAllFourModules) {
  EXPECT_EQ(DevHub_Initialize(30, 0), 0);
  EXPECT_EQ(FileHub_Initialize(30, 0), 0);
  EXPECT_EQ(CardHub_Initialize(10, 0), 0);
  EXPECT_EQ(StoreHub_Initialize(30, 0), 0);
  DevHubHandle hub = nullptr;
  ASSERT_EQ(DevHub_Open(&hub), 0);
  DWORD count = 0;
  EXPECT_EQ(DevHub_CountDevices(hub, &count), 0);
  EXPECT_EQ(count, 3u) << "the demo phones";
  EXPECT_EQ(DevHub_RefreshList(hub, 0), 0);
  EXPECT_EQ(DevHub_Close(hub), 0);
  StoreHubHandle store = nullptr;
  EXPECT_EQ(StoreHub_Open(u"356938035643809", nullptr, 1, &store), 0);
  EXPECT_EQ(StoreHub_Close(store), 0);
  EXPECT_EQ(Calls("DevHub_CountDevices"), 1u) << "reached the stand-in";
}

TEST_F(LoaderTest, RegistryValuesNameOtherFiles) {
  SeedApiKey("\"DevHub\"=\"" + RegPath(BinaryFolder() + "/brm/lacking/BrmCore.dll") + "\"");
  ASSERT_EQ(DevHub_Initialize(30, 0), 0);
  DevHubHandle hub = nullptr;
  ASSERT_EQ(DevHub_Open(&hub), 0);
  EXPECT_EQ(DevHub_RefreshList(hub, 0), BRM_E_ENTRY_MISSING) << "the build without it";
  EXPECT_EQ(Calls("DevHub_Open"), 0u) << "not the default file";
  EXPECT_EQ(DevHub_Close(hub), 0);
  ASSERT_EQ(FileHub_Initialize(30, 0), 0);
  FileHubHandle file = nullptr;
  EXPECT_EQ(FileHub_Open(u"zenna-aria", 1, &file, nullptr), 0);
  EXPECT_EQ(Calls("FileHub_Open"), 1u) << "FileHub keeps its default";
  EXPECT_EQ(FileHub_Close(file), 0);
}

struct LoadFailureCase {
  const char* name;
  std::string registry;
  LONG status;
};

TEST_F(LoaderTest, MissingFileOrInitialiseEntryFailsAndLeavesNothingLoaded) {
  const LoadFailureCase cases[] = {
    {"missing file", "\"DevHub\"=\"Z:\\\\nowhere\\\\BrmCore.dll\"", BRM_E_LOAD_FAILED},
    {"not a module", "\"DevHub\"=\"" + RegPath(BinaryFolder() + "/../standins/data/phones/zenna-aria/phone.txt") + "\"",
     BRM_E_LOAD_FAILED},
  };
  for (const LoadFailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    host::ResetRegistry();
    SeedApiKey(c.registry);
    EXPECT_EQ(DevHub_Initialize(30, 0), c.status);
    EXPECT_EQ(OpenAndClose(), BRM_E_NOT_LOADED);
    EXPECT_EQ(DevHub_Terminate(0), 0) << "the failed call was counted";
    EXPECT_EQ(DevHub_Terminate(0), BRM_E_NOT_LOADED);
  }
  host::ResetRegistry();
  SeedApiKey("\"CardHub\"=\"" + RegPath(BinaryFolder() + "/brm/lacking/BrmCore.dll") + "\"");
  EXPECT_EQ(CardHub_Initialize(10, 0), BRM_E_ENTRY_MISSING);
  BrmRawItem raw{sizeof raw};
  BrmContactItem card{sizeof card};
  EXPECT_EQ(CardHub_ParseCard(BRM_ITEM_RAW, &raw, &card), BRM_E_NOT_LOADED);
  EXPECT_EQ(CardHub_Terminate(0), 0);
}

TEST_F(LoaderTest, NegativeInitialiseUnloadsAndTerminateThenSkipsTheEntry) {
  ASSERT_EQ(Standin().Control("fail DevHub_Initialize 8010ffff"), 0);
  EXPECT_EQ(DevHub_Initialize(30, 0), static_cast<LONG>(0x8010FFFF));
  EXPECT_EQ(OpenAndClose(), BRM_E_NOT_LOADED);
  EXPECT_EQ(DevHub_Terminate(0), 0);
  EXPECT_EQ(Calls("DevHub_Terminate"), 0u) << "no terminate entry for a module that is not loaded";
}

TEST_F(LoaderTest, NestedCallsKeepTheModuleUntilTheLastTerminate) {
  ASSERT_EQ(DevHub_Initialize(30, 0), 0);
  ASSERT_EQ(DevHub_Initialize(30, 0), 0);
  EXPECT_EQ(Calls("DevHub_Initialize"), 1u) << "a loaded module is not initialised again";
  EXPECT_EQ(DevHub_Terminate(0), 0);
  EXPECT_EQ(OpenAndClose(), 0);
  EXPECT_EQ(Calls("DevHub_Terminate"), 0u);
  EXPECT_EQ(DevHub_Terminate(0), 0);
  EXPECT_EQ(Calls("DevHub_Terminate"), 1u);
  EXPECT_EQ(OpenAndClose(), BRM_E_NOT_LOADED);
  EXPECT_EQ(DevHub_Terminate(0), BRM_E_NOT_LOADED);
}

TEST_F(LoaderTest, OperationsOfAModuleNeverInitialised) {
  DWORD count = 0;
  EXPECT_EQ(DevHub_CountDevices(nullptr, &count), BRM_E_NOT_LOADED);
  EXPECT_EQ(FileHub_CopyFile(nullptr, BRM_COPY_DOWNLOAD, u"a", u"b", u"c"), BRM_E_NOT_LOADED);
  EXPECT_EQ(StoreHub_FindNext(nullptr, BRM_ITEM_PARSED, nullptr), BRM_E_NOT_LOADED);
  EXPECT_EQ(StoreHub_Terminate(0), BRM_E_NOT_LOADED);
}

TEST_F(LoaderTest, ModuleStatusesPassThroughUnchanged) {
  ASSERT_EQ(DevHub_Initialize(30, 0), 0);
  EXPECT_EQ(DevHub_Close(nullptr), BRM_E_INVALID_HANDLE);
  ASSERT_EQ(Standin().Control("fail DevHub_Open 80300001"), 0);
  DevHubHandle hub = nullptr;
  EXPECT_EQ(DevHub_Open(&hub), BRM_E_MEDIA_UNAVAILABLE);
}

}  // namespace
}  // namespace talix::testing
