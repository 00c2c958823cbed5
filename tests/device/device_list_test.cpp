// The device list built from the stand-in's phones, its manufacturer filter, the type
// lookup, notifications and the supported counts.
#include "device_fixture.h"

#include "frame/LibraryModule.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace devicetest {
namespace {

// One phone on USB and Bluetooth, one on Bluetooth with an unusable infrared link, one on
// USB, of the three makers the variant module lists.
class DeviceListTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    AddPhone("a-tavrin", "111", "Kestrel", "TK-500", "Tavrin", "connection=1 4 0 USB cable\nconnection=2 8 0 BT link\n");
    AddPhone("b-orvel", "222", "Juniper", "OJ-21", "Orvel", "connection=3 8 0 Radio\nconnection=4 2 8 Infrared\n");
    AddPhone("c-zenna", "333", "Aria", "ZA-9", "Zenna", "connection=5 16 0 Serial\n");
    AddPhone("d-other", "444", "Stranger", "XX-1", "Other", "connection=6 4 0 USB\n");
    UsePhones();
    ASSERT_TRUE(hub_.Open(nullptr));
  }
};

TEST_F(DeviceListTest, OneRecordPerConnectionOfThePhonesOfTheVariantsMakers) {
  std::list<CSDDeviceRecord> records = Build();
  EXPECT_EQ(count_, 5);
  struct Expected {
    const char16_t* name;
    const char16_t* type;
    const char16_t* connection;
    const char16_t* detail;
    uint16_t id;
    int media;
    const char16_t* serial;
    bool unusable;
  };
  const Expected expected[] = {
      {u"Kestrel", u"TK-500", u"USB cable", u"USB cable", 1, 0, u"111", false},
      {u"Kestrel", u"TK-500", u"BT link", u"detail of Kestrel", 2, 1, u"111", false},
      {u"Juniper", u"OJ-21", u"Radio", u"detail of Juniper", 3, 1, u"222", false},
      {u"Juniper", u"OJ-21", u"Infrared", u"Infrared", 4, 3, u"222", true},
      {u"Aria", u"ZA-9", u"Serial", u"Serial", 5, 2, u"333", false},
  };
  ASSERT_EQ(records.size(), std::size(expected));
  auto record = records.begin();
  for (const Expected& e : expected) {
    SCOPED_TRACE(testing::Message() << "connection " << e.id);
    EXPECT_EQ(record->name, e.name);
    EXPECT_EQ(record->type, e.type);
    EXPECT_EQ(record->connectionName, e.connection);
    EXPECT_EQ(record->detail, e.detail);
    EXPECT_EQ(record->deviceId, e.id);
    EXPECT_EQ(record->mediaKind, e.media);
    EXPECT_EQ(record->serial, e.serial);
    EXPECT_EQ(record->unusable, e.unusable);
    ++record;
  }
  // Every given-out list and detail went back to the module.
  EXPECT_EQ(Standin().callCount("DevHub_FreeDeviceList"), 1u);
  EXPECT_EQ(Standin().callCount("DevHub_FreeDeviceInfo"), Standin().callCount("DevHub_QueryDeviceInfo"));
}

TEST_F(DeviceListTest, SupportedCountsCountPhonesNotConnections) {
  std::list<CSDDeviceRecord> records = Build();
  struct Case {
    const char16_t* list;
    int count;
  };
  const Case cases[] = {{u"*", 3}, {u"TK-500", 1}, {u"OJ-21", 1}, {u"TK-*;ZA-9", 2}, {u"", 0}, {u"XX-1", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "list " << (&c - cases));
    talix::device::CSDSupportedList supported;
    supported.Set(c.list);  // nothing in the component's tables: stays as given
    EXPECT_FALSE(supported.IsExpanded());
    EXPECT_EQ(supported.SupportedCount(records), c.count);
  }
}

TEST_F(DeviceListTest, UnusableConnectionsAreListedButNeverSupported) {
  std::list<CSDDeviceRecord> records = Build();
  talix::device::CSDSupportedList supported;
  supported.Set(u"OJ-21");
  std::vector<bool> shown;
  for (const CSDDeviceRecord& record : records) shown.push_back(supported.IsSupportedForDisplay(record));
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_TRUE(supported.MatchesDeviceId(records, 4));   // type match only, as the wrapper asks
  EXPECT_FALSE(supported.MatchesDeviceId(records, 1));
  EXPECT_FALSE(supported.MatchesDeviceId(records, 99));
}

