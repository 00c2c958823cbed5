// Folder classification: the phone places, the data-layer root, the upward walk over real
// folders and "folder.xml" files, hostile descriptions, and the preparation step.
#include "filedlg_fixture.h"

#include "filedlg/FolderType.h"
#include "filedlg/NFileDialog.h"
#include "frame/LibraryModule.h"
#include "frame/ResHandler.h"

#include <map>
#include <string>
#include <vector>

namespace filedlgtest {
namespace {

using talix::filedlg::kPhoneBrowserRoot;

class ClassifyTest : public PhoneFolderTest {
 protected:
  void SetUp() override {
    PhoneFolderTest::SetUp();
    SeedDataLayerRoot("SOFTWARE\\Kelvane\\DataLayer", "D:\\\\Data");
  }
};

TEST_F(ClassifyTest, NullEmptyAndPhoneBrowserPaths) {
  EXPECT_EQ(CFD_GetFolderType(nullptr), CFD_FOLDER_NONE);
  EXPECT_EQ(CFD_GetFolderType(u""), CFD_FOLDER_NONE);
  std::u16string browser(kPhoneBrowserRoot);
  EXPECT_EQ(CFD_GetFolderType(browser.c_str()), CFD_FOLDER_PHONE);
  EXPECT_EQ(CFD_GetFolderType((browser + u"\\Phone1\\C:\\Nothing\\here.jpg").c_str()), CFD_FOLDER_PHONE);
  EXPECT_EQ(CNFileDialog::GetFolderType((browser + u"\\x").c_str()), CFD_FOLDER_PHONE);
  // The root text must end where a component ends.
  EXPECT_EQ(CFD_GetFolderType((browser + u"x\\y").c_str()), CFD_FOLDER_NONE);
}

TEST_F(ClassifyTest, MirrorPathsArePhoneFoldersOnlyWhenTheyExist) {
  WriteFile(Mirror("Phone1/C/Images/a.jpg"), "x");
  EXPECT_EQ(CFD_GetFolderType(MirrorWin("Phone1\\C\\Images\\a.jpg").c_str()), CFD_FOLDER_PHONE);
  EXPECT_EQ(CFD_GetFolderType(MirrorWin("Phone1\\C\\Images\\b.jpg").c_str()), CFD_FOLDER_PHONE);
  EXPECT_EQ(CFD_GetFolderType(MirrorWin("Phone1\\C\\Other\\b.jpg").c_str()), CFD_FOLDER_NONE);
}

// Descriptions under D:\Data (by folder, relative to D:) and the expected kind of a path.
struct WalkCase {
  const char* title;
  std::map<std::string, std::string> names;
  const char16_t* path;
  CFD_FOLDER_TYPE expected;
};

TEST_F(ClassifyTest, UppermostDescriptionOfTheUnbrokenRunDecides) {
  const std::vector<WalkCase> cases = {
      {"run up to the root", {{"Data/A", "Calendar"}, {"Data", "Contacts"}}, u"D:\\Data\\A\\B\\file.txt", CFD_FOLDER_CONTACTS},
      {"run ends below the root", {{"Data/A", "Calendar"}}, u"D:\\Data\\A\\B\\file.txt", CFD_FOLDER_CALENDAR},
      {"broken run", {{"Data/A/B", "Calendar"}, {"Data", "Contacts"}}, u"D:\\Data\\A\\B\\f.txt", CFD_FOLDER_CALENDAR},
      {"folder itself", {{"Data/A/B", "Messaging"}}, u"D:\\Data\\A\\B", CFD_FOLDER_MESSAGES},
      {"no description", {}, u"D:\\Data\\A\\B\\file.txt", CFD_FOLDER_NONE},
      {"my prefix ignores case", {{"Data/A", "my stuff"}}, u"D:\\Data\\A\\x", CFD_FOLDER_NONE},
      {"unknown name", {{"Data/A", "Notes"}}, u"D:\\Data\\A\\x", CFD_FOLDER_UNKNOWN},
      {"upper case", {{"Data/A", "MESSAGES"}}, u"D:\\Data\\A\\x", CFD_FOLDER_MESSAGES},
      {"text messages", {{"Data/A", "Text Messages"}}, u"D:\\Data\\A\\x", CFD_FOLDER_MESSAGES},
      {"my messages", {{"Data/A", "My Messages"}}, u"D:\\Data\\A\\x", CFD_FOLDER_MESSAGES},
      {"retrieved files", {{"Data/A", "Retrieved Files"}}, u"D:\\Data\\A\\x", CFD_FOLDER_NONE},
      {"other drive", {{"Data/A", "Contacts"}}, u"E:\\x\\folder.xml", CFD_FOLDER_NONE},
      {"sibling sharing the prefix", {{"Database/A", "Contacts"}}, u"D:\\Database\\A\\x", CFD_FOLDER_NONE},
      {"dots leave the root", {{"Other", "Contacts"}}, u"D:\\Data\\..\\Other\\x", CFD_FOLDER_NONE},
      {"dots stay inside", {{"Data/A", "Contacts"}}, u"D:\\Data\\B\\..\\A\\x", CFD_FOLDER_CONTACTS},
      {"forward slashes", {{"Data/A", "Calendar"}}, u"D:/Data/A/x.txt", CFD_FOLDER_CALENDAR},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.title);
    fs::remove_all(Drive());
    fs::create_directories(Drive("Data/A/B"));
    for (const auto& [folder, name] : c.names) Describe(Drive(folder), name);
    EXPECT_EQ(CFD_GetFolderType(c.path), c.expected);
  }
}

TEST_F(ClassifyTest, WithoutAnyRootEveryFolderCountsAndTheWalkStopsAtTheDriveRoot) {
  SeedRegistry("");
  Describe(Drive(), "Contacts");  // D:\ itself
  fs::create_directories(Drive("x/y"));
  EXPECT_EQ(CFD_GetFolderType(u"D:\\x\\y\\f.txt"), CFD_FOLDER_CONTACTS);
  // Relative and server paths end their walk without a drive root.
  EXPECT_EQ(CFD_GetFolderType(u"x\\y\\f.txt"), CFD_FOLDER_NONE);
  EXPECT_EQ(CFD_GetFolderType(u"\\\\server\\share\\f.txt"), CFD_FOLDER_NONE);
  EXPECT_EQ(CFD_GetFolderType(u"plain.txt"), CFD_FOLDER_NONE);
}

// Hostile descriptions are refused by the parser: each gives an unknown kind and reads no
// other file (the entity below would name the folder "Contacts" if it were expanded).
TEST_F(ClassifyTest, HostileDescriptionsGiveUnknown) {
  WriteFile(Drive("secret.txt"), "Contacts");
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += "<a>";
  deep += "<Name>Contacts</Name>";
  for (int i = 0; i < 10000; ++i) deep += "</a>";
  std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY l0 \"lol\">";
  for (int i = 1; i < 10; ++i) {
    laughs += "<!ENTITY l" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) laughs += "&l" + std::to_string(i - 1) + ";";
    laughs += "\">";
  }
  laughs += "]>\n<r><Name>&l9;</Name></r>";
  const std::vector<std::pair<const char*, std::string>> files = {
      {"external entity",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + Drive("secret.txt").string() +
           "\">]>\n<r><Name>&x;</Name></r>"},
      {"billion laughs", laughs},
      {"deep nesting", deep},
      {"invalid UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><Name>Contacts\xC3\x28</Name></r>"},
      {"not XML", "Name=Contacts"},
      {"empty file", ""},
      {"no Name element", "<r><Title>Contacts</Title></r>"},
  };
  for (const auto& [title, bytes] : files) {
    SCOPED_TRACE(title);
    WriteFile(Drive("Data/A/folder.xml"), bytes);
    EXPECT_EQ(CFD_GetFolderType(u"D:\\Data\\A\\x"), CFD_FOLDER_UNKNOWN);
  }
}

