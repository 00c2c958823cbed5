// F1 becomes WM_HELP for the focused window and climbs to the parent or owner until a
// window handles it; HtmlHelpW records its calls and keeps one hidden help window.
#include "tests/support/temp_folder.h"

#include <talix/host.h>
#include <talix/host_help.h>
#include <win/help.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

struct HelpSeen {
  HWND receiver;
  HELPINFO info;
};
std::vector<HelpSeen> g_seen;
HWND g_handler = nullptr;  // the window that answers WM_HELP itself

LRESULT CALLBACK HelpProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_HELP) {
    g_seen.push_back(HelpSeen{hwnd, *reinterpret_cast<HELPINFO*>(lParam)});
    if (hwnd == g_handler) return TRUE;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = HelpProc;
    wc.lpszClassName = u"TalixHelpTest";
    ASSERT_NE(RegisterClassExW(&wc), 0);
    g_seen.clear();
    g_handler = nullptr;
    talix::host::ResetHelpCalls();
  }
  void TearDown() override {
    talix::host::ResetInput();
    EXPECT_TRUE(UnregisterClassW(u"TalixHelpTest", nullptr));
    EXPECT_EQ(talix::host::LiveWindowCount(), 0u);
  }
  static HWND Make(DWORD style, HWND parent, int id = 0) {
    return CreateWindowExW(0, u"TalixHelpTest", u"", style, 10, 10, 100, 80, parent,
                           reinterpret_cast<HMENU>(intptr_t(id)), nullptr, nullptr);
  }
  static void PressF1(HWND focus) {
    SetFocus(focus);
    talix::host::KeyPress(VK_F1);
    talix::host::PumpMessagesUntilIdle();
  }
};

TEST_F(HelpTest, F1ClimbsFromTheFocusedChildToTheWindowThatHandlesIt) {
  HWND owner = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr);
  HWND top = Make(WS_POPUP | WS_VISIBLE, owner);  // owned top-level window
  HWND child = Make(WS_CHILD | WS_VISIBLE, top, 42);
  SetForegroundWindow(top);

  g_handler = owner;
  PressF1(child);
  ASSERT_EQ(g_seen.size(), 3u) << "child, its parent, then the parent's owner";
  EXPECT_EQ(g_seen[0].receiver, child);
  EXPECT_EQ(g_seen[1].receiver, top);
  EXPECT_EQ(g_seen[2].receiver, owner);
  for (const HelpSeen& seen : g_seen) {
    EXPECT_EQ(seen.info.cbSize, sizeof(HELPINFO));
    EXPECT_EQ(seen.info.iContextType, HELPINFO_WINDOW);
    EXPECT_EQ(seen.info.iCtrlId, 42);
    EXPECT_EQ(seen.info.hItemHandle, child);
  }

  g_seen.clear();
  g_handler = top;
  PressF1(child);
  ASSERT_EQ(g_seen.size(), 2u) << "the parent handled it";
  EXPECT_EQ(g_seen[1].receiver, top);

  g_seen.clear();
  talix::host::KeyDown(VK_CONTROL);
  PressF1(child);
  talix::host::KeyUp(VK_CONTROL);
  talix::host::PumpMessagesUntilIdle();
  EXPECT_TRUE(g_seen.empty()) << "Ctrl+F1 is no help request";
  DestroyWindow(owner);
}

TEST_F(HelpTest, HtmlHelpRecordsCallsAndKeepsOneHiddenWindow) {
  std::string file = talix::testing::TempFolder() + "/talix_help_test.chm";
  std::ofstream(file) << "help";
  std::u16string path(file.begin(), file.end());
  HWND caller = Make(WS_POPUP, nullptr);

  HWND shown = HtmlHelpW(caller, path.c_str(), HH_HELP_CONTEXT, 701);
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(IsWindowVisible(shown));
  EXPECT_EQ(talix::host::HelpWindow(), shown);
  std::u16string topic = path + u"::/intro.htm";
  EXPECT_EQ(HtmlHelpW(caller, topic.c_str(), HH_DISPLAY_TOPIC, 0), shown) << "one window";
  EXPECT_EQ(HtmlHelpW(caller, u"Z:\\no\\such.chm", HH_HELP_CONTEXT, 1), nullptr);
  EXPECT_EQ(HtmlHelpW(nullptr, nullptr, HH_CLOSE_ALL, 0), nullptr);
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_EQ(talix::host::HelpWindow(), nullptr);

  std::vector<talix::host::HelpCall> calls = talix::host::HelpCalls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].caller, caller);
  EXPECT_EQ(calls[0].file, path);
  EXPECT_EQ(calls[0].command, HH_HELP_CONTEXT);
  EXPECT_EQ(calls[0].data, 701u);
  EXPECT_EQ(calls[0].result, shown);
  EXPECT_EQ(calls[1].file, topic);
  EXPECT_EQ(calls[2].result, nullptr);
  EXPECT_EQ(calls[3].command, HH_CLOSE_ALL);
  DestroyWindow(caller);
  std::remove(file.c_str());
}

}  // namespace
