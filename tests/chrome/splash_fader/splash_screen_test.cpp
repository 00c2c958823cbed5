// CQuorSplashScreen with a picture of the theme module: centred, cut to the picture's
// mask, blended over the desktop, and every window and class gone with the object.
#include "chrome/QuorSplashScreen.h"
#include "resources/theme/theme_ids.h"
#include "tests/support/live_counts.h"

#include <talix/host.h>

#include <cstdlib>
#include <filesystem>

namespace talix::testing {
namespace {

class SplashScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::filesystem::path bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::string path = (bin / "Resource" / "TALIX_Dark.skx").string();
    theme_ = LoadLibraryExW(std::u16string(path.begin(), path.end()).c_str(), nullptr,
                            LOAD_LIBRARY_AS_DATAFILE);
  }
  static void TearDownTestSuite() { FreeLibrary(theme_); }
  void SetUp() override {
    ASSERT_NE(theme_, nullptr) << "the theme module";
    MakeSharedSystemObjects();
    counts_ = LiveCounts::Now();
  }
  void TearDown() override { counts_.ExpectUnchanged(); }
  static HWND SplashWindow() { return FindWindowW(CQuorSplashScreen::kSplashClass, nullptr); }
  static HWND OwnerWindow() { return FindWindowW(CQuorSplashScreen::kOwnerClass, nullptr); }

  static HMODULE theme_;
  LiveCounts counts_;
};
HMODULE SplashScreenTest::theme_ = nullptr;

// The medium button background: 50 x 50, corners fully transparent, opaque centre.
constexpr UINT kPicture = IDB_COMMON_BUTTON_MEDIUM_NORMAL;
constexpr int kSize = 50;
constexpr int kLeft = (1283 - kSize) / 2, kTop = (1024 - kSize) / 2;

// A screen of odd width, set before the first window (the desktop) exists.
[[maybe_unused]] const bool kOddScreen = [] {
  host::ScreenParams params;
  params.width = 1283;
  host::SetScreenParams(params);
  return true;
}();

TEST_F(SplashScreenTest, ShowsThePictureCentredAndCutToItsMask) {
  {
    CQuorSplashScreen splash(theme_, kPicture);
    EXPECT_EQ(splash.Show(0), 1);
    HWND window = SplashWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetWindow(window, GW_OWNER), OwnerWindow());
    EXPECT_FALSE(IsWindowVisible(OwnerWindow()));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.left, kLeft) << "(1283 - 50) / 2, the half rounded toward zero";
    EXPECT_EQ(rect.top, kTop);
    EXPECT_EQ(rect.right - rect.left, kSize);

    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(window, region), ERROR) << "cut to the picture's mask";
    EXPECT_FALSE(PtInRegion(region, 0, 0)) << "transparent corner";
    EXPECT_TRUE(PtInRegion(region, kSize / 2, kSize / 2));
    DeleteObject(region);
  }
  EXPECT_EQ(SplashWindow(), nullptr) << "destroyed with the object";
  EXPECT_EQ(OwnerWindow(), nullptr);
}

TEST_F(SplashScreenTest, PaintsThePictureBlendedOverTheDesktop) {
  CQuorSplashScreen splash(theme_, kPicture);
  ASSERT_EQ(splash.Show(0), 1);
  host::PumpMessagesUntilIdle();
  host::CapturedImage window, screen;
  ASSERT_TRUE(host::CaptureWindow(SplashWindow(), &window));
  ASSERT_TRUE(host::CaptureScreen(&screen));
  COLORREF desktop = GetSysColor(COLOR_DESKTOP);
  uint32_t desktopPixel = GetRValue(desktop) << 16 | GetGValue(desktop) << 8 | GetBValue(desktop);
  EXPECT_EQ(screen.At(kLeft, kTop) & 0xFFFFFF, desktopPixel) << "the cut corner shows the desktop";
  // The window's own corner is the picture's faint edge blended over the desktop's capture.
  for (int shift : {0, 8, 16}) {
    int channel = int(window.At(0, 0) >> shift & 0xFF), behind = int(desktopPixel >> shift & 0xFF);
    EXPECT_LE(std::abs(channel - behind), 3) << "channel at bit " << shift;
  }
  EXPECT_NE(window.At(kSize / 2, kSize / 2) & 0xFFFFFF, desktopPixel) << "the picture";
  EXPECT_EQ(screen.At(kLeft + kSize / 2, kTop + kSize / 2), window.At(kSize / 2, kSize / 2));
}

TEST_F(SplashScreenTest, ShowHideAndShowAgainFollowTheirRules) {
  CQuorSplashScreen splash(theme_, kPicture);
  EXPECT_EQ(splash.Hide(0), 0) << "before Show";
  EXPECT_EQ(SplashWindow(), nullptr);
  EXPECT_EQ(splash.Show(0), 1);
  EXPECT_EQ(splash.Show(0), 0) << "shown twice";
  EXPECT_EQ(splash.Hide(0), 0);
  HWND window = SplashWindow();
  ASSERT_NE(window, nullptr) << "the windows stay until the object goes";
  EXPECT_FALSE(IsWindowVisible(window));
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(window, region), ERROR) << "the cut is removed";
  DeleteObject(region);
  EXPECT_EQ(splash.Show(0), 0) << "after Hide";
}

TEST_F(SplashScreenTest, AMissingPictureGivesEmptyWindowsWithoutRegion) {
  {
    CQuorSplashScreen splash(theme_, 1);  // no picture 1
    EXPECT_EQ(splash.Show(0), 1);
    HWND window = SplashWindow();
    ASSERT_NE(window, nullptr);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, 0);
    EXPECT_EQ(rect.bottom - rect.top, 0);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(window, region), ERROR);
    DeleteObject(region);
  }
  // The classes went with the object: they can be registered again.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = CQuorSplashScreen::kSplashClass;
  EXPECT_NE(RegisterClassExW(&wc), 0);
  EXPECT_TRUE(UnregisterClassW(CQuorSplashScreen::kSplashClass, GetModuleHandleW(nullptr)));
}

}  // namespace
}  // namespace talix::testing
