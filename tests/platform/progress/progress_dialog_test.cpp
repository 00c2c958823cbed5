// The shell progress dialog: its window on its own thread, lines and title, the bar's
// pixels, the animation, Cancel from the window, and the end of its thread.
#include "platform/shell/avi_frames.h"
#include "tests/support/deadline.h"

#include <gtest/gtest.h>
#include <talix/host_capture.h>
#include <talix/host_modal.h>
#include <win/shlobj.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

std::u16string ThemeModulePath() {
  std::string path = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Resource" / "TALIX_Dark.skx").string();
  return std::u16string(path.begin(), path.end());
}

class ProgressDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_EQ(CoCreateInstance(CLSID_ProgressDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IProgressDialog,
                               reinterpret_cast<void**>(&dialog_)), S_OK);
  }
  void TearDown() override {
    talix::host::SetModalIdleCallback(nullptr);
    if (dialog_) dialog_->Release();
    CoUninitialize();
  }

  HWND Window() {
    IOleWindow* ole = nullptr;
    HWND window = nullptr;
    if (SUCCEEDED(dialog_->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&ole)))) {
      ole->GetWindow(&window);
      ole->Release();
    }
    return window;
  }

  // Starts the dialog with `title` set last, and waits until its thread went idle after
  // showing that title (so everything set before is painted).
  HWND StartAndWait(const WCHAR* title, DWORD flags = PROGDLG_NOTIME) {
    std::atomic<bool> seen{false};
    std::u16string wanted = title;
    talix::host::SetModalIdleCallback([&](const talix::host::ModalIdle& idle) {
      WCHAR text[64] = {};
      GetWindowTextW(idle.window, text, 64);
      if (wanted == text) seen = true;
    });
    EXPECT_EQ(dialog_->StartProgressDialog(nullptr, nullptr, flags, nullptr), S_OK);
    dialog_->SetTitle(title);
    bool idle = talix::testing::PollUntil([&] { return seen.load(); }, std::chrono::seconds(10));
    talix::host::SetModalIdleCallback(nullptr);
    EXPECT_TRUE(idle) << "the dialog never went idle with its title";
    return Window();
  }

  // Client (x, y) of the captured window.
  static uint32_t ClientPixel(HWND window, const talix::host::CapturedImage& image, int x, int y) {
    RECT frame;
    GetWindowRect(window, &frame);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return image.At(origin.x - frame.left + x, origin.y - frame.top + y) & 0xFFFFFF;
  }
  static uint32_t Rgb(COLORREF colour) {
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
  }

  IProgressDialog* dialog_ = nullptr;
};

TEST_F(ProgressDialogTest, WindowLivesOnItsOwnThreadUntilStopped) {
  HWND window = StartAndWait(u"Copying");
  ASSERT_TRUE(IsWindow(window));
  EXPECT_NE(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());
  WCHAR title[64] = {};
  GetWindowTextW(window, title, 64);
  EXPECT_EQ(std::u16string(title), u"Copying");
  EXPECT_FALSE(dialog_->HasUserCancelled());
  EXPECT_EQ(dialog_->SetLine(4, u"x", FALSE, nullptr), E_INVALIDARG);
  EXPECT_EQ(dialog_->StopProgressDialog(), S_OK);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(dialog_->StopProgressDialog(), S_OK);  // a second stop is harmless
}

TEST_F(ProgressDialogTest, CancelButtonSetsTheFlag) {
  std::atomic<int> clicks{0};
  talix::host::SetModalIdleCallback([&](const talix::host::ModalIdle& idle) {
    if (clicks++ == 0) SendMessageW(GetDlgItem(idle.window, IDCANCEL), BM_CLICK, 0, 0);
  });
  ASSERT_EQ(dialog_->StartProgressDialog(nullptr, nullptr, PROGDLG_NOTIME, nullptr), S_OK);
  EXPECT_TRUE(talix::testing::PollUntil([&] { return dialog_->HasUserCancelled() != FALSE; },
                                        std::chrono::seconds(10)));
  talix::host::SetModalIdleCallback(nullptr);
  dialog_->StopProgressDialog();
  // A new start begins without the old cancel.
  StartAndWait(u"Again");
  EXPECT_FALSE(dialog_->HasUserCancelled());
}

