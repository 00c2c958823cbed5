// The start and end every window test shares: the virtual clock, a clean input state, and
// a window class of the test's own for the parent that records what its children send;
// at the end, no window or GDI object left over and the class gone; and the fixture of
// tests whose windows share one such parent. Header only.
#pragma once

#include <talix/host.h>
#include <talix/host_input.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>

namespace talix::testing {

// Starts a test on the virtual clock with no input held and registers class `name` with
// `proc` and `background` (null: none); false when the class cannot be registered.
inline bool StartWindowTest(const char16_t* name, WNDPROC proc, HBRUSH background = nullptr) {
  host::UseVirtualClock(true);
  host::ResetInput();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  return RegisterClassExW(&wc) != 0;
}

// Ends a test begun with StartWindowTest once its windows are destroyed and the queue is
// pumped: no window is left, the GDI count is back at `gdiBefore`, and class `name` goes.
inline void EndWindowTest(const char16_t* name, size_t gdiBefore) {
  EXPECT_EQ(host::LiveWindowCount(), 0u) << "windows leaked";
  EXPECT_EQ(host::LiveHandles(HandleKind::GdiObject), gdiBefore) << "GDI objects leaked";
  EXPECT_TRUE(UnregisterClassW(name, nullptr));
}

// Presses `key` with the keys of `held` held down, then delivers what it caused.
inline void PressKey(UINT key, std::initializer_list<UINT> held = {}) {
  for (UINT k : held) host::KeyDown(k);
  host::KeyPress(key);
  for (UINT k : held) host::KeyUp(k);
  host::PumpMessagesUntilIdle();
}

// A test whose windows are children of one visible popup parent of the test's own class,
// made and brought to the front before each test and destroyed after it, with the
// leftovers checked as EndWindowTest does. A fixture names its class, procedure and
// parent size, makes in WarmUp what the system keeps once made, and clears its record
// in ResetRecord (before and after each test).
class ParentWindowTest : public ::testing::Test {
 protected:
  struct ParentSpec {
    const char16_t* className;
    WNDPROC proc;
    int width;
    int height;
  };
  explicit ParentWindowTest(ParentSpec spec) : spec_(spec) {}

  void SetUp() override {
    ASSERT_TRUE(StartWindowTest(spec_.className, spec_.proc, GetSysColorBrush(COLOR_3DFACE)));
    WarmUp();
    gdiBefore_ = host::LiveHandles(HandleKind::GdiObject);
    parent_ = CreateWindowExW(0, spec_.className, u"", WS_POPUP | WS_VISIBLE, 100, 100,
                              spec_.width, spec_.height, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    SetForegroundWindow(parent_);
    Pump();
    ResetRecord();
  }
  void TearDown() override {
    DestroyWindow(parent_);
    host::ResetInput();
    Pump();
    ResetRecord();
    EndWindowTest(spec_.className, gdiBefore_);
  }
  static void Pump() { host::PumpMessagesUntilIdle(); }
  virtual void WarmUp() {}
  virtual void ResetRecord() = 0;

  HWND parent_ = nullptr;

 private:
  ParentSpec spec_;
  size_t gdiBefore_ = 0;
};

}  // namespace talix::testing
