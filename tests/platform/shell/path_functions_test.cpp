// The shell path functions: tables of inputs and the documented results, the MAX_PATH
// limits, and GetLongPathNameW's size query as callers use it.
#include <talix/host.h>
#include <windows.h>
#include <win/shlwapi.h>

#include <gtest/gtest.h>

#include "platform/kernel/path.h"

#include <string>

namespace {

std::u16string Buffer(const char16_t* text) {
  std::u16string buffer(MAX_PATH, u'\0');
  std::u16string_view view = text;
  std::copy(view.begin(), view.end(), buffer.begin());
  return buffer;
}
std::u16string Text(const std::u16string& buffer) { return buffer.c_str(); }

struct AppendCase {
  const char16_t* path;
  const char16_t* more;
  const char16_t* result;
};

TEST(PathAppendTest, JoinsWithOneBackslashAndResolvesDots) {
  const AppendCase cases[] = {
    {u"C:\\a", u"b", u"C:\\a\\b"},
    {u"C:\\a\\", u"b", u"C:\\a\\b"},
    {u"C:\\a", u"\\b", u"C:\\a\\b"},
    {u"C:\\a", u"", u"C:\\a"},
    {u"name_1\\name_2", u"name_3", u"name_1\\name_2\\name_3"},
    {u"C:\\Users\\Temp", u"CFD Temp Folder", u"C:\\Users\\Temp\\CFD Temp Folder"},
    {u"C:\\a\\b", u"..\\c", u"C:\\a\\c"},
    {u"C:\\a", u"..\\..\\..\\x", u"C:\\x"},
    {u"C:\\a", u".\\b\\.", u"C:\\a\\b"},
    {u"..\\path1\\path2", u"path3", u"path1\\path2\\path3"},
    {u"\\\\server\\share", u"..\\x", u"\\\\server\\share\\x"},
  };
  for (const AppendCase& c : cases) {
    std::u16string buffer = Buffer(c.path);
    EXPECT_TRUE(PathAppendW(buffer.data(), c.more));
    EXPECT_EQ(Text(buffer), c.result);
  }
}

TEST(PathAppendTest, RefusesAResultLongerThanMaxPathAndKeepsTheBuffer) {
  std::u16string buffer = Buffer(u"C:\\");
  std::u16string longName(MAX_PATH - 4, u'n');  // "C:\" + 256 = 259 characters: fits
  EXPECT_TRUE(PathAppendW(buffer.data(), longName.c_str()));
  EXPECT_EQ(Text(buffer).size(), MAX_PATH - 1u);
  std::u16string before = Text(buffer);
  EXPECT_FALSE(PathAppendW(buffer.data(), u"x"));
  EXPECT_EQ(Text(buffer), before);
  EXPECT_FALSE(PathAppendW(nullptr, u"x"));
  EXPECT_FALSE(PathAppendW(buffer.data(), nullptr));
}

struct RemoveCase {
  const char16_t* path;
  const char16_t* result;
  BOOL removed;
};

TEST(PathRemoveFileSpecTest, RemovesTheLastComponentKeepingTheRoot) {
  const RemoveCase cases[] = {
    {u"C:\\a\\b.txt", u"C:\\a", TRUE}, {u"C:\\a", u"C:\\", TRUE}, {u"C:\\", u"C:\\", FALSE},
    {u"C:a", u"C:", TRUE},           {u"\\a", u"\\", TRUE},     {u"a", u"", TRUE},
    {u"", u"", FALSE},               {u"C:\\a\\b\\", u"C:\\a\\b", TRUE},
    {u"\\\\server\\share\\f", u"\\\\server\\share\\", TRUE},
  };
  for (const RemoveCase& c : cases) {
    std::u16string buffer = Buffer(c.path);
    EXPECT_EQ(PathRemoveFileSpecW(buffer.data()), c.removed) << std::string(Text(buffer).begin(), Text(buffer).end());
    EXPECT_EQ(Text(buffer), c.result);
  }
  EXPECT_FALSE(PathRemoveFileSpecW(nullptr));
}

TEST(PathIsRelativeTest, OnlyDriveAndBackslashPathsAreAbsolute) {
  EXPECT_FALSE(PathIsRelativeW(u"C:\\a"));
  EXPECT_FALSE(PathIsRelativeW(u"C:a"));
  EXPECT_FALSE(PathIsRelativeW(u"\\a"));
  EXPECT_FALSE(PathIsRelativeW(u"\\\\server\\share"));
  EXPECT_TRUE(PathIsRelativeW(u"a\\b"));
  EXPECT_TRUE(PathIsRelativeW(u"..\\a"));
  EXPECT_TRUE(PathIsRelativeW(u""));
  EXPECT_TRUE(PathIsRelativeW(nullptr));
}

TEST(PathUnquoteSpacesTest, RemovesOnePairOfEnclosingQuotes) {
  std::u16string buffer = Buffer(u"\"C:\\Program Files\\x.exe\"");
  EXPECT_TRUE(PathUnquoteSpacesW(buffer.data()));
  EXPECT_EQ(Text(buffer), u"C:\\Program Files\\x.exe");
  for (const char16_t* unchanged : {u"\"half", u"half\"", u"\"", u"plain"}) {
    buffer = Buffer(unchanged);
    EXPECT_FALSE(PathUnquoteSpacesW(buffer.data()));
    EXPECT_EQ(Text(buffer), unchanged);
  }
  buffer = Buffer(u"\"\"");
  EXPECT_TRUE(PathUnquoteSpacesW(buffer.data()));
  EXPECT_EQ(Text(buffer), u"");
}

TEST(PathFileExistsTest, AsksTheFileSystemInEitherForm) {
  std::string self = "/proc/self/exe";
  char real[4096];
  ssize_t length = readlink(self.c_str(), real, sizeof real - 1);
  ASSERT_GT(length, 0);
  std::u16string windows = talix::HostPathToWin(std::string(real, static_cast<size_t>(length)));
  EXPECT_TRUE(PathFileExistsW(windows.c_str()));
  EXPECT_FALSE(PathFileExistsW((windows + u".missing").c_str()));
  EXPECT_FALSE(PathFileExistsW(u""));
  EXPECT_FALSE(PathFileExistsW(nullptr));
}

TEST(PathCompactPathTest, FitsTheWidthWithEllipses) {
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE full{};
  const std::u16string path = u"C:\\Documents\\Pictures\\Holiday\\beach.jpg";
  ASSERT_TRUE(GetTextExtentPoint32W(dc, path.c_str(), static_cast<int>(path.size()), &full));
  std::u16string buffer = Buffer(path.c_str());
  EXPECT_TRUE(PathCompactPathW(dc, buffer.data(), static_cast<UINT>(full.cx)));
  EXPECT_EQ(Text(buffer), path) << "fits as it is";
  for (int width : {full.cx * 3 / 4, full.cx / 2, full.cx / 4, 4}) {
    buffer = Buffer(path.c_str());
    EXPECT_TRUE(PathCompactPathW(dc, buffer.data(), static_cast<UINT>(width)));
    std::u16string compact = Text(buffer);
    SIZE size{};
    GetTextExtentPoint32W(dc, compact.c_str(), static_cast<int>(compact.size()), &size);
    std::string shown(compact.begin(), compact.end());
    EXPECT_NE(compact.find(u"..."), std::u16string::npos) << shown;
    EXPECT_TRUE(size.cx <= width || compact.size() <= 3) << shown;
    if (width >= full.cx / 2) {
      EXPECT_NE(compact.find(u"\\beach.jpg"), std::u16string::npos) << "folders go first: " << shown;
      EXPECT_EQ(compact.rfind(u"C:\\", 0), 0u) << shown;
    }
  }
  DeleteDC(dc);
}

TEST(GetLongPathNameTest, SizeQueryGivesTheRoomNeededNotAPath) {
  std::u16string temp(MAX_PATH, u'\0');
  DWORD tempLength = GetTempPathW(MAX_PATH, temp.data());
  ASSERT_GT(tempLength, 0u);
  temp.resize(tempLength);
  DWORD needed = GetLongPathNameW(temp.c_str(), nullptr, 0);
  ASSERT_GT(needed, 0u);
  std::u16string small(3, u'#');
  EXPECT_EQ(GetLongPathNameW(temp.c_str(), small.data(), 3), needed) << "too small: the size again";
  std::u16string buffer(needed, u'#');
  DWORD written = GetLongPathNameW(temp.c_str(), buffer.data(), needed);
  EXPECT_EQ(written, needed - 1) << "fits: the length without the terminator";
  EXPECT_EQ(buffer[written], u'\0');
  EXPECT_EQ(GetLongPathNameW((temp + u"no-such-file.x").c_str(), buffer.data(), needed), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << "what callers test for";
}

}  // namespace
