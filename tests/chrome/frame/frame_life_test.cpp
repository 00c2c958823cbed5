// Lifetimes: the frame's procedure and properties go with the frame, a dialog whose
// view was unsubclassed still takes its text, a second take-over leaves nothing of the
// first behind, and a hundred framed windows come and go without a trace.
#include "frame_fixture.h"

namespace frametest {
namespace {

constexpr DWORD kAllButtons = Ctrl::CAPTION_CLOSE | Ctrl::CAPTION_MINIMIZE |
                              Ctrl::CAPTION_MAXIMIZE | Ctrl::CAPTION_SETMASK;
const WCHAR* const kProps[] = {u"__KelvaneCQuorWindowBackgroundOrgWinproc",
                               u"__KelvaneCQuorWindowBackgroundCaptionIsDialog",
                               u"__KelvaneCQuorWindowBackgroundViewWindow"};

std::u16string Text(HWND hwnd) {
  WCHAR buffer[64] = {};
  GetWindowTextW(hwnd, buffer, 64);
  return buffer;
}

// Put in as the frame's original procedure (under CustomCaptionProc and, in a dialog,
// the view): records what the frame looks like when WM_DESTROY and WM_NCDESTROY reach it.
struct DestroySpy {
  static inline WNDPROC original = nullptr;
  static inline bool ncDestroySeen = false;
  static inline bool propsGoneAtNcDestroy = false;
  static inline bool ownProcedureAtDestroy = false;

  static void Install(HWND frame) {
    original = reinterpret_cast<WNDPROC>(GetPropW(frame, kProps[0]));
    ncDestroySeen = propsGoneAtNcDestroy = ownProcedureAtDestroy = false;
    SetPropW(frame, kProps[0], reinterpret_cast<HANDLE>(&Proc));
  }
  static bool NoProps(HWND hwnd) {
    for (const WCHAR* name : kProps)
      if (GetPropW(hwnd, name)) return false;
    return true;
  }
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY)
      ownProcedureAtDestroy = GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&Ctrl::CustomCaptionProc);
    if (msg == WM_NCDESTROY) {
      ncDestroySeen = true;
      propsGoneAtNcDestroy = NoProps(hwnd);
    }
    return CallWindowProcW(original, hwnd, msg, wParam, lParam);
  }
};

TEST_F(FrameTest, DestroyingTheFrameGivesBackItsProcedureAndRemovesItsProperties) {
  for (bool dialogMode : {false, true}) {
    Framed framed = dialogMode ? MakeDialog(kAllButtons) : MakeFramed(kAllButtons);
    EXPECT_EQ(GetPropW(framed.frame, kProps[1]), reinterpret_cast<HANDLE>(dialogMode ? 1 : 0));
    EXPECT_EQ(GetPropW(framed.frame, kProps[2]), framed.view);
    if (!dialogMode) {
      EXPECT_EQ(GetWindowLongPtrW(framed.frame, GWLP_WNDPROC),
                reinterpret_cast<LONG_PTR>(&Ctrl::CustomCaptionProc));
    }
    DestroySpy::Install(framed.frame);
    DestroyWindow(framed.frame);
    framed.frame = nullptr;
    Settle();
    EXPECT_TRUE(DestroySpy::ncDestroySeen) << "the frame's own procedure missed WM_NCDESTROY";
    EXPECT_TRUE(DestroySpy::propsGoneAtNcDestroy) << (dialogMode ? "dialog" : "window");
    if (!dialogMode) {
      EXPECT_TRUE(DestroySpy::ownProcedureAtDestroy);
    }
    Destroy(framed);
  }
}

