// Shared pieces of the menu-bar tests: a frame window with a three-popup menu and its
// bar, a script of actions run one per idle moment of the popup's menu loop (the loop
// runs inside the bar's posted opening), and the counts each test must leave as found.
#pragma once

#include "chrome/QuorMenuBarCtrl.h"
#include "tests/support/live_counts.h"

#include <talix/host.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace menubartest {

// Commands of the test menu.
enum : UINT {
  kNew = 101, kOpen = 102, kRecentFile = 111, kExit = 103,
  kUndo = 201, kWrap = 202, kLeft = 203, kRight = 204, kLocked = 205,
  kAbout = 301,
};

// A message a host window received.
struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
};

// What a test does at one idle moment of a menu loop.
using Action = std::function<void(const talix::host::ModalIdle&)>;

// Handles of every kind a bar makes or uses, counted.
struct MenuCounts {
  talix::testing::LiveCounts base;
  size_t menus = 0, hooks = 0, accelerators = 0;
  static MenuCounts Now();
  void ExpectUnchanged() const;
};

class SkinnedMenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // "&File" (New\tCtrl+N, Open, separator, Recent > [File 1], Exit), "&Edit" (Undo,
  // checked Wrap, radio Left / checked radio Right, grayed Locked), "&Help" (About).
  static HMENU MakeMenu();
  // A shown top-level host window at (100, 100), 480 x 320.
  HWND MakeHost(DWORD exStyle = 0);
  // The bar over a fresh menu in a fresh host; `target` null sends commands to the host.
  void MakeBar(HWND target = nullptr);

  // Centre of button `index`, screen coordinates.
  POINT ButtonCentre(int index) const;
  RECT ButtonRect(int index) const;

  // Runs `actions` one per idle moment of the menu loops that open from now on; each
  // loop's first idle moment first records which button is open. An idle moment with no
  // action left ends the menu. Then pumps until nothing is left to do.
  void Run(std::vector<Action> actions);
  // The same, pumping as an application does (PumpWithAccelerators).
  void RunWithAccelerators(std::vector<Action> actions);
  // Pumps messages as an application's loop does, the bar's accelerators first.
  void PumpWithAccelerators();

  // Commands (WM_COMMAND) received by `window`, in order.
  std::vector<WPARAM> CommandsOf(HWND window) const;

  std::unique_ptr<CQuorMenuBarCtrl> bar_;
  HMENU menu_ = nullptr;
  HWND host_ = nullptr;
  std::vector<int> opened_;        // the open button at each loop's first idle moment
  std::vector<RECT> popupRects_;   // the popup's window at that moment
  int extraIdles_ = 0;             // idle moments that found no action left

 private:
  void Script(std::vector<Action> actions);

  std::vector<HWND> hosts_;
  MenuCounts counts_;
};

// Every message host windows of the tests received since the fixture started.
std::vector<Received>& Inbox();

}  // namespace menubartest
