// The device configuration component through CCSDConfigurationProvider: expansion of
// supported lists, the display check by serial number, the type lookup by friendly name,
// and the provider's failure paths.
#include "device_fixture.h"

#include "device/CSDConfigurationProvider.h"

#include <win/com.h>

namespace devicetest {
namespace {

using talix::device::CSDSupportedList;

TEST_F(DeviceTest, ExpansionJoinsTheAnswerAndTheDisplayCheckAsksBySerial) {
  AddPhone("a", "111", "Kestrel", "TK-500", "Tavrin", "connection=1 4 0 USB\n");
  AddPhone("b", "222", "Aria", "ZA-9", "Zenna", "connection=2 4 0 USB\n");
  AddPhone("c", "", "Nameless", "TK-500", "Tavrin", "connection=3 4 0 USB\n");
  UsePhones();
  ASSERT_TRUE(hub_.Open(nullptr));
  std::list<CSDDeviceRecord> records = Build();
  ASSERT_EQ(records.size(), 3u);
  ASSERT_EQ(DevConfig().control("expand Suite:Phones=TK-500;ZA-9"), 0);
  ASSERT_EQ(DevConfig().control("expand Suite:Phones;IMEI:111=TK-500;TK-501"), 0);
  ASSERT_EQ(DevConfig().control("expand Suite:Phones;IMEI:222=ZA-1"), 0);

  CSDSupportedList supported;
  supported.Set(u"Suite:Phones");
  EXPECT_TRUE(supported.IsExpanded());
  EXPECT_EQ(supported.Current(), u"TK-500;ZA-9;");
  EXPECT_EQ(supported.Unexpanded(), u"Suite:Phones");
  EXPECT_EQ(supported.SupportedCount(records), 3);
  std::vector<bool> shown;
  for (const CSDDeviceRecord& record : records) shown.push_back(supported.IsSupportedForDisplay(record));
  // 111 confirmed; 222's answer lacks ZA-9; the phone without a serial cannot be confirmed.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(std::string(DevConfig().manufacturer()), "Tavrin");
  EXPECT_EQ(DevConfig().count("live"), 0u);  // every provider released after its use

  // An unknown query leaves the list as given, and forgets the earlier expansion.
  supported.Set(u"ZA-9");
  EXPECT_FALSE(supported.IsExpanded());
  EXPECT_EQ(supported.Current(), u"ZA-9");
  EXPECT_TRUE(supported.IsSupportedForDisplay(*std::next(records.begin())));
}

TEST_F(DeviceTest, TypeOfANamelessPhoneOfTheVariantsMakerComesFromItsFriendlyName) {
  AddPhone("a", "", "Kestrel Mini", "", "Tavrin", "connection=1 4 0 USB\nconnection=2 2 0 IR\nconnection=3 8 0 BT\n"
                                                  "connection=4 4 8 Broken\n");
  AddPhone("b", "", "Juniper Mini", "", "Orvel", "connection=5 4 0 USB\n");
  AddPhone("c", "999", "Kestrel Mini", "", "Tavrin", "connection=6 4 0 USB\n");
  UsePhones();
  ASSERT_EQ(DevConfig().control("name Kestrel Mini=TK-900;TK-901"), 0);
  ASSERT_EQ(DevConfig().control("name Juniper Mini=OJ-9"), 0);
  ASSERT_TRUE(hub_.Open(nullptr));
  std::list<CSDDeviceRecord> records = Build();
  std::vector<std::u16string> types;
  for (const CSDDeviceRecord& record : records) types.push_back(record.type);
  // USB and infrared of the variant's maker: looked up; Bluetooth, unusable, another maker,
  // or a phone with a serial number: left empty.
  EXPECT_EQ(types, (std::vector<std::u16string>{u"TK-900", u"TK-900", u"", u"", u"", u""}));
}

TEST_F(DeviceTest, ProviderFailuresLeaveListsUnexpanded) {
  ASSERT_EQ(DevConfig().control("expand Q=A;B"), 0);
  {
    ASSERT_EQ(DevConfig().control("uncreatable"), 0);
    CCSDConfigurationProvider provider;
    EXPECT_FALSE(provider.IsReady());
    std::vector<std::u16string> types;
    EXPECT_FALSE(provider.ExpandQuery(u"Q", &types));
  }
  ASSERT_EQ(DevConfig().control("reset"), 0);
  ASSERT_EQ(DevConfig().control("expand Q=A;B"), 0);
  ASSERT_EQ(DevConfig().control("fail-start"), 0);
  CSDSupportedList supported;
  supported.Set(u"Q");
  EXPECT_FALSE(supported.IsExpanded());
  EXPECT_EQ(supported.Current(), u"Q");
  EXPECT_EQ(DevConfig().count("live"), 0u);
}

// This thread has not started COM: the provider starts it for its own use and ends it.
TEST_F(DeviceTest, ProviderStartsComWhenTheHostHasNot) {
  ASSERT_EQ(DevConfig().control("expand Q=A;B;C"), 0);
  {
    CCSDConfigurationProvider provider;
    ASSERT_TRUE(provider.IsReady());
    std::vector<std::u16string> types;
    ASSERT_TRUE(provider.ExpandQuery(u"Q", &types));
    EXPECT_EQ(types, (std::vector<std::u16string>{u"A", u"B", u"C"}));
    std::u16string value;
    EXPECT_TRUE(provider.TypeProperty(u"A", u"PhoneType", &value));
  }
  // COM was ended again: a new start on this thread is the first one.
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
}

// An answer far beyond the component's classic 10,000-byte buffer arrives whole.
TEST_F(DeviceTest, LongAnswersArriveWhole) {
  std::string answer;
  for (int i = 0; i < 3000; ++i) answer += (i ? ";" : "") + std::string("TYPE-") + std::to_string(i);
  ASSERT_EQ(DevConfig().control(("expand Many=" + answer).c_str()), 0);
  CSDSupportedList supported;
  supported.Set(u"Many");
  ASSERT_TRUE(supported.IsExpanded());
  EXPECT_EQ(supported.Current().size(), answer.size() + 1);
  EXPECT_TRUE(talix::device::MatchDeviceType(supported.Current().c_str(), u"TYPE-2999"));
}

}  // namespace
}  // namespace devicetest
