// The frame's look, drawn by the skin into a memory surface: every band at its rows, the
// caption colour following the foreground window, the footer gradient row by row, the
// outline, and the caption text cut before the leftmost button.
#include "frame_fixture.h"

#include "draw/QuorGraphics.h"
#include "frame/QuorLib.h"
#include "tests/support/dib_surface.h"

namespace frametest {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

uint32_t Rgb(DWORD argb) { return argb & 0xFFFFFF; }

// The view's look as the skin draws it, at kWidth x kHeight.
void DrawInto(CQuorWindowBackgroundSkin& skin, Ctrl& ctrl, talix::testing::DibSurface& surface,
              int cx = kWidth, int cy = kHeight) {
  CQuorGraphics graphics(surface.dc());
  skin.Draw(&ctrl, &graphics, cx, cy);
}

TEST_F(FrameTest, BandsFollowTheSkinWithAndWithoutTheMenuBarBand) {
  struct Case {
    const char* name;
    bool menuBar;
    std::vector<std::pair<int, DWORD>> rows;  // (y, colour at x 10)
  } cases[] = {
      {"no menu bar", false,
       {{1, kCaptionActive}, {29, kCaptionActive}, {30, kBody}, {31, kBody},
        {kHeight - 51, kBody}, {kHeight - 50, kFooterLine}}},
      {"menu bar", true,
       {{29, kCaptionActive}, {30, kMenuLine1}, {31, kMenuLine2}, {32, kCaptionActive},
        {59, kCaptionActive}, {60, kBody}, {kHeight - 51, kBody}, {kHeight - 50, kFooterLine}}},
  };
  Framed framed = MakeFramed(0);
  ASSERT_EQ(GetForegroundWindow(), framed.frame);
  for (const Case& c : cases) {
    skin_.SetSkinDef(TestSkinDef(c.menuBar));
    talix::testing::DibSurface surface(kWidth, kHeight, 0x123456);
    DrawInto(skin_, *framed.ctrl, surface);
    for (const auto& [y, colour] : c.rows)
      EXPECT_EQ(surface.At(10, y), Rgb(colour)) << c.name << ", row " << y;
  }
  Destroy(framed);
}

TEST_F(FrameTest, FooterGradientRunsTopToBottomUnderTheOutline) {
  Framed framed = MakeFramed(0);
  talix::testing::DibSurface surface(kWidth, kHeight);
  DrawInto(skin_, *framed.ctrl, surface);
  // Row i of the 49-row footer has t = i / 49: red i exactly with these colours.
  for (int i : {0, 1, 24, 47}) {
    EXPECT_EQ(surface.At(10, kHeight - 49 + i), uint32_t(i) << 16) << "footer row " << i;
    EXPECT_EQ(surface.At(kWidth - 2, kHeight - 49 + i), uint32_t(i) << 16) << "footer row " << i;
  }
  // The outline covers the last footer row and every edge pixel.
  for (int x : {0, 10, kWidth / 2, kWidth - 1}) {
    EXPECT_EQ(surface.At(x, 0), Rgb(kFrame)) << "top edge at " << x;
    EXPECT_EQ(surface.At(x, kHeight - 1), Rgb(kFrame)) << "bottom edge at " << x;
  }
  for (int y : {0, 15, 100, kHeight - 1}) {
    EXPECT_EQ(surface.At(0, y), Rgb(kFrame)) << "left edge at " << y;
    EXPECT_EQ(surface.At(kWidth - 1, y), Rgb(kFrame)) << "right edge at " << y;
  }
  EXPECT_EQ(surface.At(1, 100), Rgb(kBody)) << "the outline is one pixel wide";
  EXPECT_EQ(surface.At(kWidth - 2, 100), Rgb(kBody));
  Destroy(framed);
}

TEST_F(FrameTest, CaptionColourFollowsTheForegroundWindow) {
  Framed framed = MakeFramed(0);
  HWND other = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 700, 600, 50, 50,
                               nullptr, nullptr, nullptr, nullptr);
  struct Case {
    const char* name;
    HWND active;
    DWORD caption;
  } cases[] = {{"active", framed.frame, kCaptionActive},
               {"inactive", other, kCaptionInactive},
               {"active again", framed.frame, kCaptionActive}};
  for (const Case& c : cases) {
    SetActiveWindow(c.active);
    Settle();
    ASSERT_EQ(GetForegroundWindow(), c.active) << c.name;
    talix::testing::DibSurface surface(kWidth, kHeight);
    DrawInto(skin_, *framed.ctrl, surface);
    EXPECT_EQ(surface.At(200, 10), Rgb(c.caption)) << c.name;
    EXPECT_EQ(surface.At(10, 100), Rgb(kBody)) << c.name;
    // The window on the screen follows too: activation repaints the caption.
    talix::host::CapturedImage image;
    ASSERT_TRUE(talix::host::CaptureWindow(framed.view, &image));
    EXPECT_EQ(image.At(200, 10) & 0xFFFFFF, Rgb(c.caption)) << c.name << " on the screen";
    EXPECT_EQ(image.At(10, 100) & 0xFFFFFF, Rgb(kBody)) << c.name << " on the screen";
  }
  DestroyWindow(other);
  Destroy(framed);
}

