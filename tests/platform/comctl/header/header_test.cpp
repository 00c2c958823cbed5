// The header control: items, layout from the font, divider dragging (refused and allowed),
// double clicks on dividers, item clicks, and the order of the notifications.
#include <talix/host.h>
#include <talix/host_input.h>
#include <talix/host_windows.h>
#include <win/commctrl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/recording_parent.h"
#include <vector>

namespace talix::testing {
namespace {

struct Heard {
  UINT code;
  int item;
  int width;  // pitem->cxy when the notification carries a width, else -1
  bool operator==(const Heard& o) const { return code == o.code && item == o.item && width == o.width; }
};

std::ostream& operator<<(std::ostream& os, const Heard& h) {
  return os << "{" << int(0 - h.code - 300) << " item " << h.item << " width " << h.width << "}";
}

struct ParentLog {
  std::vector<Heard> heard;
  bool refuseTrack = false;
};

ParentLog& Log() {
  static ParentLog log;
  return log;
}

LRESULT CALLBACK HeaderParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NOTIFY) {
    auto* nm = reinterpret_cast<NMHEADERW*>(lParam);
    int width = nm->pitem && (nm->pitem->mask & HDI_WIDTH) ? nm->pitem->cxy : -1;
    Log().heard.push_back(Heard{nm->hdr.code, nm->iItem, width});
    return nm->hdr.code == HDN_BEGINTRACKW && Log().refuseTrack;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class HeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartWindowTest(u"TalixHeaderParent", HeaderParentProc));
    parent_ = CreateWindowExW(0, u"TalixHeaderParent", u"", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200,
                              nullptr, nullptr, nullptr, nullptr);
    header_ = CreateWindowExW(0, WC_HEADERW, u"", WS_CHILD | WS_VISIBLE | HDS_BUTTONS, 0, 0, 400, 24,
                              parent_, HMENU(intptr_t(9)), nullptr, nullptr);
    ASSERT_NE(header_, nullptr);
    for (int width : {100, 80, 120}) {
      HDITEMW item{};
      item.mask = HDI_WIDTH | HDI_TEXT;
      item.cxy = width;
      item.pszText = const_cast<LPWSTR>(u"Title");
      SendMessageW(header_, HDM_INSERTITEMW, 99, LPARAM(&item));
    }
    host::PumpMessagesUntilIdle();
    Log() = ParentLog{};
  }
  void TearDown() override {
    DestroyWindow(parent_);
    host::ResetInput();
    host::PumpMessagesUntilIdle();
    EXPECT_EQ(host::LiveWindowCount(), 0u);
    EXPECT_TRUE(UnregisterClassW(u"TalixHeaderParent", nullptr));
  }
  int Width(int index) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    SendMessageW(header_, HDM_GETITEMW, index, LPARAM(&item));
    return item.cxy;
  }
  POINT Screen(int x, int y) {
    POINT pt{x, y};
    ClientToScreen(header_, &pt);
    return pt;
  }
  void Drag(int fromX, int toX) {
    POINT a = Screen(fromX, 10), b = Screen(toX, 10);
    host::MouseMove(a.x, a.y);
    host::MouseDown();
    host::MouseMove(b.x, b.y);
    host::MouseUp();
    host::PumpMessagesUntilIdle();
  }
  HWND parent_ = nullptr, header_ = nullptr;
};

TEST_F(HeaderTest, ItemsKeepTheirFieldsAndRectanglesFollowTheWidths) {
  EXPECT_EQ(SendMessageW(header_, HDM_GETITEMCOUNT, 0, 0), 3);
  RECT r;
  ASSERT_TRUE(SendMessageW(header_, HDM_GETITEMRECT, 2, LPARAM(&r)));
  EXPECT_EQ(r.left, 180);
  EXPECT_EQ(r.right, 300);
  WCHAR text[4];
  HDITEMW item{};
  item.mask = HDI_TEXT | HDI_LPARAM;
  item.pszText = text;
  item.cchTextMax = 4;
  ASSERT_TRUE(SendMessageW(header_, HDM_GETITEMW, 0, LPARAM(&item)));
  EXPECT_EQ(std::u16string(text), u"Tit") << "cut to the buffer, terminated";
  EXPECT_FALSE(SendMessageW(header_, HDM_GETITEMW, 5, LPARAM(&item)));
  HDHITTESTINFO hit{{150, 5}, 0, 0};
  EXPECT_EQ(SendMessageW(header_, HDM_HITTEST, 0, LPARAM(&hit)), 1);
  EXPECT_EQ(hit.flags, UINT(HHT_ONHEADER));
  hit.pt = POINT{101, 5};
  EXPECT_EQ(SendMessageW(header_, HDM_HITTEST, 0, LPARAM(&hit)), 0);
  EXPECT_EQ(hit.flags, UINT(HHT_ONDIVIDER));
}

