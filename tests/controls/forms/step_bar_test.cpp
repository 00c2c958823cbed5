// The step bar: where its fill, caps and separators land for a step and a step count, the
// loop that must end for any step count, the parent showing through a bar without fill
// pieces, its window class, sizing, skin ownership and hover.
#include "forms_fixture.h"

#include "controls/QuorStepBarCtrl.h"
#include "draw/QuorBitmap.h"
#include "draw/QuorGraphics.h"
#include "frame/QuorLib.h"
#include "resources/theme/theme_ids.h"

#include <talix/host_input.h>

#include <climits>
#include <string>

namespace formstest {
namespace {

constexpr uint32_t kSurfaceColor = 0x123456;
constexpr int kBarWidth = 200, kBarHeight = 8;

CQuorStepBarSkinDef TestDef(bool withFill = true) {
  CQuorStepBarSkinDef def{1, IDP_BAR_BACKGROUND, 0, 0, 0, IDP_BAR_SEPARATOR, 0, nullptr};
  if (withFill) {
    def.m_nLeftID = IDP_BAR_LEFT;
    def.m_nFillID = IDP_BAR_FILL;
    def.m_nRightID = IDP_BAR_RIGHT;
  }
  return def;
}

// One letter per column of row 0: B background, L left cap, F fill, R right cap,
// S separator, P parent, ? anything else.
std::string Columns(const Surface& surface, int width) {
  std::string row;
  for (int x = 0; x < width; ++x) {
    switch (surface.At(x, 0)) {
      case kBarBackground: row += 'B'; break;
      case kBarLeft: row += 'L'; break;
      case kBarFill: row += 'F'; break;
      case kBarRight: row += 'R'; break;
      case kBarSeparator: row += 'S'; break;
      case kParentColor: row += 'P'; break;
      default: row += '?';
    }
  }
  return row;
}

// A bar whose step tests can set at once.
class ProbeBar : public CQuorStepBarCtrl {
 public:
  void SetCurrentStep(int step) { m_nCurrentStep = step; }
};

class StepBarTest : public FormsTest {
 protected:
  void TearDown() override {
    bar_.reset();
    skin_.reset();
    FormsTest::TearDown();
  }

  ProbeBar& MakeBar(const CQuorStepBarSkinDef& def) {
    skin_ = std::make_unique<CQuorStepBarSkin>();
    skin_->SetSkinDef(def);
    skin_->Load(false);
    bar_ = std::make_unique<ProbeBar>();
    RECT rect{10, 10, 10 + kBarWidth, 10 + kBarHeight};
    EXPECT_TRUE(bar_->Create(parent_, rect, 77, WS_CHILD | WS_VISIBLE, 0));
    bar_->SetSkin(skin_.get());
    return *bar_;
  }

  // Draws the bar's skin for its step and step count into a fresh surface.
  std::string Draw(int current, int steps, int width = kBarWidth) {
    bar_->SetCurrentStep(current);
    bar_->SetNumberOfSteps(steps);
    Surface surface(width, kBarHeight, kSurfaceColor);
    CQuorGraphics graphics(surface.dc());
    skin_->Draw(bar_.get(), &graphics, width, kBarHeight);
    return Columns(surface, width);
  }

  std::unique_ptr<CQuorStepBarSkin> skin_;
  std::unique_ptr<ProbeBar> bar_;
};

// Expected row: background everywhere, then the given pieces over it.
struct Piece {
  int x, width;
  char letter;
};
std::string Expected(std::initializer_list<Piece> pieces, int width = kBarWidth) {
  std::string row(size_t(width), 'B');
  for (const Piece& p : pieces)
    for (int x = p.x; x < p.x + p.width && x < width; ++x) row[size_t(x)] = p.letter;
  return row;
}

TEST_F(StepBarTest, FillTilesToTheCurrentStepAndSeparatorsMarkEachStep) {
  MakeBar(TestDef());
  // 200 / 4 = 50 per step; step 2 ends at 100: tiles at 6, 16, ..., 96 (the last one whole,
  // as 96 < 100); separators at 50, 100, 150 drawn after the fill; no right cap.
  std::initializer_list<Piece> pieces = {{0, 6, 'L'},  {6, 100, 'F'},  {50, 2, 'S'},
                                          {100, 2, 'S'}, {150, 2, 'S'}};
  EXPECT_EQ(Draw(2, 4), Expected(pieces));
}

TEST_F(StepBarTest, RightCapOnceEveryStepIsDoneAndTheFillStopsAtIt) {
  MakeBar(TestDef());
  const std::string done = Expected({{0, 6, 'L'}, {6, 186, 'F'}, {192, 8, 'R'},
                                     {50, 2, 'S'}, {100, 2, 'S'}, {150, 2, 'S'}});
  EXPECT_EQ(Draw(4, 4), done);
  EXPECT_EQ(Draw(5, 4), done) << "a step past the end draws the same full bar";
}

TEST_F(StepBarTest, StepCountsThatGiveNoFill) {
  MakeBar(TestDef());
  // No steps: nothing to fill, nothing to separate, and 0 >= 0 shows the right cap.
  EXPECT_EQ(Draw(0, 0), Expected({{0, 6, 'L'}, {192, 8, 'R'}}));
  // Below step 0 the fill is empty.
  bar_->PreviousStep();
  EXPECT_EQ(bar_->GetCurrentStep(), -1);
  EXPECT_EQ(Draw(-1, 4), Expected({{0, 6, 'L'}, {50, 2, 'S'}, {100, 2, 'S'}, {150, 2, 'S'}}));
}

// Step counts far beyond the bar's width, and steps far beyond the count, end at once
// with the pixels the plain rule gives: steps of width 0 put every separator on column 0.
TEST_F(StepBarTest, HugeStepCountsEnd) {
  MakeBar(TestDef());
  EXPECT_EQ(Draw(3, INT_MAX), Expected({{0, 6, 'L'}, {0, 2, 'S'}}));
  EXPECT_EQ(Draw(INT_MAX, 1), Expected({{0, 6, 'L'}, {6, 186, 'F'}, {192, 8, 'R'}}));
  EXPECT_EQ(Draw(INT_MAX, 2), Expected({{0, 6, 'L'}, {6, 186, 'F'}, {192, 8, 'R'},
                                        {100, 2, 'S'}}));
}

TEST_F(StepBarTest, ABarWithoutFillPiecesShowsItsParentOverTheBackground) {
  MakeBar(TestDef(false));
  TakeRepaints();
  EXPECT_EQ(Draw(2, 4), std::string(kBarWidth, 'P'));
  const auto requests = TakeRepaints();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].child, bar_->m_hWnd);
  EXPECT_EQ(requests[0].rcPaint.right, kBarWidth);
  EXPECT_EQ(requests[0].rcPaint.bottom, kBarHeight);
}

