// The bar static: where its pieces land (tiled middle, stretched middle), its validity,
// sizing to the pieces, the styles it sets, and the messages it passes on for the
// controls placed on it; nothing is left behind.
#include "controls/QuorBarStaticCtrl.h"
#include "controls/QuorBarStaticSkin.h"
#include "data/bar_ids.h"
#include "draw/QuorGraphics.h"
#include "frame/QuorLib.h"
#include "skin/messages.h"
#include "tests/support/dib_surface.h"
#include "tests/support/live_counts.h"

#include <talix/host.h>
#include <talix/host_capture.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using talix::testing::DibSurface;

constexpr uint32_t kRed = 0xC80000, kBlue = 0x0000C8, kGreen = 0x00A000, kBackground = 0x123456;
uint32_t MiddleColumn(int x) { return uint32_t(100 + 5 * x) << 8 | 50u; }

std::vector<WPARAM>& Commands() {
  static std::vector<WPARAM> commands;
  return commands;
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    Commands().push_back(wParam);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class BarStaticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    talix::testing::MakeSharedSystemObjects();
    CQuorLib::m_dwLayout = 0;
    saved_ = CQuorLib::GetResourceInstance();
    CQuorLib::SetResourceInstance(GetModuleHandleW(nullptr));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = HostProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = u"TalixBarHost";
    ASSERT_NE(RegisterClassExW(&wc), 0);
    counts_ = talix::testing::LiveCounts::Now();
    host_ = CreateWindowExW(0, u"TalixBarHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 120, nullptr, nullptr,
                            nullptr, nullptr);
    Commands().clear();
  }
  void TearDown() override {
    DestroyWindow(host_);
    talix::host::PumpMessagesUntilIdle();
    bars_.clear();
    skins_.clear();
    UnregisterClassW(u"TalixBarHost", nullptr);
    CQuorLib::SetResourceInstance(saved_);
    counts_.ExpectUnchanged();
  }
  CQuorBarStaticSkin* Skin(CQuorBarStaticSkinDef def) {
    skins_.push_back(std::make_unique<CQuorBarStaticSkin>());
    skins_.back()->SetSkinDef(def);
    skins_.back()->Load();
    return skins_.back().get();
  }
  CQuorBarStaticCtrl* Bar(CQuorBarStaticSkin* skin, RECT rect, UINT id = 7) {
    bars_.push_back(std::make_unique<CQuorBarStaticCtrl>());
    bars_.back()->SetSkin(skin);
    EXPECT_NE(bars_.back()->Create(host_, rect, id, WS_CHILD | WS_VISIBLE, 0), nullptr);
    return bars_.back().get();
  }
  static std::vector<uint32_t> Row(const DibSurface& s, int y, int width) {
    std::vector<uint32_t> row;
    for (int x = 0; x < width; ++x) row.push_back(s.At(x, y));
    return row;
  }

  HWND host_ = nullptr;
  std::vector<std::unique_ptr<CQuorBarStaticSkin>> skins_;
  std::vector<std::unique_ptr<CQuorBarStaticCtrl>> bars_;

 private:
  HINSTANCE saved_ = nullptr;
  talix::testing::LiveCounts counts_;
};

TEST_F(BarStaticTest, HorizontalBarTilesTheMiddleAndCutsTheLastTile) {
  CQuorBarStaticSkin* skin = Skin({1, IDP_BAR_START, IDP_BAR_MIDDLE, IDP_BAR_END});
  ASSERT_TRUE(skin->IsValid());
  DibSurface surface(100, 8, kBackground);
  CQuorGraphics graphics(surface.dc());
  skin->Draw(nullptr, &graphics, 100, 8);
  std::vector<uint32_t> expected;
  for (int x = 0; x < 100; ++x)
    expected.push_back(x < 10 ? kRed : x >= 90 ? kBlue : MiddleColumn((x - 10) % 30));
  EXPECT_EQ(Row(surface, 3, 100), expected) << "tiles at 10, 40 and 70, the last cut to 20";
  EXPECT_EQ(surface.At(50, 6), kBackground) << "below the pieces";
}

TEST_F(BarStaticTest, VerticalBarStretchesTheMiddleBetweenTheEnds) {
  CQuorBarStaticSkin* skin = Skin({0, IDP_BAR_TOP, IDP_BAR_CENTRE, IDP_BAR_BOTTOM});
  DibSurface surface(8, 50, kBackground);
  CQuorGraphics graphics(surface.dc());
  skin->Draw(nullptr, &graphics, 8, 50);
  for (int y = 0; y < 50; ++y)
    EXPECT_EQ(surface.At(2, y), y < 5 ? kRed : y >= 45 ? kBlue : kGreen) << "row " << y;
  EXPECT_EQ(surface.At(6, 20), kBackground) << "the pieces' width only";
}

TEST_F(BarStaticTest, SkinValidityFollowsThePiecesThatLoaded) {
  struct Case {
    CQuorBarStaticSkinDef def;
    bool valid;
  };
  for (const Case& c : {Case{{1, 0, 0, 0}, true}, Case{{1, IDP_BAR_START, 0, IDP_BAR_END}, true},
                        Case{{1, IDP_BAR_START, 999, IDP_BAR_END}, false}, Case{{0, 998, 0, 0}, false}}) {
    CQuorBarStaticSkin* skin = Skin(c.def);
    EXPECT_EQ(skin->IsValid(), c.valid) << c.def.nStartID << "/" << c.def.nMiddleID;
  }
  CQuorBarStaticSkin* empty = Skin({1, 0, 0, 0});
  DibSurface surface(20, 4, kBackground);
  CQuorGraphics graphics(surface.dc());
  empty->Draw(nullptr, &graphics, 20, 4);
  EXPECT_EQ(surface.At(10, 2), kBackground) << "a skin without pieces draws nothing";
}