TEST_F(ClassifyTest, RootIsReadFromTheSecondKeyWhenTheFirstIsMissing) {
  SeedDataLayerRoot("SOFTWARE\\Tavrin\\DataLayer", "D:\\\\Data");
  Describe(Drive("Data/A"), "Calendar");
  Describe(Drive("Elsewhere"), "Calendar");
  EXPECT_EQ(CFD_GetFolderType(u"D:\\Data\\A\\x"), CFD_FOLDER_CALENDAR);
  EXPECT_EQ(CFD_GetFolderType(u"D:\\Elsewhere\\x"), CFD_FOLDER_NONE);
  EXPECT_EQ(talix::filedlg::DataLayerRootFolder(), u"D:\\Data");
}

TEST_F(ClassifyTest, PreparationRunsAgainUntilARootIsFound) {
  SeedRegistry("");
  Describe(Drive("Elsewhere"), "Calendar");
  EXPECT_EQ(CFD_GetFolderType(u"D:\\Elsewhere\\x"), CFD_FOLDER_CALENDAR);  // unrestricted
  SeedDataLayerRoot("SOFTWARE\\Kelvane\\DataLayer", "D:\\\\Data");
  EXPECT_EQ(CFD_GetFolderType(u"D:\\Elsewhere\\x"), CFD_FOLDER_NONE);
  SeedRegistry("");  // once found, the root is kept
  EXPECT_EQ(CFD_GetFolderType(u"D:\\Elsewhere\\x"), CFD_FOLDER_NONE);
}

TEST_F(ClassifyTest, MissingResourceModulesShowTheErrorAndClassifyNothing) {
  fs::create_directories(scratch_ / "empty_library");
  talix::frame::SetLibraryFolderOverride(WinPath(scratch_ / "empty_library").c_str());
  talix::frame::RecreateResourceHandler();
  std::vector<std::u16string> boxes;
  talix::host::SetModalIdleCallback([&](const talix::host::ModalIdle& idle) {
    if (idle.kind != talix::host::ModalLoopKind::MessageBox) return;
    WCHAR title[64] = {};
    GetWindowTextW(idle.window, title, 64);
    boxes.push_back(title);
  });
  talix::host::PushMessageBoxAnswer(IDOK);
  talix::host::PushMessageBoxAnswer(IDOK);
  std::u16string browser(kPhoneBrowserRoot);
  EXPECT_EQ(CFD_GetFolderType(browser.c_str()), CFD_FOLDER_NONE);
  EXPECT_FALSE(talix::filedlg::PrepareFileDialog());
  talix::frame::SetLibraryFolderOverride(nullptr);
  talix::frame::RecreateResourceHandler();
  EXPECT_EQ(boxes, (std::vector<std::u16string>{u"TALIX", u"TALIX"}));
  EXPECT_EQ(CFD_GetFolderType(browser.c_str()), CFD_FOLDER_PHONE);
}

}  // namespace
}  // namespace filedlgtest