// Columns of `surface` in [from, to) holding a text pixel, with the rows they use.
struct TextInk {
  int left = -1, right = -1;  // first and one past the last column with ink
  int topInLast = 1 << 30;    // the highest ink row among the last `tail` columns
};

TextInk FindInk(const talix::testing::DibSurface& surface, int from, int to, int tail) {
  TextInk ink;
  for (int x = from; x < to; ++x)
    for (int y = 1; y < 30; ++y)
      if (surface.At(x, y) != Rgb(kCaptionActive)) {
        if (ink.left < 0) ink.left = x;
        ink.right = x + 1;
      }
  for (int x = std::max(from, ink.right - tail); x < ink.right; ++x)
    for (int y = 1; y < 30; ++y)
      if (surface.At(x, y) != Rgb(kCaptionActive)) ink.topInLast = std::min(ink.topInLast, y);
  return ink;
}

TEST_F(FrameTest, ATitleTooWideEndsInAnEllipsisBeforeTheLeftmostButton) {
  const DWORD flags = Ctrl::CAPTION_CLOSE | Ctrl::CAPTION_MINIMIZE | Ctrl::CAPTION_MAXIMIZE;
  std::u16string title(80, u'W');
  Framed framed = MakeFramed(flags, title.c_str(), 100, 100, kWidth + 16, kHeight + 39);
  RECT client{};
  GetClientRect(framed.view, &client);
  ASSERT_EQ(client.right, kWidth + 16) << "the frame has no non-client area";
  const int width = client.right;
  const RECT minimize = InView(framed.ctrl->GetMinimizeButton(), framed.view);
  talix::testing::DibSurface surface(width, kHeight);
  DrawInto(skin_, *framed.ctrl, surface, width, kHeight);
  const TextInk ink = FindInk(surface, 1, width - 1, 8);
  EXPECT_GE(ink.left, 5) << "the text starts 5 pixels in";
  EXPECT_LE(ink.left, 7);
  EXPECT_LE(ink.right, minimize.left - 5) << "nothing is drawn within 5 pixels of the button";
  EXPECT_GE(ink.right, minimize.left - 5 - 20) << "the room is used up to the button";
  // The dots of the ellipsis sit on the base line; a cut W would reach the cap height.
  EXPECT_GT(ink.topInLast, 15) << "the text does not end in dots";
  Destroy(framed);
}