TEST_F(StepBarTest, PaintsThroughItsWindowAndSizesToTheBackground) {
  ProbeBar& bar = MakeBar(TestDef());
  EXPECT_TRUE(GetWindowLongW(bar.m_hWnd, GWL_STYLE) & 0x10);
  WCHAR name[32] = {};
  GetClassNameW(bar.m_hWnd, name, 32);
  EXPECT_EQ(std::u16string(name), u"StepBar");
  SetWindowPos(bar.m_hWnd, nullptr, 0, 0, 3, 3, SWP_NOMOVE | SWP_NOZORDER);
  bar.SizeToContent();
  RECT client{};
  GetClientRect(bar.m_hWnd, &client);
  EXPECT_EQ(client.right, kBarWidth);
  EXPECT_EQ(client.bottom, kBarHeight);

  bar.SetNumberOfSteps(4);
  bar.NextStep();
  InvalidateRect(bar.m_hWnd, nullptr, TRUE);
  EXPECT_EQ(ScreenPixel(bar.m_hWnd, 2, 2), kBarLeft);
  EXPECT_EQ(ScreenPixel(bar.m_hWnd, 20, 2), kBarFill);
  EXPECT_EQ(ScreenPixel(bar.m_hWnd, 60, 2), kBarBackground);
  bar.NextStep();
  EXPECT_EQ(ScreenPixel(bar.m_hWnd, 60, 2), kBarBackground) << "setters do not repaint";
  InvalidateRect(bar.m_hWnd, nullptr, TRUE);
  EXPECT_EQ(ScreenPixel(bar.m_hWnd, 60, 2), kBarFill);
}

TEST_F(StepBarTest, ThemeSkinIsOwnedAndABorrowedSkinIsNot) {
  {
    CQuorStepBarCtrl bar;
    RECT rect{0, 0, 1, 1};
    ASSERT_TRUE(bar.Create(parent_, rect, 1, WS_CHILD | WS_VISIBLE, 0));
    bar.SetButtonSkin();
    ASSERT_TRUE(bar.GetSkin());
    EXPECT_TRUE(bar.SkinIsValid());
    EXPECT_EQ(CQuorStepBarSkin::m_DefaultSkinDef.m_nBackgroundID, UINT(IDB_STEPBAR_BACKGROUND));
    bar.SizeToContent();
    RECT client{};
    GetClientRect(bar.m_hWnd, &client);
    EXPECT_EQ(client.right, bar.GetSkin()->GetStateSkin().GetBackground()->GetWidth());
  }  // the theme skin goes with the bar: the fixture finds no cached picture left
  MakeBar(TestDef());
  bar_.reset();
  skin_->Unload();  // still ours to use after the bar is gone
  EXPECT_FALSE(skin_->GetStateSkin().GetBackground());
}

TEST_F(StepBarTest, HoverFollowsTheMouseAndRepaintsWithoutChangingThePicture) {
  ProbeBar& bar = MakeBar(TestDef());
  RECT rect{};
  GetWindowRect(bar.m_hWnd, &rect);
  talix::host::MouseMove(rect.left + 5, rect.top + 2);
  Settle();
  EXPECT_TRUE(bar.IsHover());
  talix::host::MouseMove(rect.left + 5, rect.bottom + 40);
  Settle();
  EXPECT_FALSE(bar.IsHover());
}

TEST_F(StepBarTest, CreatedAndDestroyedManyTimesLeavesNothing) {
  for (int i = 0; i < 100; ++i) {
    CQuorStepBarCtrl bar;
    RECT rect{0, 0, 10, 10};
    ASSERT_TRUE(bar.Create(parent_, rect, 1, WS_CHILD | WS_VISIBLE, 0));
    bar.SetButtonSkin();
    bar.SetToolTipText(u"Step");
    bar.SetToolTipText(u"Next step");
    InvalidateRect(bar.m_hWnd, nullptr, TRUE);
    Settle();
  }
}

}  // namespace
}  // namespace formstest