TEST_F(BarStaticTest, ControlSizesToItsPiecesAndSetsItsStyles) {
  CQuorBarStaticSkin* horizontal = Skin({1, IDP_BAR_START, IDP_BAR_MIDDLE, IDP_BAR_END});
  CQuorBarStaticSkin* vertical = Skin({0, IDP_BAR_TOP, IDP_BAR_CENTRE, IDP_BAR_BOTTOM});
  CQuorBarStaticCtrl* h = Bar(horizontal, RECT{5, 5, 105, 45});
  CQuorBarStaticCtrl* v = Bar(vertical, RECT{150, 5, 190, 105});
  EXPECT_EQ(GetWindowLongW(h->m_hWnd, GWL_STYLE) & 0x1F, SS_OWNERDRAW);
  h->SizeToContent();
  v->SizeToContent();
  RECT r;
  GetWindowRect(h->m_hWnd, &r);
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(r.bottom - r.top, 6) << "the pieces' height";
  GetWindowRect(v->m_hWnd, &r);
  EXPECT_EQ(r.right - r.left, 6) << "the pieces' width";
  EXPECT_EQ(r.bottom - r.top, 100);

  HWND native = CreateWindowExW(0, u"Static", u"", WS_CHILD | SS_ICON, 0, 60, 50, 10, host_, nullptr, nullptr,
                                nullptr);
  bars_.push_back(std::make_unique<CQuorBarStaticCtrl>());
  ASSERT_TRUE(bars_.back()->SubclassWindow(native));
  LONG style = GetWindowLongW(native, GWL_STYLE);
  EXPECT_EQ(style & SS_OWNERDRAW, 0);
  EXPECT_NE(style & WS_CLIPSIBLINGS, 0);
}

TEST_F(BarStaticTest, ControlShowsTheBarOrThePlaceHolder) {
  CQuorBarStaticCtrl* good = Bar(Skin({1, IDP_BAR_START, IDP_BAR_MIDDLE, IDP_BAR_END}), RECT{0, 0, 100, 6});
  CQuorBarStaticCtrl* broken = Bar(Skin({1, IDP_BAR_START, 999, IDP_BAR_END}), RECT{0, 20, 100, 40});
  UpdateWindow(host_);
  talix::host::CapturedImage image;
  ASSERT_TRUE(talix::host::CaptureWindow(good->m_hWnd, &image));
  EXPECT_EQ(image.At(5, 3) & 0xFFFFFF, kRed);
  EXPECT_EQ(image.At(45, 3) & 0xFFFFFF, MiddleColumn(5));
  EXPECT_EQ(image.At(95, 3) & 0xFFFFFF, kBlue);
  ASSERT_TRUE(talix::host::CaptureWindow(broken->m_hWnd, &image));
  EXPECT_EQ(image.At(50, 0) & 0xFFFFFF, 0u) << "the place holder's frame";
  EXPECT_EQ(image.At(20, 10) & 0xFFFFFF, 0xFFFFFFu) << "inside it, off its diagonal, the parent's background";
}

TEST_F(BarStaticTest, CommandsOfChildrenReachTheParentAndBadRequestsAreRefused) {
  CQuorBarStaticCtrl* bar = Bar(Skin({1, IDP_BAR_START, IDP_BAR_MIDDLE, IDP_BAR_END}), RECT{0, 0, 150, 40});
  HWND button = CreateWindowExW(0, u"Button", u"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 60, 2, 40, 20,
                                bar->m_hWnd, HMENU(intptr_t(31)), nullptr, nullptr);
  SendMessageW(button, BM_CLICK, 0, 0);
  talix::host::PumpMessagesUntilIdle();
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(LOWORD(Commands()[0]), 31);
  EXPECT_EQ(HIWORD(Commands()[0]), BN_CLICKED);
  // A repaint request without its paint record, and an owner-draw request for an id with
  // no child: answered, nothing touched.
  EXPECT_EQ(SendMessageW(bar->m_hWnd, UWM_REPAINT, reinterpret_cast<WPARAM>(button), 0), 0);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = 77;
  EXPECT_EQ(SendMessageW(bar->m_hWnd, WM_DRAWITEM, 77, reinterpret_cast<LPARAM>(&item)), 0);
  EXPECT_EQ(SendMessageW(bar->m_hWnd, WM_DRAWITEM, 0, 0), 0);
}

TEST_F(BarStaticTest, MakingAndDestroyingBarsLeavesNothingBehind) {
  for (int round = 0; round < 100; ++round) {
    auto skin = std::make_unique<CQuorBarStaticSkin>();
    skin->SetSkinDef({1, IDP_BAR_START, IDP_BAR_MIDDLE, IDP_BAR_END});
    skin->Load();
    CQuorBarStaticCtrl bar;
    bar.SetSkin(skin.get());
    RECT rc{0, 0, 80, 6};
    ASSERT_NE(bar.Create(host_, rc, 9, WS_CHILD | WS_VISIBLE, 0), nullptr);
    UpdateWindow(bar.m_hWnd);
    DestroyWindow(bar.m_hWnd);
  }
  // The counts are checked when the test ends.
}

}  // namespace
