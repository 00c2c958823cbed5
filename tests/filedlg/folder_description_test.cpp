// CFolderDescription: loading, the statuses of ReadText and the 260-character cut.
#include "filedlg_fixture.h"

#include "filedlg/FolderDescription.h"

#include <string>

namespace filedlgtest {
namespace {

using talix::filedlg::CFolderDescription;
using talix::filedlg::kFolderTextSize;

class FolderDescriptionTest : public PhoneFolderTest {
 protected:
  void SetUp() override {
    PhoneFolderTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  }
  void TearDown() override {
    CoUninitialize();
    PhoneFolderTest::TearDown();
  }
  std::u16string Write(const std::string& bytes) {
    WriteFile(Drive("folder.xml"), bytes);
    return u"D:\\folder.xml";
  }
};

TEST_F(FolderDescriptionTest, ReadTextStatuses) {
  struct Case {
    const char* xml;
    const char16_t* tag;
    LONG status;
    const char16_t* text;
  };
  const Case cases[] = {
      {"<r><Name>\n  Contacts \n</Name><Forbidden>A</Forbidden></r>", u"Name", 0, u"Contacts"},
      {"<r><Name>Contacts</Name><Forbidden>AB</Forbidden></r>", u"Forbidden", 0, u"AB"},
      {"<r><g><h><Name>Calendar</Name></h></g></r>", u"Name", 0, u"Calendar"},
      {"<Name>Top</Name>", u"Name", 0, u"Top"},
      {"<r><Name>My <b>Messages</b></Name></r>", u"Name", 0, u"My Messages"},
      {"<r><Title>x</Title></r>", u"Name", talix::filedlg::kDescriptionNoElement, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    CFolderDescription description;
    ASSERT_TRUE(description.Open(Write(c.xml).c_str()));
    WCHAR out[kFolderTextSize];
    out[0] = u'?';
    EXPECT_EQ(description.ReadText(c.tag, out), c.status);
    EXPECT_EQ(std::u16string(out), c.text);
  }
}

TEST_F(FolderDescriptionTest, NotLoadedForMissingNullOrMalformedFiles) {
  CFolderDescription description;
  WCHAR out[kFolderTextSize] = {u'?'};
  EXPECT_FALSE(description.Open(nullptr));
  EXPECT_EQ(description.ReadText(u"Name", out), talix::filedlg::kDescriptionNotLoaded);
  EXPECT_EQ(out[0], 0);
  EXPECT_FALSE(description.Open(u"D:\\missing.xml"));
  EXPECT_FALSE(description.Open(Write("<r><Name>x</r>").c_str()));
  EXPECT_EQ(description.ReadText(u"Name", out), talix::filedlg::kDescriptionNotLoaded);
}

// A text longer than 260 characters is cut to 260 and still terminated inside the buffer.
TEST_F(FolderDescriptionTest, LongTextsAreCutWithRoomForTheTerminator) {
  for (size_t length : {259u, 260u, 261u, 5000u}) {
    SCOPED_TRACE(length);
    std::string name(length, 'n');
    CFolderDescription description;
    ASSERT_TRUE(description.Open(Write("<r><Name>" + name + "</Name></r>").c_str()));
    WCHAR out[kFolderTextSize + 1];
    out[kFolderTextSize] = u'#';  // guard after the buffer
    ASSERT_EQ(description.ReadText(u"Name", out), 0);
    EXPECT_EQ(std::u16string(out), U16(name.substr(0, 260)));
    EXPECT_EQ(out[kFolderTextSize], u'#');
  }
}

}  // namespace
}  // namespace filedlgtest
