// Matching a type code against a supported list.
#include "device/SupportedDevices.h"

#include <gtest/gtest.h>

namespace devicetest {
namespace {

using talix::device::MatchDeviceType;

TEST(MatchDeviceType, TokensWildcardsAndSeparators) {
  struct Case {
    const char16_t* list;
    const char16_t* type;
    bool match;
  };
  const Case cases[] = {
      {u"AB-1*;AB-2", u"AB-2", true},   {u"AB-1*;AB-2", u"AB-20", false},
      {u"AB-1*;AB-2", u"AB-100", true}, {u"AB-1*;AB-2", u"AB-12", true},
      {u"AB-1*", u"AB-1", false},       {u"AB-12*", u"AB-12", false},
      {u"AB-12", u"AB-12", true},       {u"AB-12", u"AB-1", false},
      {u"X,AB-12|Y", u"AB-12", true},   {u"X|Y,Z;AB-12", u"AB-12", true},
      {u"*", u"anything", true},        {u"*", u"", true},
      {u"", u"AB-12", false},           {u"AB-12", u"", false},
      {u";;", u"AB-12", false},         {u"A*", u"AB", true},
      {u"**", u"Z", true},              {u"AB-12;", u"AB-12", true},
      {u"ab-12", u"AB-12", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(MatchDeviceType(c.list, c.type), c.match);
  }
  EXPECT_FALSE(MatchDeviceType(nullptr, u"AB"));
  EXPECT_FALSE(MatchDeviceType(u"*", nullptr));
}

}  // namespace
}  // namespace devicetest
