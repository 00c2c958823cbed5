// The start every window test shares: the virtual clock, a clean input state, and a
// window class of the test's own for the parent that records what its children send.
// Header only.
#pragma once

#include <talix/host.h>
#include <talix/host_input.h>
#include <windows.h>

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

}  // namespace talix::testing
