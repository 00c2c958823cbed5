// The device list of the stand-in: records as the phone folders describe them, the
// manufacturer filter, the caller's capacity, device information and freeing.
#include "standin_fixture.h"

#include <vector>

namespace talix::testing {
namespace {

using DevHubTest = StandinTest;

std::u16string Text(LPCWSTR text) { return text ? std::u16string(text) : u"(null)"; }

TEST_F(DevHubTest, ListsEveryAttachedPhoneWithItsConnections) {
  DevHubHandle hub = OpenDevHub();
  DWORD count = 0;
  ASSERT_EQ(Api().DevHub_CountDevices(hub, &count), 0);
  ASSERT_EQ(count, 3u);
  std::vector<BrmDevice> devices(count);
  ASSERT_EQ(Api().DevHub_ListDevices(hub, &count, devices.data()), 0);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(Text(devices[0].serialNumber), u"111");
  EXPECT_EQ(Text(devices[0].friendlyName), u"alpha phone");
  EXPECT_EQ(Text(devices[0].typeCode), u"T-111");
  EXPECT_EQ(Text(devices[0].manufacturer), u"Tavrin");
  ASSERT_EQ(devices[0].connectionCount, 2u);
  EXPECT_EQ(devices[0].connections[0].deviceId, 1u);
  EXPECT_EQ(devices[0].connections[0].media, BRM_MEDIA_USB);
  EXPECT_EQ(Text(devices[0].connections[0].name), u"USB");
  EXPECT_EQ(devices[0].connections[1].media, BRM_MEDIA_BLUETOOTH);
  EXPECT_EQ(devices[0].connections[1].state, BRM_CONNECTION_UNUSABLE);
  EXPECT_EQ(Text(devices[2].serialNumber), u"333");
  EXPECT_EQ(Api().DevHub_FreeDeviceList(count, devices.data()), 0);
  EXPECT_EQ(Api().DevHub_FreeDeviceList(count, devices.data()), BRM_E_INVALID_ARG) << "freed twice";
  EXPECT_EQ(Api().DevHub_Close(hub), 0);
}

TEST_F(DevHubTest, ManufacturerFilterKeepsItsOwnCopyOfEachName) {
  DevHubHandle hub = OpenDevHub();
  std::u16string maker = u"orvel";  // compared without case
  ASSERT_EQ(Api().DevHub_SetListOption(hub, BRM_LIST_OPTION_MANUFACTURER, maker.c_str()), 0);
  maker = u"Zenna";
  ASSERT_EQ(Api().DevHub_SetListOption(hub, BRM_LIST_OPTION_MANUFACTURER, maker.c_str()), 0);
  maker.assign(5, u'x');  // the caller's text is gone: the filter must not change
  DWORD count = 0;
  ASSERT_EQ(Api().DevHub_CountDevices(hub, &count), 0);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(Api().DevHub_SetListOption(hub, 7, u"Orvel"), BRM_E_INVALID_ARG);

  DevHubHandle unfiltered = OpenDevHub();
  ASSERT_EQ(Api().DevHub_CountDevices(unfiltered, &count), 0);
  EXPECT_EQ(count, 3u) << "the filter belongs to one handle";
  Api().DevHub_Close(unfiltered);
  Api().DevHub_Close(hub);
}

TEST_F(DevHubTest, ListingNeverWritesPastTheCallersRecords) {
  DevHubHandle hub = OpenDevHub();
  BrmDevice devices[3] = {};
  devices[1].connectionCount = 0xABCD;  // a sentinel after the room given
  DWORD count = 1;
  ASSERT_EQ(Api().DevHub_ListDevices(hub, &count, devices), 0);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(devices[1].connectionCount, 0xABCDu);
  EXPECT_EQ(devices[1].serialNumber, nullptr);
  EXPECT_EQ(Api().DevHub_FreeDeviceList(count, devices), 0);
  count = 0;
  EXPECT_EQ(Api().DevHub_ListDevices(hub, &count, nullptr), 0);
  EXPECT_EQ(count, 0u);
  Api().DevHub_Close(hub);
}

TEST_F(DevHubTest, DeviceInformationOfAnAttachedPhoneOnly) {
  DevHubHandle hub = OpenDevHub();
  BrmDeviceInfo* info = nullptr;
  ASSERT_EQ(Api().DevHub_QueryDeviceInfo(hub, u"222", BRM_DEVICE_INFO_DETAIL, &info), 0);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->size, sizeof(BrmDeviceInfo));
  EXPECT_EQ(Text(info->text), u"info of beta");
  EXPECT_EQ(Api().DevHub_FreeDeviceInfo(BRM_DEVICE_INFO_DETAIL, info), 0);
  EXPECT_EQ(Api().DevHub_QueryDeviceInfo(hub, u"999", BRM_DEVICE_INFO_DETAIL, &info), BRM_E_DEVICE_NOT_FOUND);
  EXPECT_EQ(Api().DevHub_QueryDeviceInfo(hub, u"222", 5, &info), BRM_E_INVALID_ARG);
  ASSERT_EQ(Api().Control("detach beta"), 0);
  EXPECT_EQ(Api().DevHub_QueryDeviceInfo(hub, u"222", BRM_DEVICE_INFO_DETAIL, &info), BRM_E_DEVICE_NOT_FOUND);
  Api().DevHub_Close(hub);
}

TEST_F(DevHubTest, RefreshReadsPhonesAddedToTheDataFolder) {
  DevHubHandle hub = OpenDevHub();
  data_.AddPhone("delta", "444", "Tavrin");
  DWORD count = 0;
  ASSERT_EQ(Api().DevHub_CountDevices(hub, &count), 0);
  EXPECT_EQ(count, 3u);
  ASSERT_EQ(Api().DevHub_RefreshList(hub, 0), 0);
  ASSERT_EQ(Api().DevHub_CountDevices(hub, &count), 0);
  EXPECT_EQ(count, 4u);
  Api().DevHub_Close(hub);
}

TEST_F(DevHubTest, TheDemoDataHasOnePhoneOfEachMaker) {
  ASSERT_EQ(Api().Control("data " + BinaryFolder() + "/../standins/data/phones"), 0);
  DevHubHandle hub = OpenDevHub();
  DWORD count = 3;
  BrmDevice devices[3] = {};
  ASSERT_EQ(Api().DevHub_ListDevices(hub, &count, devices), 0);
  ASSERT_EQ(count, 3u);
  std::vector<std::u16string> makers;
  for (const BrmDevice& device : devices) makers.push_back(Text(device.manufacturer));
  std::sort(makers.begin(), makers.end());
  EXPECT_EQ(makers, (std::vector<std::u16string>{u"Orvel", u"Tavrin", u"Zenna"}));
  Api().DevHub_FreeDeviceList(count, devices);
  Api().DevHub_Close(hub);
}

}  // namespace
}  // namespace talix::testing
