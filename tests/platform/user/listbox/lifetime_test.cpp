// Creating, filling, using and destroying the list box and scroll bars a hundred times
// leaves the window and GDI object counts where they started.
#include "listbox_fixture.h"

namespace talix::testing {
namespace {

struct Kind {
  const char16_t* cls;
  DWORD style;
  int bar;  // the bar SetScrollInfo sets
};

TEST_F(ListBoxTest, HundredLivesLeaveNoWindowOrGdiObjectBehind) {
  const Kind kinds[] = {{u"ListBox", WS_VSCROLL | LBS_SORT | LBS_NOTIFY, SB_VERT},
                        {u"ListBox", WS_VSCROLL | LBS_OWNERDRAWVARIABLE | LBS_EXTENDEDSEL, SB_VERT},
                        {u"ScrollBar", SBS_VERT, SB_CTL},
                        {u"Static", WS_VSCROLL | WS_HSCROLL, SB_HORZ}};  // frame bars on any window
  for (const Kind& kind : kinds) {
    size_t windows = host::LiveWindowCount();
    size_t gdi = host::LiveHandles(HandleKind::GdiObject);
    for (int round = 0; round < 100; ++round) {
      HWND h = CreateWindowExW(0, kind.cls, u"", WS_CHILD | WS_VISIBLE | kind.style, 0, 0, 120, 90,
                               parent_, nullptr, nullptr, nullptr);
      ASSERT_NE(h, nullptr);
      for (int i = 0; i < 30; ++i) SendMessageW(h, LB_ADDSTRING, 0, LPARAM(u"item"));
      SCROLLINFO info{sizeof(info), SIF_ALL, 0, 50, 10, round % 40, 0};
      SetScrollInfo(h, kind.bar, &info, TRUE);
      SetFocus(h);
      SendMessageW(h, WM_KEYDOWN, VK_DOWN, 0);
      UpdateWindow(parent_);
      DestroyWindow(h);
    }
    Pump();
    EXPECT_EQ(host::LiveWindowCount(), windows);
    EXPECT_EQ(host::LiveHandles(HandleKind::GdiObject), gdi);
  }
}

}  // namespace
}  // namespace talix::testing