// The bar is filled exactly in proportion: completed * inside width / total pixels.
TEST_F(ProgressDialogTest, BarFillsInProportion) {
  for (ULONGLONG total : {100ull, 1ull << 50}) {
    SCOPED_TRACE(total);
    dialog_->SetProgress64(total / 2, total);
    HWND window = StartAndWait(u"Bar");
    talix::host::CapturedImage image;
    ASSERT_TRUE(talix::host::CaptureWindow(window, &image));
    RECT client;
    GetClientRect(window, &client);
    // The bar: 10 pixels in, under three lines of 16 below a 16-pixel top band, 14 high.
    const int top = 10 + 6 + 3 * 16 + 4, row = top + 7, left = 11, right = client.right - 11;
    EXPECT_EQ(ClientPixel(window, image, left - 1, row), Rgb(GetSysColor(COLOR_BTNSHADOW)));
    int filled = 0;
    for (int x = left; x < right; ++x)
      filled += ClientPixel(window, image, x, row) == Rgb(GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(filled, (right - left) / 2);
    EXPECT_EQ(ClientPixel(window, image, right - 1, row), Rgb(GetSysColor(COLOR_WINDOW)));
    dialog_->StopProgressDialog();
  }
}

TEST_F(ProgressDialogTest, AnimationShowsTheResourcesFirstFrame) {
  HMODULE theme = LoadLibraryExW(ThemeModulePath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(theme, nullptr);
  ASSERT_EQ(dialog_->Timer(PDTIMER_PAUSE, nullptr), S_OK);  // hold the first frame
  ASSERT_EQ(dialog_->SetAnimation(theme, 6106), S_OK);
  EXPECT_EQ(dialog_->SetAnimation(theme, 999), E_FAIL);
  HWND window = StartAndWait(u"Animated");
  talix::host::CapturedImage image;
  ASSERT_TRUE(talix::host::CaptureWindow(window, &image));
  HRSRC found = FindResourceW(theme, MAKEINTRESOURCEW(6106), u"AVI");
  const uint8_t* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(theme, found)));
  talix::shell::AviFrames frames;
  ASSERT_TRUE(talix::shell::ReadAviFrames(bytes, SizeofResource(theme, found), &frames));
  const RGBQUAD* palette = frames.Info()->bmiColors;
  size_t stride = (size_t(frames.width) + 3) / 4 * 4;
  for (int y : {0, frames.height / 2, frames.height - 1})
    for (int x : {0, frames.width / 3, frames.width - 1}) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const RGBQUAD& c = palette[frames.frames[0][size_t(frames.height - 1 - y) * stride + size_t(x)]];
      EXPECT_EQ(ClientPixel(window, image, 10 + x, 10 + y), uint32_t(c.rgbRed << 16 | c.rgbGreen << 8 | c.rgbBlue));
    }
  dialog_->StopProgressDialog();
  FreeLibrary(theme);
}

TEST_F(ProgressDialogTest, FlagsHideTheButtonAndTheBar) {
  HWND window = StartAndWait(u"Plain", PROGDLG_NOCANCEL | PROGDLG_NOPROGRESSBAR);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDCANCEL)));
  talix::host::CapturedImage image;
  ASSERT_TRUE(talix::host::CaptureWindow(window, &image));
  EXPECT_EQ(ClientPixel(window, image, 11, 10 + 6 + 3 * 16 + 4 + 7), Rgb(GetSysColor(COLOR_BTNFACE)));
}

// A dialog of a right-to-left owner is laid out right to left: the picture is the mirror
// of the left-to-right one, text runs aside.
TEST_F(ProgressDialogTest, MirroredWithItsOwner) {
  HWND owner = CreateWindowExW(WS_EX_LAYOUTRTL, u"Static", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  dialog_->SetProgress(1, 4);
  ASSERT_EQ(dialog_->StartProgressDialog(owner, nullptr, PROGDLG_NOTIME, nullptr), S_OK);
  HWND window = Window();
  EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL, 0);
  RECT frame, button;
  GetWindowRect(window, &frame);
  GetWindowRect(GetDlgItem(window, IDCANCEL), &button);
  // Cancel sits at the left.
  EXPECT_LT(button.right, (frame.left + frame.right) / 2);
  dialog_->StopProgressDialog();
  DestroyWindow(owner);
}

// Releasing a running dialog ends its thread and window.
TEST_F(ProgressDialogTest, LastReleaseEndsARunningDialog) {
  HWND window = StartAndWait(u"Released");
  ASSERT_TRUE(IsWindow(window));
  dialog_->Release();
  dialog_ = nullptr;
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
