// The window region follows the end pieces' outlines, mirrored in right-to-left layout,
// and hit-testing honours it.
#include "button_fixture.h"

namespace buttontest {
namespace {

class ButtonRegionTest : public ButtonTest {
 protected:
  void TearDown() override {
    button_.reset();
    skin_.reset();
    ButtonTest::TearDown();
  }
  // A 100 x 20 button at (10, 10) of a host at the screen origin, skin loaded in the
  // current layout (pictures mirror when they load).
  HWND MakePiecesButton() {
    skin_ = std::make_unique<CQuorButtonSkin>();
    skin_->SetSkinDef(PiecesSkin());
    skin_->Load();
    button_ = std::make_unique<CQuorButtonCtrl>();
    return MakeButton(*button_, MakeHost(), skin_.get(), RECT{10, 10, 110, 30}, 5);
  }
  // Which of the probe points lie in the window's region.
  static std::vector<bool> Inside(HWND hwnd, const std::vector<POINT>& points) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(hwnd, region), ERROR);
    std::vector<bool> inside;
    for (POINT p : points) inside.push_back(PtInRegion(region, p.x, p.y) != FALSE);
    DeleteObject(region);
    return inside;
  }

  std::unique_ptr<CQuorButtonSkin> skin_;
  std::unique_ptr<CQuorButtonCtrl> button_;
};

// Probes: the left piece's 2 x 2 notch and next to it, the right piece's 3 x 3 notch and
// next to it, the middle band's top row.
const std::vector<POINT> kProbes = {{1, 1}, {2, 0}, {0, 2}, {97, 2}, {96, 0}, {99, 3}, {50, 0}};

TEST_F(ButtonRegionTest, RegionFollowsTheEndPieces) {
  HWND b = MakePiecesButton();
  EXPECT_EQ(Inside(b, kProbes),
            (std::vector<bool>{false, true, true, false, true, true, true}));
  // Hit-testing misses the notch: the host is there.
  EXPECT_EQ(WindowFromPoint(POINT{10 + 1, 10 + 1}), GetParent(b));
  EXPECT_EQ(WindowFromPoint(POINT{10 + 3, 10 + 1}), b);
  EXPECT_EQ(WindowFromPoint(POINT{10 + 99, 10 + 1}), GetParent(b));
  // A click in the notch does not reach the button.
  talix::host::Click(10 + 1, 10 + 1);
  talix::host::PumpMessagesUntilIdle();
  EXPECT_TRUE(log.clicks.empty());
}

// Right-to-left layout: the button as a whole is the mirror of its left-to-right self, so
// the region is too - the left piece's notch at the right end, the right piece's at the
// left end - and hit-testing and the picture follow it.
TEST_F(ButtonRegionTest, RightToLeftRegionIsTheMirrorOfTheLeftToRightOne) {
  CQuorLib::m_dwLayout = 1;
  skin_ = std::make_unique<CQuorButtonSkin>();
  skin_->SetSkinDef(PiecesSkin());
  skin_->Load();
  button_ = std::make_unique<CQuorButtonCtrl>();
  HWND host = MakeHost();  // mirrored, as a right-to-left application's windows are
  SetWindowLongW(host, GWL_EXSTYLE, GetWindowLongW(host, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
  HWND b = MakeButton(*button_, host, skin_.get(), RECT{10, 10, 110, 30}, 5);
  RECT shown;
  GetWindowRect(b, &shown);
  const std::vector<bool> ltrInside{false, true, true, false, true, true, true};
  for (size_t i = 0; i < kProbes.size(); ++i) {
    const POINT mirrored{shown.left + 99 - kProbes[i].x, shown.top + kProbes[i].y};
    SCOPED_TRACE(testing::Message() << mirrored.x - shown.left << "," << kProbes[i].y);
    EXPECT_EQ(WindowFromPoint(mirrored), ltrInside[i] ? b : host);
  }
  // What shows in the left piece's notch, now at the right end, is the host.
  RECT hostRect;
  GetWindowRect(host, &hostRect);
  const auto image = Capture(host);
  const int left = shown.left - hostRect.left, top = shown.top - hostRect.top;
  EXPECT_EQ(image.At(left + 98, top + 1) & 0xFFFFFF, 0u);
  EXPECT_NE(image.At(left + 96, top + 1) & 0xFFFFFF, 0u);
}

TEST_F(ButtonRegionTest, CaptionOnlySkinLeavesTheWindowWhole) {
  CQuorButtonSkin skin;
  CQuorButtonCtrl button;
  HWND b = MakeButton(button, MakeHost(), &skin, RECT{10, 10, 110, 30}, 5);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(b, region), ERROR);
  DeleteObject(region);
  EXPECT_EQ(WindowFromPoint(POINT{11, 11}), b);
}

}  // namespace
}  // namespace buttontest
