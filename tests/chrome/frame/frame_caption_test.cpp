// The caption: which buttons the flags make, where they stand after a size change, the
// hit codes of the caption band, the corner masks, and what the buttons do.
#include "frame_fixture.h"

#include "resources/theme/theme_ids.h"

namespace frametest {
namespace {

UINT NormalPicture(const CQuorCaptionButtonCtrl* button) {
  return const_cast<CQuorCaptionButtonCtrl*>(button)->GetSkin()->State(CAPTION_BUTTON_NORMAL)
      .operator CQuorCaptionButtonStateSkinDef().nBitmapID;
}

std::u16string Text(HWND hwnd) {
  WCHAR buffer[64] = {};
  GetWindowTextW(hwnd, buffer, 64);
  return buffer;
}

TEST_F(FrameTest, FlagsChooseTheButtonsAndTheCloseLook) {
  struct Case {
    const char* name;
    DWORD flags;
    bool close, maximize, minimize;
    UINT closePicture;
  } cases[] = {
      {"no flags", 0, false, false, false, 0},
      {"close alone", Ctrl::CAPTION_CLOSE, true, false, false, IDB_CAPTION_CLOSE_ONLY_NORMAL},
      {"close and help", Ctrl::CAPTION_CLOSE | Ctrl::CAPTION_HELP, true, false, false,
       IDB_CAPTION_CLOSE_NORMAL},
      {"help alone", Ctrl::CAPTION_HELP, true, false, false, IDB_CAPTION_CLOSE_NORMAL},
      {"all three", Ctrl::CAPTION_CLOSE | Ctrl::CAPTION_MINIMIZE | Ctrl::CAPTION_MAXIMIZE, true,
       true, true, IDB_CAPTION_CLOSE_NORMAL},
      {"minimize without close", Ctrl::CAPTION_MINIMIZE, true, false, true,
       IDB_CAPTION_CLOSE_NORMAL},
  };
  for (const Case& c : cases) {
    Framed framed = MakeFramed(c.flags);
    Ctrl& ctrl = *framed.ctrl;
    EXPECT_EQ(ctrl.GetCloseButton() != nullptr, c.close) << c.name;
    EXPECT_EQ(ctrl.GetMaximizeButton() != nullptr, c.maximize) << c.name;
    EXPECT_EQ(ctrl.GetMinimizeButton() != nullptr, c.minimize) << c.name;
    EXPECT_EQ(ctrl.GetAppButton(), nullptr) << c.name;
    int children = 0;
    for (HWND w = GetWindow(framed.view, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) ++children;
    EXPECT_EQ(children, int(c.close) + int(c.maximize) + int(c.minimize))
        << c.name << ": no help button is ever made";
    if (ctrl.GetCloseButton()) {
      EXPECT_EQ(NormalPicture(ctrl.GetCloseButton()), c.closePicture) << c.name;
      EXPECT_EQ(GetDlgCtrlID(ctrl.GetCloseButton()->m_hWnd), IDC_CAPTION_CLOSE) << c.name;
      EXPECT_EQ(Text(ctrl.GetCloseButton()->m_hWnd), u"Close") << c.name;
    }
    if (ctrl.GetMinimizeButton()) {
      EXPECT_EQ(Text(ctrl.GetMinimizeButton()->m_hWnd), u"Minimize");
    }
    if (ctrl.GetMaximizeButton()) {
      EXPECT_EQ(Text(ctrl.GetMaximizeButton()->m_hWnd), u"Maximize");
    }
    EXPECT_EQ(GetWindowLongW(framed.frame, GWL_STYLE) & WS_CAPTION, 0) << c.name;
    Destroy(framed);
  }
}

TEST_F(FrameTest, ButtonsStandAtTheCaptionEndAfterEverySizeChange) {
  CAPTIONAPPICONDATA icon{0, Theme(), IDB_DEVICE_CAPTION_ICON};
  const DWORD flags = Ctrl::CAPTION_CLOSE | Ctrl::CAPTION_MINIMIZE | Ctrl::CAPTION_MAXIMIZE |
                      Ctrl::CAPTION_APPICON;
  Framed framed = MakeFramed(flags, u"Frame", 100, 100, 400, 300, &icon);
  Ctrl& ctrl = *framed.ctrl;
  for (int width : {400, 520, 250}) {
    SetWindowPos(framed.frame, nullptr, 0, 0, width, 300, SWP_NOMOVE | SWP_NOZORDER);
    Settle();
    RECT client{};
    GetClientRect(framed.view, &client);
    ASSERT_EQ(client.right, width);
    const RECT close = InView(ctrl.GetCloseButton(), framed.view);
    const RECT maximize = InView(ctrl.GetMaximizeButton(), framed.view);
    const RECT minimize = InView(ctrl.GetMinimizeButton(), framed.view);
    const RECT app = InView(ctrl.GetAppButton(), framed.view);
    EXPECT_EQ(close.right, width - 15) << width;
    EXPECT_EQ(close.right - close.left, 30) << "sized to its picture";
    EXPECT_EQ(close.bottom - close.top, 22);
    EXPECT_EQ(maximize.right, close.left) << width;
    EXPECT_EQ(minimize.right, maximize.left) << width;
    for (const RECT& r : {close, maximize, minimize}) EXPECT_EQ(r.top, 1) << width;
    EXPECT_EQ(app.left, 10);
    EXPECT_EQ(app.top, 15 - 20 / 2);
    EXPECT_EQ(app.right - app.left, 20);
  }
  Destroy(framed);
}

TEST_F(FrameTest, TheTopThirtyOneClientRowsAreTheCaption) {
  Framed framed = MakeFramed(Ctrl::CAPTION_CLOSE);
  struct Case {
    int y;
    LRESULT frameHit;
  } cases[] = {{0, HTCAPTION}, {15, HTCAPTION}, {30, HTCAPTION}, {31, HTCLIENT}, {200, HTCLIENT}};
  for (const Case& c : cases) {
    const POINT p = OnScreen(framed.frame, 100, c.y);
    EXPECT_EQ(SendMessageW(framed.frame, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), c.frameHit)
        << "y " << c.y;
    EXPECT_EQ(SendMessageW(framed.view, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTTRANSPARENT)
        << "the view lets the mouse through at y " << c.y;
  }
  const POINT onClose = OnScreen(framed.view, InView(framed.ctrl->GetCloseButton(), framed.view).left + 5, 10);
  EXPECT_EQ(WindowFromPoint(onClose), framed.ctrl->GetCloseButton()->m_hWnd);
  Destroy(framed);
}

TEST_F(FrameTest, DraggingTheCaptionMovesTheFrame) {
  Framed framed = MakeFramed(Ctrl::CAPTION_CLOSE, u"Frame", 100, 100, 400, 300);
  const POINT start = OnScreen(framed.view, 150, 12);
  talix::host::MouseMove(start.x, start.y);
  talix::host::MouseDown();
  talix::host::MouseMove(start.x + 20, start.y + 10);
  talix::host::MouseMove(start.x + 60, start.y + 45);
  talix::host::MouseUp();
  Settle();
  RECT w{};
  GetWindowRect(framed.frame, &w);
  EXPECT_EQ(w.left, 160);
  EXPECT_EQ(w.top, 145);
  EXPECT_EQ(w.right - w.left, 400);
  // Below the caption the body does not move the frame.
  const POINT body = OnScreen(framed.view, 150, 100);
  talix::host::MouseMove(body.x, body.y);
  talix::host::MouseDown();
  talix::host::MouseMove(body.x + 30, body.y + 30);
  talix::host::MouseUp();
  Settle();
  GetWindowRect(framed.frame, &w);
  EXPECT_EQ(w.left, 160);
  EXPECT_EQ(w.top, 145);
  Destroy(framed);
}

TEST_F(FrameTest, MasksCutTheCornerPixels) {
  struct Case {
    const char* name;
    DWORD flags;
    bool top, bottom;
  } cases[] = {{"no mask", 0, false, false},
               {"top", Ctrl::CAPTION_MASKTOP, true, false},
               {"all four", Ctrl::CAPTION_SETMASK, true, true},
               {"both flags", Ctrl::CAPTION_SETMASK | Ctrl::CAPTION_MASKTOP, true, true}};
  for (const Case& c : cases) {
    Framed framed = MakeFramed(c.flags, u"Frame", 100, 100, 400, 300);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(framed.frame, region);
    EXPECT_EQ(kind != ERROR, c.top || c.bottom) << c.name;
    if (kind != ERROR) {
      EXPECT_EQ(!PtInRegion(region, 0, 0), c.top) << c.name;
      EXPECT_EQ(!PtInRegion(region, 399, 0), c.top) << c.name;
      EXPECT_EQ(!PtInRegion(region, 0, 299), c.bottom) << c.name;
      EXPECT_EQ(!PtInRegion(region, 399, 299), c.bottom) << c.name;
      for (POINT p : {POINT{1, 0}, POINT{0, 1}, POINT{398, 299}, POINT{399, 298}, POINT{200, 150}})
        EXPECT_TRUE(PtInRegion(region, p.x, p.y)) << c.name << " at " << p.x << "," << p.y;
      EXPECT_FALSE(PtInRegion(region, 400, 150)) << c.name;
    }
    DeleteObject(region);
    Destroy(framed);
  }
}

TEST_F(FrameTest, MasksNeedAWindowAndMoveWithTheOffset) {
  RECT rect{7, 9, 50, 40};
  EXPECT_EQ(Ctrl::SetWindowMask(nullptr, rect, 0, 0, 0), 0);
  HWND hwnd = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 60, 60, nullptr, nullptr,
                              nullptr, nullptr);
  EXPECT_EQ(Ctrl::SetWindowMaskTop(hwnd, rect, 5, 3, 99), 1);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(hwnd, region), ERROR);
  RECT box{};
  GetRgnBox(region, &box);
  EXPECT_EQ(box.left, 5) << "rect.left is not read";
  EXPECT_EQ(box.top, 3);
  EXPECT_EQ(box.right, 55);
  EXPECT_EQ(box.bottom, 43);
  EXPECT_FALSE(PtInRegion(region, 5, 3));
  EXPECT_FALSE(PtInRegion(region, 54, 3));
  EXPECT_TRUE(PtInRegion(region, 54, 42));
  DeleteObject(region);
  DestroyWindow(hwnd);
}

TEST_F(FrameTest, SubclassingRefusesMissingWindowsAndAViewOutsideTheFrame) {
  HWND lone = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 60, 60, nullptr, nullptr,
                              nullptr, nullptr);
  HWND other = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 60, 60, nullptr, nullptr,
                               nullptr, nullptr);
  const LONG_PTR procedure = GetWindowLongPtrW(other, GWLP_WNDPROC);
  Ctrl ctrl;
  ctrl.SetSkin(&skin_);
  EXPECT_EQ(ctrl.SubclassWindow(nullptr, other, nullptr, Ctrl::CAPTION_CLOSE), 0);
  EXPECT_EQ(ctrl.SubclassWindow(lone, nullptr, nullptr, Ctrl::CAPTION_CLOSE), 0);
  EXPECT_EQ(ctrl.SubclassWindow(lone, other, nullptr, Ctrl::CAPTION_CLOSE), 0);
  EXPECT_EQ(GetWindowLongPtrW(other, GWLP_WNDPROC), procedure) << "the frame is untouched";
  EXPECT_EQ(GetPropW(other, u"__KelvaneCQuorWindowBackgroundViewWindow"), nullptr);
  EXPECT_EQ(ctrl.GetCloseButton(), nullptr);
  DestroyWindow(lone);
  DestroyWindow(other);
}

}  // namespace
}  // namespace frametest
