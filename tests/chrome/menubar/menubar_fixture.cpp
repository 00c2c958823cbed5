#include "menubar_fixture.h"

#include "frame/QuorLib.h"
#include "tests/support/host_class.h"

namespace menubartest {
namespace {

constexpr const char16_t* kHostClass = u"TalixMenuBarHost";

bool IsRecorded(UINT msg) {
  switch (msg) {
    case WM_COMMAND: case WM_INITMENUPOPUP: case WM_UNINITMENUPOPUP: case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP: case WM_MENUCOMMAND:
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (IsRecorded(msg)) Inbox().push_back(Received{hwnd, msg, wParam});
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

using talix::HandleKind;
using talix::host::LiveHandles;

}  // namespace

std::vector<Received>& Inbox() {
  static std::vector<Received> inbox;
  return inbox;
}

MenuCounts MenuCounts::Now() {
  return MenuCounts{talix::testing::LiveCounts::Now(), LiveHandles(HandleKind::Menu),
                    LiveHandles(HandleKind::Hook), LiveHandles(HandleKind::Accelerator)};
}

void MenuCounts::ExpectUnchanged() const {
  base.ExpectUnchanged();
  const MenuCounts now = Now();
  EXPECT_EQ(now.menus, menus) << "menus leaked";
  EXPECT_EQ(now.hooks, hooks) << "hooks left installed";
  EXPECT_EQ(now.accelerators, accelerators) << "accelerator tables leaked";
}

void SkinnedMenuBarTest::SetUp() {
  talix::testing::MakeSharedSystemObjects();
  talix::host::ResetInput();
  talix::host::ResetModalScript();
  // Away from where the bars stand: a cursor resting on a button would switch popups.
  talix::host::MouseMove(0, 0);
  talix::host::PumpMessagesUntilIdle();
  CQuorLib::m_dwLayout = 0;
  ASSERT_NE(talix::testing::RegisterHostClass(kHostClass, HostProc), 0);
  // The fonts and the language lookup of the first bar are made once for the process.
  delete new CQuorMenuBarSkin;
  Inbox().clear();
  counts_ = MenuCounts::Now();
}

void SkinnedMenuBarTest::TearDown() {
  talix::host::ResetModalScript();
  talix::host::ResetInput();
  bar_.reset();
  for (HWND host : hosts_)
    if (IsWindow(host)) DestroyWindow(host);
  if (menu_) DestroyMenu(menu_);
  talix::host::PumpMessagesUntilIdle();
  UnregisterClassW(kHostClass, nullptr);
  counts_.ExpectUnchanged();
}

HMENU SkinnedMenuBarTest::MakeMenu() {
  HMENU recent = CreatePopupMenu();
  AppendMenuW(recent, MF_STRING, kRecentFile, u"File &1");
  HMENU file = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, kNew, u"&New\tCtrl+N");
  AppendMenuW(file, MF_STRING, kOpen, u"&Open");
  AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), u"&Recent");
  AppendMenuW(file, MF_STRING, kExit, u"E&xit");
  HMENU edit = CreatePopupMenu();
  AppendMenuW(edit, MF_STRING, kUndo, u"&Undo");
  AppendMenuW(edit, MF_STRING | MF_CHECKED, kWrap, u"&Wrap");
  AppendMenuW(edit, MF_STRING | MFT_RADIOCHECK, kLeft, u"&Left");
  AppendMenuW(edit, MF_STRING | MFT_RADIOCHECK | MF_CHECKED, kRight, u"&Right");
  AppendMenuW(edit, MF_STRING | MF_GRAYED, kLocked, u"Loc&ked");
  HMENU help = CreatePopupMenu();
  AppendMenuW(help, MF_STRING, kAbout, u"&About");
  HMENU menu = CreateMenu();
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), u"&Edit");
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(help), u"&Help");
  return menu;
}

HWND SkinnedMenuBarTest::MakeHost(DWORD exStyle) {
  HWND host = CreateWindowExW(exStyle, kHostClass, u"host", WS_POPUP | WS_VISIBLE, 100, 100,
                              480, 320, nullptr, nullptr, nullptr, nullptr);
  hosts_.push_back(host);
  return host;
}

void SkinnedMenuBarTest::MakeBar(HWND target) {
  host_ = MakeHost();
  menu_ = MakeMenu();
  bar_ = std::make_unique<CQuorMenuBarCtrl>();
  ASSERT_TRUE(bar_->Create(menu_, host_, POINT{0, 0}, target));
  UpdateWindow(host_);
  talix::host::PumpMessagesUntilIdle();
}

RECT SkinnedMenuBarTest::ButtonRect(int index) const {
  RECT r{};
  GetWindowRect(bar_->GetButton(index)->m_hWnd, &r);
  return r;
}

POINT SkinnedMenuBarTest::ButtonCentre(int index) const {
  const RECT r = ButtonRect(index);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void SkinnedMenuBarTest::Run(std::vector<Action> actions) {
  Script(std::move(actions));
  talix::host::PumpMessagesUntilIdle();
  talix::host::SetModalIdleCallback(nullptr);
}

void SkinnedMenuBarTest::RunWithAccelerators(std::vector<Action> actions) {
  Script(std::move(actions));
  PumpWithAccelerators();
  talix::host::SetModalIdleCallback(nullptr);
}

void SkinnedMenuBarTest::Script(std::vector<Action> actions) {
  auto pending = std::make_shared<std::deque<Action>>(actions.begin(), actions.end());
  talix::host::SetModalIdleCallback([this, pending](const talix::host::ModalIdle& idle) {
    if (idle.kind != talix::host::ModalLoopKind::PopupMenu) return;
    if (idle.idleCount == 1) {
      const CQuorMenuBarButtonCtrl* active = bar_->GetActiveButton();
      int index = -1;
      for (int i = 0; i < bar_->GetButtonCount(); ++i)
        if (bar_->GetButton(i) == active) index = i;
      opened_.push_back(index);
      RECT popup{};
      GetWindowRect(idle.window, &popup);
      popupRects_.push_back(popup);
    }
    if (pending->empty()) {
      ++extraIdles_;
      EndMenu();
      return;
    }
    auto action = pending->front();
    pending->pop_front();
    action(idle);
  });
}

void SkinnedMenuBarTest::PumpWithAccelerators() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (bar_->TranslateMenuAccelerator(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::vector<WPARAM> SkinnedMenuBarTest::CommandsOf(HWND window) const {
  std::vector<WPARAM> commands;
  for (const Received& r : Inbox())
    if (r.window == window && r.message == WM_COMMAND) commands.push_back(r.wParam);
  return commands;
}

}  // namespace menubartest
