// The start and end every window test shares: the virtual clock, a clean input state, and
// a window class of the test's own for the parent that records what its children send;
// at the end, no window or GDI object left over and the class gone. Header only.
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

}  // namespace talix::testing
