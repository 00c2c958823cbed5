// The fixture of the stand-in tests: the module loaded once per process, a fresh data
// folder per test, and the four modules initialised around each test.
#pragma once

#include "standin_api.h"

#include <memory>

namespace talix::testing {

class StandinTest : public ::testing::Test {
 protected:
  static StandinApi& Api() {
    static StandinApi api(BinaryFolder() + "/BrmCore.dll");
    return api;
  }

  void SetUp() override {
    ASSERT_NE(Api().module, nullptr) << dlerror();
    ASSERT_FALSE(data_.path().empty());
    data_.AddPhone("alpha", "111", "Tavrin", "connection=1 4 0 USB\nconnection=2 8 8 Bluetooth\n");
    data_.AddPhone("beta", "222", "Orvel");
    data_.AddPhone("gamma", "333", "Zenna");
    ASSERT_EQ(Api().Control("data " + data_.path()), 0);
    ASSERT_EQ(Api().Control("reset"), 0);
    for (auto init : {Api().DevHub_Initialize, Api().FileHub_Initialize, Api().StoreHub_Initialize})
      ASSERT_EQ(init(30, 0), 0);
    ASSERT_EQ(Api().CardHub_Initialize(10, 0), 0);
  }

  void TearDown() override {
    Api().Control("drain");
    for (auto terminate : {Api().DevHub_Terminate, Api().FileHub_Terminate, Api().CardHub_Terminate,
                           Api().StoreHub_Terminate})
      EXPECT_EQ(terminate(0), 0);
  }

  DevHubHandle OpenDevHub() {
    DevHubHandle handle = nullptr;
    EXPECT_EQ(Api().DevHub_Open(&handle), 0);
    return handle;
  }

  PhoneDataFolder data_;
};

}  // namespace talix::testing
