// The animated static: which frames a run loads, when its skin is valid, the order the
// frames play in on the virtual clock, a frame stretched over the parent's background,
// a resize, and the run that ends at the top of the id range.
#include "forms_fixture.h"

#include "controls/QuorAniStaticCtrl.h"
#include "draw/QuorBitmap.h"
#include "draw/QuorGraphics.h"
#include "frame/QuorLib.h"

#include <talix/host_clock.h>

#include <climits>
#include <memory>

namespace formstest {
namespace {

constexpr UINT kInterval = 100;

class AniStaticTest : public FormsTest {
 protected:
  void TearDown() override {
    control_.reset();
    skin_.reset();
    FormsTest::TearDown();
  }

  CQuorAniStaticSkin& MakeSkin(CQuorAniStaticSkinDef def) {
    skin_ = std::make_unique<CQuorAniStaticSkin>();
    skin_->SetSkinDef(def);
    skin_->Load();
    return *skin_;
  }

  CQuorAniStaticCtrl& MakeControl(CQuorAniStaticSkinDef def, RECT rect = {20, 20, 28, 28}) {
    MakeSkin(def);
    control_ = std::make_unique<CQuorAniStaticCtrl>();
    control_->SetSkin(skin_.get());
    EXPECT_TRUE(control_->Create(parent_, rect, 55, WS_CHILD | WS_VISIBLE | SS_RIGHT, 0));
    Settle();
    return *control_;
  }

  // The frame colour the control shows at its middle, as an index into kFrameColors
  // (-1 for anything else).
  int ShownFrame() {
    RECT client{};
    GetClientRect(control_->m_hWnd, &client);
    const uint32_t color = ScreenPixel(control_->m_hWnd, client.right / 2, client.bottom / 2);
    for (int i = 0; i < 5; ++i)
      if (kFrameColors[i] == color) return i;
    return -1;
  }

  void Tick() {
    talix::host::AdvanceClock(kInterval);
    Settle();
  }

