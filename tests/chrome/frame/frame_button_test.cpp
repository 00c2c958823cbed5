// What the caption buttons and the frame's caption do: close, maximize and restore,
// minimize, the system menu, and the text of the frame reaching the caption.
#include "frame_fixture.h"

#include "resources/theme/theme_ids.h"

#include <functional>
#include <map>

namespace frametest {
namespace {

constexpr DWORD kAllButtons = Ctrl::CAPTION_CLOSE | Ctrl::CAPTION_MINIMIZE | Ctrl::CAPTION_MAXIMIZE;

void ClickOn(const CQuorCaptionButtonCtrl* button) {
  RECT r{};
  GetWindowRect(button->m_hWnd, &r);
  talix::host::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  talix::host::PumpMessagesUntilIdle();
}

UINT PictureOf(CQuorCaptionButtonCtrl* button, int state) {
  return button->GetSkin()->State(state).operator CQuorCaptionButtonStateSkinDef().nBitmapID;
}

std::u16string Text(HWND hwnd) {
  WCHAR buffer[64] = {};
  GetWindowTextW(hwnd, buffer, 64);
  return buffer;
}

TEST_F(FrameTest, CloseAsksTheFrameToCloseOrTheDialogToCancel) {
  Framed window = MakeFramed(kAllButtons);
  ClickOn(window.ctrl->GetCloseButton());
  EXPECT_EQ(Take(WM_CLOSE).size(), 1u) << "an application frame gets WM_CLOSE";
  Destroy(window);

  Framed dialog = MakeDialog(Ctrl::CAPTION_CLOSE);
  ClickOn(dialog.ctrl->GetCloseButton());
  const std::vector<Message> commands = Take(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, WPARAM(IDCANCEL));
  EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(GetDlgItem(dialog.frame, IDCANCEL)));
  EXPECT_TRUE(Take(WM_CLOSE).empty()) << "a dialog is not sent WM_CLOSE";
  Destroy(dialog);
}

TEST_F(FrameTest, MaximizeTwiceMaximizesThenRestoresSwappingPicturesAndTexts) {
  Framed framed = MakeFramed(kAllButtons | Ctrl::CAPTION_SETMASK, u"Frame", 100, 100, 400, 300);
  CQuorCaptionButtonCtrl* button = framed.ctrl->GetMaximizeButton();
  struct Step {
    bool zoomed;
    UINT normal, hot, pressed;
    const char16_t* text;
    int width;
  } steps[] = {
      {true, IDB_CAPTION_RESTORE_NORMAL, IDB_CAPTION_RESTORE_HOT, IDB_CAPTION_RESTORE_PRESSED,
       u"Restore", 1280},
      {false, IDB_CAPTION_MAXIMIZE_NORMAL, IDB_CAPTION_MAXIMIZE_HOT, IDB_CAPTION_MAXIMIZE_PRESSED,
       u"Maximize", 400},
  };
  EXPECT_EQ(PictureOf(button, CAPTION_BUTTON_NORMAL), UINT(IDB_CAPTION_MAXIMIZE_NORMAL));
  for (const Step& s : steps) {
    ClickOn(button);
    EXPECT_EQ(IsZoomed(framed.frame) != FALSE, s.zoomed);
    EXPECT_EQ(PictureOf(button, CAPTION_BUTTON_NORMAL), s.normal);
    EXPECT_EQ(PictureOf(button, CAPTION_BUTTON_HOT), s.hot);
    EXPECT_EQ(PictureOf(button, CAPTION_BUTTON_PRESSED), s.pressed);
    EXPECT_TRUE(button->GetSkin()->IsValid());
    EXPECT_EQ(Text(button->m_hWnd), s.text);
    ASSERT_TRUE(button->GetTooltip().GetText());
    EXPECT_EQ(std::u16string(button->GetTooltip().GetText()), s.text);
    RECT client{};
    GetClientRect(framed.view, &client);
    EXPECT_EQ(client.right, s.width);
    EXPECT_EQ(InView(framed.ctrl->GetCloseButton(), framed.view).right, s.width - 15)
        << "the buttons follow the new size";
    // The cut corners follow too: the region is the new size less its corner pixels.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(framed.frame, region), ERROR);
    RECT box{};
    GetRgnBox(region, &box);
    EXPECT_EQ(box.right, s.width);
    EXPECT_FALSE(PtInRegion(region, s.width - 1, 0));
    EXPECT_TRUE(PtInRegion(region, s.width - 2, 0));
    DeleteObject(region);
  }
  Destroy(framed);
}

TEST_F(FrameTest, CaptionButtonsLookHotUnderTheMouseAndPressedWhilePushedOverThem) {
  Framed framed = MakeFramed(kAllButtons);
  CQuorCaptionButtonCtrl* close = framed.ctrl->GetCloseButton();
  RECT r{};
  GetWindowRect(close->m_hWnd, &r);
  const POINT over{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  const POINT away{r.left - 100, r.top + 100};
  struct Step {
    const char* name;
    std::function<void()> input;
    int look;
    UINT picture;
  } steps[] = {
      {"away", [&] { talix::host::MouseMove(away.x, away.y); }, CAPTION_BUTTON_NORMAL,
       IDB_CAPTION_CLOSE_NORMAL},
      {"over", [&] { talix::host::MouseMove(over.x, over.y); }, CAPTION_BUTTON_HOT,
       IDB_CAPTION_CLOSE_HOT},
      {"pushed over", [&] { talix::host::MouseDown(); }, CAPTION_BUTTON_PRESSED,
       IDB_CAPTION_CLOSE_PRESSED},
      {"pushed away", [&] { talix::host::MouseMove(away.x, away.y); }, CAPTION_BUTTON_NORMAL,
       IDB_CAPTION_CLOSE_NORMAL},
      {"released away", [&] { talix::host::MouseUp(); }, CAPTION_BUTTON_NORMAL,
       IDB_CAPTION_CLOSE_NORMAL},
  };
  std::map<int, std::vector<uint32_t>> shown;  // the button's pixels by look
  for (const Step& s : steps) {
    s.input();
    Settle();
    EXPECT_EQ(close->GetGraphicalState(), s.look) << s.name;
    EXPECT_EQ(PictureOf(close, s.look), s.picture) << s.name;
    talix::host::CapturedImage image;
    ASSERT_TRUE(talix::host::CaptureWindow(close->m_hWnd, &image)) << s.name;
    auto [at, first] = shown.emplace(s.look, image.pixels);
    if (!first) {
      EXPECT_EQ(at->second, image.pixels) << s.name << ": the same look, other pixels";
    }
  }
  // Each look shows on the screen as a picture of its own.
  EXPECT_NE(shown[CAPTION_BUTTON_NORMAL], shown[CAPTION_BUTTON_HOT]);
  EXPECT_NE(shown[CAPTION_BUTTON_HOT], shown[CAPTION_BUTTON_PRESSED]);
  EXPECT_NE(shown[CAPTION_BUTTON_NORMAL], shown[CAPTION_BUTTON_PRESSED]);
  EXPECT_TRUE(Take(WM_CLOSE).empty()) << "released away from the button: no click";
  Destroy(framed);
}

TEST_F(FrameTest, MinimizeMinimizesTheFrame) {
  Framed framed = MakeFramed(kAllButtons);
  ClickOn(framed.ctrl->GetMinimizeButton());
  EXPECT_TRUE(IsIconic(framed.frame));
  Destroy(framed);
}

// The frame's system menu gets an item of its own, so that the test sees which menu the
// caption tracks; clicking it sends its command to the frame.
constexpr UINT kFrameOnlyCommand = 0x7770;

TEST_F(FrameTest, TheSystemMenuIsTheFramesEvenWhenAnotherWindowIsActive) {
  CAPTIONAPPICONDATA icon{0, Theme(), IDB_DEVICE_CAPTION_ICON};
  Framed framed = MakeFramed(kAllButtons | Ctrl::CAPTION_APPICON, u"Frame", 100, 100, 400, 300,
                             &icon);
  HMENU menu = GetSystemMenu(framed.frame, FALSE);
  ASSERT_TRUE(menu);
  ASSERT_TRUE(AppendMenuW(menu, MF_STRING, kFrameOnlyCommand, u"Frame only"));
  const int last = GetMenuItemCount(menu) - 1;
  HWND other = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE | WS_SYSMENU, 700, 600,
                               50, 50, nullptr, nullptr, nullptr, nullptr);
  struct Case {
    const char* name;
    std::function<void()> open;
  } cases[] = {
      {"right click in the caption",
       [&] {
         const POINT p = OnScreen(framed.view, 200, 10);
         talix::host::MouseMove(p.x, p.y);
         SendMessageW(framed.frame, WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(p.x, p.y));
       }},
      {"the application icon",
       [&] {
         SendMessageW(framed.view, WM_COMMAND, MAKEWPARAM(IDC_CAPTION_APPICON, BN_CLICKED),
                      reinterpret_cast<LPARAM>(framed.ctrl->GetAppButton()->m_hWnd));
       }},
  };
  for (const Case& c : cases) {
    SetActiveWindow(other);
    Settle();
    ASSERT_EQ(GetActiveWindow(), other);
    Take(WM_SYSCOMMAND);
    bool shown = false;
    talix::host::SetModalIdleCallback([&](const talix::host::ModalIdle& idle) {
      if (idle.kind != talix::host::ModalLoopKind::PopupMenu) return;
      RECT item{};
      shown = GetMenuItemRect(framed.frame, menu, UINT(last), &item) != FALSE;
      if (!shown) {
        EndMenu();
        return;
      }
      talix::host::Click((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    });
    c.open();
    talix::host::SetModalIdleCallback({});
    Settle();
    EXPECT_TRUE(shown) << c.name << ": the frame's menu was not the one shown";
    const std::vector<Message> commands = Take(WM_SYSCOMMAND);
    ASSERT_EQ(commands.size(), 1u) << c.name;
    EXPECT_EQ(commands[0].wParam, WPARAM(kFrameOnlyCommand)) << c.name;
  }
  DestroyWindow(other);
  Destroy(framed);
}

TEST_F(FrameTest, TheFramesTextReachesTheCaption) {
  Framed framed = MakeFramed(kAllButtons, u"", 100, 100, 400, 300);
  talix::host::CapturedImage before;
  ASSERT_TRUE(talix::host::CaptureWindow(framed.view, &before));
  EXPECT_TRUE(SetWindowTextW(framed.frame, u"Hello"));
  EXPECT_EQ(Text(framed.frame), u"Hello");
  Settle();
  talix::host::CapturedImage after;
  ASSERT_TRUE(talix::host::CaptureWindow(framed.view, &after));
  int changed = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) changed += before.At(x, y) != after.At(x, y);
  EXPECT_GT(changed, 20) << "the new title was not drawn";
  Destroy(framed);
}

}  // namespace
}  // namespace frametest