TEST_F(HeaderTest, LayoutTakesTheHeightFromTheFont) {
  auto layoutHeight = [&] {
    RECT area{0, 0, 300, 200};
    WINDOWPOS pos{};
    HDLAYOUT layout{&area, &pos};
    EXPECT_TRUE(SendMessageW(header_, HDM_LAYOUT, 0, LPARAM(&layout)));
    EXPECT_EQ(area.top, pos.cy) << "the list goes below the header";
    return pos.cy;
  };
  int small = layoutHeight();
  LOGFONTW lf{};
  lf.lfHeight = -30;
  HFONT big = CreateFontIndirectW(&lf);
  SendMessageW(header_, WM_SETFONT, WPARAM(big), TRUE);
  HDC dc = GetDC(header_);
  HGDIOBJ old = SelectObject(dc, big);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(header_, dc);
  EXPECT_EQ(layoutHeight(), tm.tmHeight + 6);
  EXPECT_GT(tm.tmHeight + 6, small);
  SendMessageW(header_, WM_SETFONT, 0, FALSE);
  DeleteObject(big);
}

TEST_F(HeaderTest, DividerDragTracksThenChangesTheWidth) {
  Drag(100, 130);
  std::vector<Heard> expected = {{HDN_BEGINTRACKW, 0, 100}, {HDN_TRACKW, 0, 130},
                                 {HDN_ENDTRACKW, 0, 130},   {HDN_ITEMCHANGINGW, 0, 130},
                                 {HDN_ITEMCHANGEDW, 0, 130}};
  EXPECT_EQ(Log().heard, expected);
  EXPECT_EQ(Width(0), 130);
}

TEST_F(HeaderTest, RefusedTrackLeavesTheWidth) {
  Log().refuseTrack = true;
  Drag(180, 220);
  std::vector<Heard> expected = {{HDN_BEGINTRACKW, 1, 80}};
  EXPECT_EQ(Log().heard, expected);
  EXPECT_EQ(Width(1), 80);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(HeaderTest, DoubleClickOnADividerAndClicksOnItemsAreReported) {
  POINT divider = Screen(99, 10), item = Screen(140, 10);
  host::Click(divider.x, divider.y);
  host::Click(divider.x, divider.y);
  host::AdvanceClock(1000);
  host::Click(item.x, item.y);
  host::PumpMessagesUntilIdle();
  std::vector<UINT> codes;
  for (const Heard& h : Log().heard)
    if (h.code != HDN_BEGINTRACKW && h.code != HDN_ENDTRACKW) codes.push_back(h.code);
  EXPECT_EQ(codes, (std::vector<UINT>{HDN_DIVIDERDBLCLICKW, HDN_ITEMCLICKW}));
  EXPECT_EQ(Log().heard.back().item, 1);
}

}  // namespace
}  // namespace talix::testing

namespace talix::testing {
namespace {

TEST_F(HeaderTest, HundredLivesLeaveNoWindowOrGdiObjectBehind) {
  size_t windows = host::LiveWindowCount();
  size_t gdi = host::LiveHandles(HandleKind::GdiObject);
  for (int round = 0; round < 100; ++round) {
    HWND h = CreateWindowExW(0, WC_HEADERW, u"", WS_CHILD | WS_VISIBLE, 0, 30, 300, 20, parent_,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_TEXT;
    item.cxy = 50 + round;
    item.pszText = const_cast<LPWSTR>(u"Name");
    for (int i = 0; i < 5; ++i) SendMessageW(h, HDM_INSERTITEMW, i, LPARAM(&item));
    UpdateWindow(h);
    DestroyWindow(h);
  }
  host::PumpMessagesUntilIdle();
  EXPECT_EQ(host::LiveWindowCount(), windows);
  EXPECT_EQ(host::LiveHandles(HandleKind::GdiObject), gdi);
}

}  // namespace
}  // namespace talix::testing