  std::unique_ptr<CQuorAniStaticSkin> skin_;
  std::unique_ptr<CQuorAniStaticCtrl> control_;
};

TEST_F(AniStaticTest, RunSkipsMissingFramesAndKeepsIdOrder) {
  CQuorAniStaticSkin& skin = MakeSkin({IDP_FRAME_FIRST, IDP_FRAME_LAST, kInterval});
  ASSERT_EQ(skin.GetFrameCount(), 5u);
  EXPECT_TRUE(skin.IsValid());
  for (DWORD i = 0; i < 5; ++i) {
    Surface surface(4, 4);
    CQuorGraphics graphics(surface.dc());
    graphics.DrawImage(skin.GetFrame(i), 0, 0);
    EXPECT_EQ(surface.At(1, 1), kFrameColors[i]) << "frame " << i;
  }
}

TEST_F(AniStaticTest, ValidOnlyWithARunAPositiveIntervalAndAFrame) {
  const struct {
    CQuorAniStaticSkinDef def;
    bool valid;
  } cases[] = {
      {{0, 0, kInterval}, false},
      {{IDP_FRAME_FIRST, IDP_FRAME_LAST, 0}, false},
      {{IDP_FRAME_LAST, IDP_FRAME_FIRST, kInterval}, false},  // last before first: no frames
      {{302, 302, kInterval}, false},                          // the one frame is missing
      {{303, 303, kInterval}, true},
  };
  for (const auto& c : cases) {
    MakeSkin(c.def);
    EXPECT_EQ(skin_->IsValid(), c.valid) << c.def.m_nFirstID << ".." << c.def.m_nLastID;
  }
}

// A run up to the last id ends instead of wrapping round to id 0 and loading for ever:
// ids above 0xFFFF are no integer resources, and a run looks at 512 ids at most (here
// the frame 305 and the five step bar pieces 401 to 405 of the test pictures).
TEST_F(AniStaticTest, RunToTheLastIdEnds) {
  MakeSkin({IDP_FRAME_LAST, UINT_MAX, kInterval});
  EXPECT_EQ(skin_->GetFrameCount(), 6u);
  MakeSkin({UINT_MAX - 8, UINT_MAX, kInterval});
  EXPECT_EQ(skin_->GetFrameCount(), 0u);
  EXPECT_FALSE(skin_->IsValid());
}

TEST_F(AniStaticTest, FramesPlayInOrderOneStepPerIntervalAndWrap) {
  CQuorAniStaticCtrl& control = MakeControl({IDP_FRAME_FIRST, 301, kInterval});
  EXPECT_EQ(GetWindowLongW(control.m_hWnd, GWL_STYLE) & SS_TYPEMASK, SS_OWNERDRAW);
  control.StartAnimation();
  EXPECT_TRUE(control.IsRunning());
  const int expected[] = {0, 1, 0, 1, 0};
  for (int frame : expected) {
    EXPECT_EQ(int(control.GetCurrentFrame()), frame);
    EXPECT_EQ(ShownFrame(), frame);
    Tick();
  }
  control.StopAnimation();
  EXPECT_FALSE(control.IsRunning());
  const DWORD stopped = control.GetCurrentFrame();
  Tick();
  Tick();
  EXPECT_EQ(control.GetCurrentFrame(), stopped) << "a stopped animation keeps its frame";
}

TEST_F(AniStaticTest, ThreeFramesCycle) {
  CQuorAniStaticCtrl& control = MakeControl({303, 305, kInterval});
  control.StartAnimation();
  const DWORD expected[] = {0, 1, 2, 0, 1, 2, 0};
  for (DWORD frame : expected) {
    EXPECT_EQ(control.GetCurrentFrame(), frame);
    Tick();
  }
}

TEST_F(AniStaticTest, FrameIsStretchedOverTheParentsBackground) {
  MakeControl({IDP_FRAME_FIRST, IDP_FRAME_FIRST, kInterval}, RECT{20, 20, 32, 28});
  TakeRepaints();
  control_->StartAnimation();
  Settle();
  const auto requests = TakeRepaints();
  ASSERT_FALSE(requests.empty()) << "the parent is asked for the background first";
  EXPECT_EQ(requests[0].child, control_->m_hWnd);
  EXPECT_EQ(requests[0].rcPaint.left, 0);
  EXPECT_EQ(requests[0].rcPaint.right, 12);
  for (POINT p : {POINT{0, 0}, POINT{11, 7}, POINT{6, 4}})
    EXPECT_EQ(ScreenPixel(control_->m_hWnd, p.x, p.y), kFrameColors[0]);
}

TEST_F(AniStaticTest, ResizeRedrawsTheCurrentFrameAtTheNewSize) {
  CQuorAniStaticCtrl& control = MakeControl({IDP_FRAME_FIRST, 301, kInterval});
  control.StartAnimation();
  Tick();
  control.StopAnimation();
  SetWindowPos(control.m_hWnd, nullptr, 0, 0, 30, 16, SWP_NOMOVE | SWP_NOZORDER);
  InvalidateRect(control.m_hWnd, nullptr, FALSE);
  EXPECT_EQ(ScreenPixel(control.m_hWnd, 29, 15), kFrameColors[1]);
  control.SizeToContent();
  RECT client{};
  GetClientRect(control.m_hWnd, &client);
  EXPECT_EQ(client.right, 4);
  EXPECT_EQ(client.bottom, 4);
}

TEST_F(AniStaticTest, InvalidSkinDrawsThePlaceHolderAndDoesNotAnimate) {
  CQuorAniStaticCtrl& control = MakeControl({0, 0, kInterval});
  control.StartAnimation();
  Tick();
  EXPECT_EQ(control.GetCurrentFrame(), 0u);
  EXPECT_EQ(ShownFrame(), -1);
}

TEST_F(AniStaticTest, UnsubclassStopsTheTimerAndGivesTheWindowBack) {
  CQuorAniStaticCtrl& control = MakeControl({IDP_FRAME_FIRST, 301, kInterval});
  control.StartAnimation();
  HWND hwnd = control.UnsubclassWindow();
  ASSERT_TRUE(hwnd);
  EXPECT_FALSE(control.IsRunning());
  EXPECT_EQ(control.m_hWnd, nullptr);
  Tick();  // no timer message reaches the window any more
  DestroyWindow(hwnd);
}

TEST_F(AniStaticTest, CreatedPlayedAndDestroyedManyTimesLeavesNothing) {
  MakeSkin({IDP_FRAME_FIRST, IDP_FRAME_LAST, kInterval});
  for (int i = 0; i < 100; ++i) {
    CQuorAniStaticCtrl control;
    control.SetSkin(skin_.get());
    RECT rect{0, 0, 8, 8};
    ASSERT_TRUE(control.Create(parent_, rect, 1, WS_CHILD | WS_VISIBLE, 0));
    control.StartAnimation();
    Tick();
    DestroyWindow(control.m_hWnd);
  }
}

}  // namespace
}  // namespace formstest