TEST_F(DeviceListTest, AttachAndDetachPostTheRefreshMessage) {
  HWND window = CreateWindowExW(0, u"Static", u"selection", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  hub_.Close();
  ASSERT_TRUE(hub_.Open(window));
  auto refreshes = [&] {
    int found = 0;
    MSG msg;
    while (PeekMessageW(&msg, window, CSD_MSG_REFRESH, CSD_MSG_REFRESH, PM_REMOVE)) ++found;
    return found;
  };
  ASSERT_EQ(Standin().Control("detach a-tavrin"), 0);
  ASSERT_EQ(Standin().Control("drain"), 0);
  EXPECT_GE(refreshes(), 1);
  std::list<CSDDeviceRecord> records = Build();
  EXPECT_EQ(count_, 3);
  EXPECT_EQ(records.front().name, u"Juniper");
  ASSERT_EQ(Standin().Control("attach a-tavrin"), 0);
  ASSERT_EQ(Standin().Control("drain"), 0);
  EXPECT_GE(refreshes(), 1);
  Build();
  EXPECT_EQ(count_, 5);
  ASSERT_EQ(hub_.Refresh(), 0);
  ASSERT_EQ(Standin().Control("drain"), 0);
  EXPECT_GE(refreshes(), 1);
  // After closing, nothing more arrives.
  hub_.Close();
  ASSERT_EQ(Standin().Control("detach a-tavrin"), 0);
  ASSERT_EQ(Standin().Control("drain"), 0);
  EXPECT_EQ(refreshes(), 0);
  DestroyWindow(window);
}

// A phone attached between the count and the list never makes the module write past the
// records counted, and the list holds what was counted.
TEST_F(DeviceListTest, PhoneAttachedBetweenCountAndListStaysWithinTheRecords) {
  ASSERT_EQ(Standin().Control("detach c-zenna"), 0);
  ASSERT_EQ(Standin().Control("latency DevHub_ListDevices 200"), 0);
  std::thread attacher([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Standin().Control("attach c-zenna");
  });
  std::list<CSDDeviceRecord> records = Build();
  attacher.join();
  EXPECT_EQ(count_, 4);  // two phones counted, two connections each
  EXPECT_EQ(records.size(), 4u);
  Standin().Control("latency DevHub_ListDevices 0");
  Build();
  EXPECT_EQ(count_, 5);
}

TEST_F(DeviceListTest, FailuresLeaveTheListEmpty) {
  for (const char* entry : {"DevHub_CountDevices", "DevHub_ListDevices"}) {
    SCOPED_TRACE(entry);
    ASSERT_EQ(Standin().Control(std::string("fail ") + entry + " 80100010"), 0);
    std::list<CSDDeviceRecord> records = Build();
    EXPECT_EQ(count_, 0);
    EXPECT_TRUE(records.empty());
  }
  CSDDeviceHub second;
  ASSERT_EQ(Standin().Control("fail DevHub_Open 80100010"), 0);
  EXPECT_FALSE(second.Open(nullptr));
  EXPECT_FALSE(second.IsOpen());
}

// Only the variant's phone makers are listed: a variant naming one maker sees its phones.
TEST_F(DeviceListTest, VariantMakersFilterTheList) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(phones_.path()) / "library";
  fs::create_directories(folder);
  fs::copy_file(BinaryFolder() + "/KVNL.dll", folder / "KVNL.dll");
  std::ofstream(folder / "KVNL.ini") << "UIManufacturer=Tavrin\nPhoneManufacturers=Zenna\n";
  std::u16string win = u"Z:";
  for (char c : folder.string()) win += c == '/' ? u'\\' : char16_t(c);
  talix::frame::SetLibraryFolderOverride(win.c_str());
  CSDDeviceHub zennaOnly;
  bool opened = zennaOnly.Open(nullptr);
  std::list<CSDDeviceRecord> records;
  int count = opened ? zennaOnly.BuildList(&records) : -1;
  zennaOnly.Close();
  talix::frame::SetLibraryFolderOverride(nullptr);
  ASSERT_TRUE(opened);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records.front().manufacturer, u"Zenna");
}

}  // namespace
}  // namespace devicetest
