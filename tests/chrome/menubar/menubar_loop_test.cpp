// The bar driven by injected input, inside the popup's menu loop: opening, closing,
// switching by key and by mouse, Alt+letter and the commands that reach the target.
#include "menubar_fixture.h"

namespace menubartest {
namespace {

using talix::host::ModalIdle;
namespace host = talix::host;

Action Key(UINT vk) {
  return [vk](const ModalIdle&) { host::KeyPress(vk); };
}
Action ClickAt(POINT p) {
  return [p](const ModalIdle&) { host::Click(p.x, p.y); };
}
Action MoveTo(POINT p) {
  return [p](const ModalIdle&) { host::MouseMove(p.x, p.y); };
}

bool Checked(CQuorMenuBarButtonCtrl* button) {
  return SendMessageW(button->m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

TEST_F(SkinnedMenuBarTest, ClickOpensThePopupUnderTheButtonInTheOpenLook) {
  MakeBar();
  const POINT centre = ButtonCentre(1);
  bool checkedWhileOpen = false;
  int lookWhileOpen = -1;
  host::Click(centre.x, centre.y);
  Run({[&](const ModalIdle&) {
    CQuorMenuBarButtonCtrl* button = bar_->GetButton(1);
    checkedWhileOpen = Checked(button);
    UpdateWindow(button->m_hWnd);
    lookWhileOpen = button->GetGraphicalState();
    host::KeyPress(VK_ESCAPE);
  }});
  ASSERT_EQ(opened_, std::vector<int>{1});
  const RECT button = ButtonRect(1);
  EXPECT_EQ(popupRects_[0].left, button.left);
  EXPECT_EQ(popupRects_[0].top, button.bottom);
  EXPECT_TRUE(checkedWhileOpen);
  EXPECT_EQ(lookWhileOpen, 2);
  EXPECT_EQ(bar_->GetActiveButton(), nullptr);
  EXPECT_FALSE(Checked(bar_->GetButton(1)));
  EXPECT_EQ(extraIdles_, 0);
}

TEST_F(SkinnedMenuBarTest, ASecondClickOnTheOpenButtonClosesAndTheNextOneOpens) {
  MakeBar();
  const POINT centre = ButtonCentre(0);
  host::Click(centre.x, centre.y);
  Run({ClickAt(centre)});
  EXPECT_EQ(opened_, std::vector<int>{0});
  EXPECT_EQ(bar_->GetActiveButton(), nullptr);
  EXPECT_EQ(extraIdles_, 0) << "the closing press opened the popup again";

  host::Click(centre.x, centre.y);
  Run({Key(VK_ESCAPE)});
  EXPECT_EQ(opened_, (std::vector<int>{0, 0}));
}

TEST_F(SkinnedMenuBarTest, LeftAndRightWrapAroundTheBar) {
  MakeBar();
  const POINT centre = ButtonCentre(0);
  host::Click(centre.x, centre.y);
  Run({Key(VK_LEFT), Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_RIGHT), Key(VK_RIGHT),
       Key(VK_ESCAPE)});
  EXPECT_EQ(opened_, (std::vector<int>{0, 2, 0, 1, 2, 0}));
  EXPECT_EQ(host::ModalLoopDepth(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Checked(bar_->GetButton(i))) << i;
}

TEST_F(SkinnedMenuBarTest, AfterAKeySwitchAMoveUnderThreePixelsIsIgnored) {
  MakeBar();
  const POINT centre = ButtonCentre(0);
  host::Click(centre.x, centre.y);
  // The cursor stays over button 0 while Right opens button 1's popup.
  Run({Key(VK_RIGHT), MoveTo(POINT{centre.x + 2, centre.y}),
       MoveTo(POINT{centre.x + 2, centre.y + 3}),
       Key(VK_ESCAPE)});
  // 2 pixels from where the key was pressed: ignored; then 3.6 pixels: button 0 again.
  EXPECT_EQ(opened_, (std::vector<int>{0, 1, 0}));
}

TEST_F(SkinnedMenuBarTest, MovingOverAnotherButtonSwitchesToItsPopup) {
  MakeBar();
  const POINT first = ButtonCentre(0), last = ButtonCentre(2);
  host::Click(first.x, first.y);
  Run({MoveTo(last), Key(VK_ESCAPE)});
  EXPECT_EQ(opened_, (std::vector<int>{0, 2}));
}

TEST_F(SkinnedMenuBarTest, AltLetterOpensThatItemsPopup) {
  MakeBar();
  for (UINT letter : {UINT('H'), UINT('E'), UINT('F')}) {
    opened_.clear();
    host::KeyDown(VK_MENU);
    host::KeyPress(letter);
    host::KeyUp(VK_MENU);
    RunWithAccelerators({Key(VK_ESCAPE)});
    const int expected = letter == 'F' ? 0 : letter == 'E' ? 1 : 2;
    EXPECT_EQ(opened_, std::vector<int>{expected}) << char(letter);
  }
}

// Escape and a press outside the popup both end it without a command.
TEST_F(SkinnedMenuBarTest, EscapeAndAClickOutsideClose) {
  struct Case {
    const char* name;
    bool outside;
  };
  for (const Case& c : {Case{"escape", false}, Case{"click outside", true}}) {
    SCOPED_TRACE(c.name);
    MakeBar();
    opened_.clear();
    extraIdles_ = 0;
    const POINT centre = ButtonCentre(0);
    host::Click(centre.x, centre.y);
    Run({c.outside ? ClickAt(POINT{400, 380}) : Key(VK_ESCAPE)});
    EXPECT_EQ(opened_, std::vector<int>{0});
    EXPECT_EQ(extraIdles_, 0);
    EXPECT_EQ(bar_->GetActiveButton(), nullptr);
    EXPECT_FALSE(Checked(bar_->GetButton(0)));
    EXPECT_TRUE(CommandsOf(host_).empty());
    bar_.reset();
    DestroyWindow(host_);
    DestroyMenu(menu_);
    menu_ = nullptr;
  }
}

// A chosen item reaches the command target as WM_COMMAND with high word 0; with no target
// given, the bar's parent is the target.
TEST_F(SkinnedMenuBarTest, AChoiceIsSentToTheCommandTarget) {
  for (bool ownTarget : {true, false}) {
    SCOPED_TRACE(ownTarget ? "own target" : "parent");
    HWND target = ownTarget ? MakeHost() : nullptr;
    MakeBar(target);
    const POINT centre = ButtonCentre(0);
    host::Click(centre.x, centre.y);
    Run({Key(VK_DOWN), Key(VK_DOWN), Key(VK_RETURN)});
    HWND expected = ownTarget ? target : host_;
    EXPECT_EQ(bar_->GetCommandTarget(), expected);
    EXPECT_EQ(CommandsOf(expected), std::vector<WPARAM>{MAKEWPARAM(kOpen, 0)});
    if (ownTarget) {
      EXPECT_TRUE(CommandsOf(host_).empty());
    }
    Inbox().clear();
    bar_.reset();
    DestroyMenu(menu_);
    menu_ = nullptr;
  }
}

TEST_F(SkinnedMenuBarTest, MenuNotificationsReachTheTarget) {
  HWND target = MakeHost();
  MakeBar(target);
  const POINT centre = ButtonCentre(2);
  host::Click(centre.x, centre.y);
  Run({Key(VK_ESCAPE)});
  std::vector<UINT> seen;
  for (const Received& r : Inbox())
    if (r.window == target) seen.push_back(r.message);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP,
                                     WM_EXITMENULOOP}));
}

// A top-level item without a popup opens nothing and leaves its button usable.
TEST_F(SkinnedMenuBarTest, AnItemWithoutAPopupDoesNotStayOpen) {
  MakeBar();
  AppendMenuW(menu_, MF_STRING, 900, u"&Go");
  bar_ = std::make_unique<CQuorMenuBarCtrl>();
  ASSERT_TRUE(bar_->Create(menu_, host_, POINT{0, 40}, nullptr));
  talix::host::PumpMessagesUntilIdle();
  const POINT go = ButtonCentre(3), file = ButtonCentre(0);
  host::Click(go.x, go.y);
  Run({});
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(bar_->GetActiveButton(), nullptr);
  EXPECT_FALSE(Checked(bar_->GetButton(3)));
  host::Click(file.x, file.y);
  Run({Key(VK_ESCAPE)});
  EXPECT_EQ(opened_, std::vector<int>{0});
}

// Keys skip a button that has lost its window.
TEST_F(SkinnedMenuBarTest, KeysSkipButtonsWithoutAWindow) {
  MakeBar();
  DestroyWindow(bar_->GetButton(1)->m_hWnd);
  ASSERT_EQ(bar_->GetButton(1)->m_hWnd, nullptr);
  const POINT centre = ButtonCentre(0);
  host::Click(centre.x, centre.y);
  Run({Key(VK_RIGHT), Key(VK_LEFT), Key(VK_ESCAPE)});
  EXPECT_EQ(opened_, (std::vector<int>{0, 2, 0}));
}

}  // namespace
}  // namespace menubartest