TEST_F(FrameTest, ADialogWhoseViewWasUnsubclassedStillTakesItsText) {
  Framed dialog = MakeDialog(Ctrl::CAPTION_CLOSE);
  EXPECT_EQ(GetPropW(dialog.frame, kProps[1]), reinterpret_cast<HANDLE>(1));
  // Through the view: stored by the dialog's own procedure, and the caption redrawn.
  EXPECT_TRUE(SetWindowTextW(dialog.frame, u"First"));
  EXPECT_EQ(Text(dialog.frame), u"First");
  // The frame's procedure is on top again; the view is the frame itself, so the text
  // must not be sent on to it (that would recurse without end).
  ASSERT_EQ(dialog.ctrl->UnsubclassWindow(), dialog.frame);
  ASSERT_EQ(GetWindowLongPtrW(dialog.frame, GWLP_WNDPROC),
            reinterpret_cast<LONG_PTR>(&Ctrl::CustomCaptionProc));
  EXPECT_TRUE(SetWindowTextW(dialog.frame, u"Second"));
  EXPECT_EQ(Text(dialog.frame), u"Second");
  Destroy(dialog);
}

TEST_F(FrameTest, ASecondTakeOverDeletesTheFirstButtons) {
  Ctrl ctrl;
  ctrl.SetSkin(&skin_);
  // Two dialogs in turn through one object, as a dialog shown twice does.
  for (int round = 0; round < 2; ++round) {
    HWND dialog = CreateWindowExW(0, u"Static", u"Again", WS_POPUP | WS_VISIBLE, 10, 10, 300,
                                  200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(ctrl.SubclassWindow(dialog, dialog, nullptr, kAllButtons | Ctrl::CAPTION_ISDIALOG),
              1)
        << "round " << round;
    ASSERT_TRUE(ctrl.GetCloseButton());
    EXPECT_EQ(GetParent(ctrl.GetCloseButton()->m_hWnd), dialog) << "round " << round;
    DestroyWindow(dialog);
    Settle();
  }
  // The counts of the fixture check that the first round's buttons and pictures went.
}

TEST_F(FrameTest, ATakenOverFrameIsNotTakenOverTwice) {
  Framed framed = MakeFramed(kAllButtons);
  const HANDLE original = GetPropW(framed.frame, kProps[0]);
  Ctrl second;
  second.SetSkin(&skin_);
  EXPECT_EQ(second.SubclassWindow(framed.view, framed.frame, nullptr, kAllButtons), 0)
      << "the view already carries a frame object";
  EXPECT_EQ(GetPropW(framed.frame, kProps[0]), original)
      << "the frame's procedure would call itself";
  EXPECT_TRUE(SetWindowTextW(framed.frame, u"Still answering"));
  Destroy(framed);
}

TEST_F(FrameTest, AHundredFramedWindowsLeaveNothingBehind) {
  CAPTIONAPPICONDATA icon{0, Theme(), 34021};
  for (int i = 0; i < 100; ++i) {
    Framed framed = MakeFramed(kAllButtons | Ctrl::CAPTION_APPICON, u"Round", 100, 100, 400,
                               300, &icon);
    ASSERT_TRUE(framed.ctrl->GetAppButton()) << "round " << i;
    if (i % 2) {
      Destroy(framed);  // the object first, then the frame
    } else {
      DestroyWindow(framed.frame);  // the frame first, then the object
      Settle();
      framed.ctrl.reset();
    }
  }
  // The fixture compares windows, GDI objects, icons, cached pictures, hooks and GDI+
  // objects with their counts before the test.
}

// The frame's menu moves to a skinned bar below the caption
// and the native menu goes; a hundred such windows leave nothing behind either.
TEST_F(FrameTest, AHundredFramedWindowsWithAMenuBarLeaveNothingBehind) {
  for (int i = 0; i < 100; ++i) {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 100, u"&Open");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
    Framed framed = MakeFramed(kAllButtons, u"Round", 100, 100, 400, 300, nullptr, nullptr, bar);
    ASSERT_EQ(framed.ctrl->GetMenuHandle(), bar) << "round " << i;
    EXPECT_EQ(GetMenu(framed.frame), nullptr) << "round " << i;
    Destroy(framed);
    DestroyMenu(bar);  // the bar shows the menu; its owner destroys it
  }
}

}  // namespace
}  // namespace frametest
