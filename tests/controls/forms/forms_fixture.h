// Helpers of the form-control tests (check buttons, step bar, animated static): the theme
// module loaded as an application loads it, a shown parent that records what its children
// send and paints a known colour when a child asks it for its background, surfaces to
// draw skins into, and a check that each test leaves no window, GDI object or cached
// picture behind.
#pragma once

#include "tests/support/dib_surface.h"
#include "tests/support/live_counts.h"
#include "data/forms_ids.h"

#include <talix/host.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace formstest {

// What the parent paints into a child's DC on UWM_REPAINT (0xRRGGBB).
constexpr uint32_t kParentColor = 0x0A141E;
// The test pictures' colours (0xRRGGBB).
constexpr uint32_t kBarBackground = 0x282828;
constexpr uint32_t kBarLeft = 0xC80000;
constexpr uint32_t kBarFill = 0x00C800;
constexpr uint32_t kBarRight = 0x0000C8;
constexpr uint32_t kBarSeparator = 0xFAFA00;
constexpr uint32_t kFrameColors[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF};

struct RepaintRequest {
  HWND child;
  RECT rcPaint;
};

using Surface = talix::testing::DibSurface;

class FormsTest : public ::testing::Test {
 public:
  static void SetUpTestSuite();

 protected:
  void SetUp() override;
  void TearDown() override;

  static HINSTANCE Theme() { return theme_; }
  // The test executable, which carries the pictures of forms.rc.
  static HINSTANCE TestPictures() { return GetModuleHandleW(nullptr); }
  static void Settle() { talix::host::PumpMessagesUntilIdle(); }
  // The top-left pixels of `hwnd` on screen, 0xRRGGBB.
  static uint32_t ScreenPixel(HWND hwnd, int x, int y);

  std::vector<RepaintRequest> TakeRepaints();
  std::vector<WPARAM> TakeCommands();

  HWND parent_ = nullptr;

 private:
  static LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  static HINSTANCE theme_;
  static FormsTest* current_;
  std::vector<RepaintRequest> repaints_;
  std::vector<WPARAM> commands_;
  HINSTANCE savedResources_ = nullptr;
  talix::testing::LiveCounts counts_;
};

}  // namespace formstest
