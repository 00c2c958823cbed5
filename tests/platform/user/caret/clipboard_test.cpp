// The clipboard: text round trips through GlobalAlloc memory, the rules of opening and
// ownership, the formats' order, freeing, and the host bridge.
#include "surface_fixture.h"

#include <cstring>
#include <string>
#include <thread>

namespace talix::testing {
namespace {

HGLOBAL Text(const char16_t* text) {
  size_t bytes = (std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), text, bytes);
  GlobalUnlock(memory);
  return memory;
}

std::u16string TextOf(HANDLE data) {
  if (!data) return u"<none>";
  std::u16string out(static_cast<const char16_t*>(GlobalLock(data)));
  GlobalUnlock(data);
  return out;
}

class ClipboardTest : public SurfaceTest {
 protected:
  void Put(UINT format, const char16_t* text) {
    ASSERT_TRUE(OpenClipboard(window_));
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(format, Text(text)), nullptr);
    ASSERT_TRUE(CloseClipboard());
  }
  std::u16string Read(UINT format) {
    EXPECT_TRUE(OpenClipboard(nullptr));
    std::u16string text = TextOf(GetClipboardData(format));
    EXPECT_TRUE(CloseClipboard());
    return text;
  }
  void TearDown() override {
    // The clipboard outlives windows: leave it empty, and its memory freed.
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    SurfaceTest::TearDown();
  }
};

TEST_F(ClipboardTest, TextRoundTripsAndTheOpenerOwnsIt) {
  Put(CF_UNICODETEXT, u"Shalom \u05E9\u05DC\u05D5\u05DD");
  EXPECT_EQ(Read(CF_UNICODETEXT), u"Shalom \u05E9\u05DC\u05D5\u05DD");
  EXPECT_EQ(GetClipboardOwner(), window_);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(CountClipboardFormats(), 1);
}

TEST_F(ClipboardTest, FormatsEnumerateInTheOrderSetAndReplaceFreesTheOld) {
  size_t memoryBefore = host::LiveHandles(HandleKind::Memory);
  ASSERT_TRUE(OpenClipboard(window_));
  ASSERT_TRUE(EmptyClipboard());
  SetClipboardData(CF_UNICODETEXT, Text(u"one"));
  SetClipboardData(CF_DIB, Text(u"pretend picture"));
  SetClipboardData(CF_UNICODETEXT, Text(u"two"));  // replaces; "one" is freed
  EXPECT_EQ(host::LiveHandles(HandleKind::Memory), memoryBefore + 2);
  EXPECT_EQ(EnumClipboardFormats(0), UINT(CF_UNICODETEXT));
  EXPECT_EQ(EnumClipboardFormats(CF_UNICODETEXT), UINT(CF_DIB));
  EXPECT_EQ(EnumClipboardFormats(CF_DIB), 0u);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
  EXPECT_EQ(TextOf(GetClipboardData(CF_UNICODETEXT)), u"two");
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(host::LiveHandles(HandleKind::Memory), memoryBefore);
  EXPECT_EQ(CountClipboardFormats(), 0);
  CloseClipboard();
}

TEST_F(ClipboardTest, ReadingAndWritingNeedTheClipboardOpen) {
  Put(CF_UNICODETEXT, u"kept");
  HGLOBAL stray = Text(u"stray");
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, stray), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(EnumClipboardFormats(0), 0u);
  GlobalFree(stray);
  EXPECT_EQ(Read(CF_UNICODETEXT), u"kept");
}

TEST_F(ClipboardTest, EmptiedWithoutAWindowItHasNoOwnerAndTakesNoData) {
  Put(CF_UNICODETEXT, u"old");
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  HGLOBAL refused = Text(u"refused");
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, refused), nullptr);
  GlobalFree(refused);
  CloseClipboard();
  EXPECT_EQ(Received()[window_][WM_DESTROYCLIPBOARD], 1) << "the old owner is told";
}

TEST_F(ClipboardTest, AnotherThreadCannotOpenItWhileOpen) {
  ASSERT_TRUE(OpenClipboard(window_));
  EXPECT_EQ(GetOpenClipboardWindow(), window_);
  BOOL opened = TRUE;
  std::thread([&] { opened = OpenClipboard(nullptr); }).join();
  EXPECT_FALSE(opened);
  CloseClipboard();
  std::thread([&] {
    opened = OpenClipboard(nullptr);
    CloseClipboard();
  }).join();
  EXPECT_TRUE(opened);
}

TEST_F(ClipboardTest, TheDataOutlivesItsOwner) {
  HWND owner = Window(nullptr, WS_POPUP, 0, 0, 10, 10);
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, Text(u"orphan"));
  CloseClipboard();
  DestroyWindow(owner);
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  EXPECT_EQ(Read(CF_UNICODETEXT), u"orphan");
}

struct RecordingBridge : host::ClipboardBridge {
  std::vector<std::u16string> heard;
  void ClipboardChanged(const WCHAR* text) override { heard.push_back(text ? text : u"<none>"); }
};

TEST_F(ClipboardTest, TheHostBridgeHearsChangesAndHandsTextIn) {
  RecordingBridge bridge;
  host::SetClipboardBridge(&bridge);
  Put(CF_UNICODETEXT, u"to the desktop");
  EXPECT_EQ(Read(CF_UNICODETEXT), u"to the desktop");  // reading is no change
  ASSERT_TRUE(host::SetClipboardTextFromHost(u"from the desktop"));
  host::SetClipboardBridge(nullptr);
  EXPECT_EQ(bridge.heard, std::vector<std::u16string>{u"to the desktop"});
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  EXPECT_EQ(Read(CF_UNICODETEXT), u"from the desktop");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(host::SetClipboardTextFromHost(u"refused while open"));
  CloseClipboard();
}

TEST_F(ClipboardTest, EachChangeCountsInTheSequence) {
  DWORD before = GetClipboardSequenceNumber();
  Put(CF_UNICODETEXT, u"a");
  EXPECT_GT(GetClipboardSequenceNumber(), before);
  before = GetClipboardSequenceNumber();
  Read(CF_UNICODETEXT);
  EXPECT_EQ(GetClipboardSequenceNumber(), before);
}

}  // namespace
}  // namespace talix::testing
