// The phone path test and the two mappings into the phone browser, over a real temp mirror.
#include "filedlg_fixture.h"

#include <string>
#include <vector>

namespace filedlgtest {
namespace {

using talix::filedlg::CanonicalPath;
using talix::filedlg::DataLayerToBrowser;
using talix::filedlg::HasPathPrefix;
using talix::filedlg::IsPhonePath;
using talix::filedlg::kPhoneBrowserRoot;
using talix::filedlg::MirrorToBrowser;

const std::u16string kBrowser(kPhoneBrowserRoot);

TEST(PhonePathText, CanonicalFormsResolveDotsAndRefuseClimbingAboveTheRoot) {
  struct Case {
    const char16_t* path;
    const char16_t* canonical;  // null: refused
  };
  const Case cases[] = {
      {u"C:\\a\\b", u"C:\\a\\b"},
      {u"C:/a//b/", u"C:\\a\\b"},
      {u"C:\\a\\.\\b\\..\\c", u"C:\\a\\c"},
      {u"C:\\", u"C:\\"},
      {u"C:\\a\\..", u"C:\\"},
      {u"C:\\..", nullptr},
      {u"C:\\a\\..\\..\\b", nullptr},
      {u"\\\\server\\share\\x\\..\\y", u"\\\\server\\share\\y"},
      {u"\\\\server\\share\\..", nullptr},
      {u"\\\\server\\..\\x", nullptr},  // a share named ".." is no share
      {u"\\\\.\\share\\x", nullptr},
      {u"\\\\?\\C:\\a\\b", u"C:\\a\\b"},
      {u"\\\\?\\\\\\?\\C:\\a", u"C:\\a"},  // the prefix given twice
      {u"a\\..\\..", nullptr},
      {u"a\\.\\b", u"a\\b"},
      {u"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.path));
    std::optional<std::u16string> got = CanonicalPath(c.path);
    ASSERT_EQ(got.has_value(), c.canonical != nullptr);
    if (c.canonical) {
      EXPECT_EQ(*got, c.canonical);
    }
  }
}

TEST(PhonePathText, PrefixesEndOnAComponentBoundary) {
  struct Case {
    const char16_t* path;
    const char16_t* root;
    bool inside;
  };
  const Case cases[] = {
      {u"D:\\Data", u"D:\\Data", true},        {u"D:\\Data\\x", u"D:\\Data", true},
      {u"d:\\DATA\\x", u"D:\\Data", true},     {u"D:\\Database\\x", u"D:\\Data", false},
      {u"D:\\Dat", u"D:\\Data", false},        {u"D:\\x", u"D:\\", true},
      {u"D:\\Data\\x", u"D:\\Data\\", true},   {u"E:\\Data\\x", u"D:\\Data", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.path) + " in " + U8(c.root));
    EXPECT_EQ(HasPathPrefix(c.path, c.root), c.inside);
  }
}

TEST_F(PhoneFolderTest, MirrorPathsMapIntoThePhoneBrowser) {
  WriteFile(Mirror("Phone1/C/Images/a.jpg"), "jpeg");
  WriteFile(Mirror("Phone1/Card/Music/b.mp3"), "mp3");
  fs::create_directories(Mirror("Phone1/E"));
  struct Case {
    std::string relative;  // inside the mirror
    std::u16string browser;  // after the browser root; "-" for no result
  };
  const std::vector<Case> cases = {
      {"Phone1/C/Images/a.jpg", u"\\Phone1\\C:\\Images\\a.jpg"},
      {"Phone1\\C\\Images\\a.jpg", u"\\Phone1\\C:\\Images\\a.jpg"},
      {"Phone1/C/Images/new.jpg", u"\\Phone1\\C:\\Images\\new.jpg"},  // the folder exists
      {"Phone1/C/Images/./../Images/a.jpg", u"\\Phone1\\C:\\Images\\a.jpg"},
      {"Phone1/Card/Music/b.mp3", u"\\Phone1\\Card\\Music\\b.mp3"},   // no colon inserted
      {"Phone1/E", u"\\Phone1\\E:"},
      {"Phone1", u"\\Phone1"},
      {"", u""},
      {"Phone1/C/Missing/a.jpg", u"-"},                                // neither file nor folder
      {"Phone1/C/../../../a.jpg", u"-"},                                // leaves the mirror
      {"../CFD Temp Folder (2)/Phone1/C/a.jpg", u"-"},
  };
  WriteFile(Mirror("../CFD Temp Folder (2)/Phone1/C/a.jpg"), "not a phone file");
  for (const Case& c : cases) {
    std::u16string path = c.relative.empty() ? MirrorWin() : MirrorWin() + u"\\" + U16(c.relative);
    SCOPED_TRACE(U8(path));
    std::u16string mapped = MirrorToBrowser(path);
    if (c.browser == u"-") {
      EXPECT_EQ(mapped, u"");
      EXPECT_FALSE(IsPhonePath(path));
    } else {
      EXPECT_EQ(mapped, kBrowser + c.browser);
      EXPECT_TRUE(IsPhonePath(path));
    }
  }
}

TEST_F(PhoneFolderTest, HostFormAndMixedCaseNameTheSameMirrorFiles) {
  WriteFile(Mirror("Phone1/C/a.txt"), "x");
  EXPECT_EQ(MirrorToBrowser(U16(Mirror("Phone1/C/a.txt").string())), kBrowser + u"\\Phone1\\C:\\a.txt");
  std::u16string upper = MirrorWin();
  for (char16_t& c : upper) c = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
  EXPECT_EQ(MirrorToBrowser(upper + u"\\PHONE1\\c\\A.TXT"), kBrowser + u"\\Phone1\\C:\\a.txt");
}

// A path longer than 260 characters: GetLongPathNameW answers the size it needs, which must
// never be read as a path.
TEST_F(PhoneFolderTest, PathsLongerThanTheClassicLimitStayWhole) {
  std::string deep = "Phone1/C";
  while (deep.size() < 300) deep += "/folder_with_a_long_name";
  WriteFile(Mirror(deep + "/a.txt"), "x");
  std::u16string path = MirrorWin(deep + "/a.txt");
  ASSERT_GT(path.size(), 300u);
  std::u16string expected = kBrowser + u"\\" + U16(deep + "/a.txt");
  for (char16_t& c : expected) c = c == u'/' ? u'\\' : c;
  expected.insert(kBrowser.size() + 9, u":");  // after "\\Phone1\\C"
  EXPECT_EQ(MirrorToBrowser(path), expected);
}

TEST_F(PhoneFolderTest, HostilePathsNeverMapOutsideTheMirror) {
  WriteFile(Mirror("Phone1/C/a.txt"), "x");
  WriteFile(scratch_ / "tmp" / "outside.txt", "secret");
  const std::vector<std::string> hostile = {
      "Phone1/C/../../../outside.txt", "..\\outside.txt", "Phone1\\C\\..\\..\\..\\..\\..\\..",
      "Phone1/C/..\\../..", "Phone1/C/CON", "Phone1/C/NUL:", "Phone1/C/a.txt/../../../outside.txt",
      std::string(5000, 'x'), "Phone1/C/" + std::string(300, '.')};
  std::u16string mirrorRoot = talix::filedlg::TempMirrorRoot();
  for (const std::string& relative : hostile) {
    std::u16string path = MirrorWin(relative);
    SCOPED_TRACE(U8(path).substr(0, 200));
    std::u16string mapped = MirrorToBrowser(path);
    if (mapped.empty()) continue;
    EXPECT_TRUE(HasPathPrefix(mapped, kBrowser));
    std::optional<std::u16string> longPath = talix::filedlg::MirrorLongPath(path);
    ASSERT_TRUE(longPath.has_value());
    EXPECT_TRUE(HasPathPrefix(*longPath, mirrorRoot));
    EXPECT_EQ(longPath->find(u"\\..\\"), std::u16string::npos);
  }
}

TEST(DataLayerMapping, RestFollowsTheBrowserRootWithOneSeparator) {
  struct Case {
    const char16_t* path;
    const char16_t* root;
    std::u16string browser;  // after the browser root; "-" for no result
  };
  const Case cases[] = {
      {u"D:\\Data\\A\\B", u"D:\\Data", u"\\A\\B"},
      {u"D:\\Data\\A\\B", u"D:\\Data\\", u"\\A\\B"},
      {u"d:\\data\\A", u"D:\\Data", u"\\A"},
      {u"D:\\Data", u"D:\\Data", u""},
      {u"D:\\Database\\A", u"D:\\Data", u"-"},
      {u"D:\\Data\\..\\Other\\A", u"D:\\Data", u"-"},
      {u"D:\\Data\\A", u"", u"-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.path) + " root " + U8(c.root));
    std::u16string mapped = DataLayerToBrowser(c.path, c.root);
    EXPECT_EQ(mapped, c.browser == u"-" ? std::u16string() : kBrowser + c.browser);
  }
}

}  // namespace
}  // namespace filedlgtest