TEST_F(FrameTest, ATitleThatFitsIsDrawnWholeAfterTheIcon) {
  CAPTIONAPPICONDATA icon{0, Theme(), 34021};  // the device window's caption icon, 20 x 20
  Framed framed = MakeFramed(Ctrl::CAPTION_CLOSE | Ctrl::CAPTION_APPICON, u"W", 100, 100,
                             kWidth, kHeight, &icon);
  ASSERT_TRUE(framed.ctrl->GetAppButton());
  const RECT text = framed.ctrl->GetCaptionTextRect(kWidth);
  EXPECT_EQ(text.left, 20 + 15);
  talix::testing::DibSurface surface(kWidth, kHeight);
  DrawInto(skin_, *framed.ctrl, surface);
  const TextInk ink = FindInk(surface, 1, kWidth - 1, 4);
  EXPECT_GE(ink.left, 35);
  EXPECT_LE(ink.right, 35 + 20) << "one W";
  EXPECT_LT(ink.topInLast, 15) << "a whole W, no dots";
  Destroy(framed);
}

// The view's own procedure draws a square over the skin when it is asked to.
constexpr RECT kOwnSquare{50, 100, 60, 110};
constexpr COLORREF kOwnColour = RGB(0, 200, 0);

LRESULT CALLBACK DrawingViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != UWM_CUSTOMPAINT) return DefWindowProcW(hwnd, msg, wParam, lParam);
  HBRUSH brush = CreateSolidBrush(kOwnColour);
  FillRect(reinterpret_cast<HDC>(wParam), &kOwnSquare, brush);
  DeleteObject(brush);
  return 0;
}

TEST_F(FrameTest, TheViewsOwnProcedureDrawsOverTheSkin) {
  Framed framed = MakeFramed(Ctrl::CAPTION_CLOSE, u"Frame", 100, 100, 400, 300, nullptr,
                             &DrawingViewProc);
  talix::host::CapturedImage image;
  ASSERT_TRUE(talix::host::CaptureWindow(framed.view, &image));
  EXPECT_EQ(image.At(55, 105) & 0xFFFFFF, 0x00C800u) << "drawn over the body";
  EXPECT_EQ(image.At(45, 105) & 0xFFFFFF, Rgb(kBody)) << "the skin around it";
  EXPECT_EQ(image.At(200, 10) & 0xFFFFFF, Rgb(kCaptionActive));
  Destroy(framed);
}

// The bands, the buttons and the caption's hit area grow with the library's scale, as
// the theme's pictures do.
TEST_F(FrameTest, TheCaptionFollowsTheScaleFactors) {
  const double scaleX = CQuorLib::m_ScaleX, scaleY = CQuorLib::m_ScaleY;
  CQuorLib::m_ScaleX = CQuorLib::m_ScaleY = 2.0;
  {
    CQuorWindowBackgroundSkin skin;
    skin.SetSkinDef(TestSkinDef());
    Framed framed = MakeFramed(Ctrl::CAPTION_CLOSE | Ctrl::CAPTION_MINIMIZE);
    framed.ctrl->SetSkin(&skin);
    talix::testing::DibSurface surface(kWidth, kHeight);
    DrawInto(skin, *framed.ctrl, surface);
    EXPECT_EQ(surface.At(200, 59), Rgb(kCaptionActive));
    EXPECT_EQ(surface.At(200, 60), Rgb(kBody));
    EXPECT_EQ(surface.At(200, kHeight - 100), Rgb(kBody));
    EXPECT_EQ(surface.At(200, kHeight - 99), Rgb(kFooterLine));
    EXPECT_EQ(surface.At(200, kHeight - 98), 0u) << "the footer's first row";
    for (const auto& [y, hit] : {std::pair{60, LRESULT(HTCAPTION)}, std::pair{61, LRESULT(HTCLIENT)}}) {
      const POINT p = OnScreen(framed.frame, 100, y);
      EXPECT_EQ(SendMessageW(framed.frame, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), hit) << y;
    }
    const RECT close = InView(framed.ctrl->GetCloseButton(), framed.view);
    EXPECT_EQ(close.right, 400 - 30);
    EXPECT_EQ(close.top, 2);
    EXPECT_EQ(framed.ctrl->GetCaptionTextRect(400).left, 10);
    Destroy(framed);
  }
  CQuorLib::m_ScaleX = scaleX;
  CQuorLib::m_ScaleY = scaleY;
}

}  // namespace
}  // namespace frametest
