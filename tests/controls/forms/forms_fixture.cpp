#include "forms_fixture.h"

#include "frame/LibraryExports.h"
#include "frame/QuorLib.h"
#include "frame/ResourceLoaders.h"
#include "skin/messages.h"

#include <talix/host_capture.h>
#include <talix/host_clock.h>
#include <talix/host_input.h>

#include <cstdlib>
#include <filesystem>

namespace formstest {

HINSTANCE FormsTest::theme_ = nullptr;
FormsTest* FormsTest::current_ = nullptr;

namespace {

const WCHAR kParentClass[] = u"TalixFormsTestParent";

// Text resolves through the text tests' private fontconfig setup.
const bool kPrivateFonts = [] {
  setenv("FONTCONFIG_FILE", TALIX_SOURCE_DIR "/tests/platform/text/data/fonts.conf", 1);
  return true;
}();

void FillRgb(HDC dc, const RECT& rect, uint32_t rgb) {
  HBRUSH brush = CreateSolidBrush(RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

void FormsTest::SetUpTestSuite() {
  if (theme_) return;
  ASSERT_TRUE(kPrivateFonts);
  const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  ASSERT_EQ(talix::host::LoadRegistryFile((bin / "demo.reg").string()), "");
  theme_ = TALIX_GetCommonSKX();
  ASSERT_TRUE(theme_) << "the theme module was not found beside the library";
  CQuorLib::Init(GetModuleHandleW(nullptr), theme_);
  KvnLoadFont(nullptr);  // the embedded fonts stay for the process; add them before counting
}

LRESULT CALLBACK FormsTest::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (current_ && msg == WM_COMMAND) current_->commands_.push_back(wParam);
  if (current_ && msg == UWM_REPAINT && lParam) {
    auto* ps = reinterpret_cast<PAINTSTRUCT*>(lParam);
    current_->repaints_.push_back({reinterpret_cast<HWND>(wParam), ps->rcPaint});
    FillRgb(ps->hdc, ps->rcPaint, kParentColor);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void FormsTest::SetUp() {
  ASSERT_TRUE(theme_);
  talix::testing::MakeSharedSystemObjects();
  talix::host::UseVirtualClock(true);
  talix::host::ResetInput();
  talix::host::MouseMove(0, 0);
  CQuorLib::m_dwLayout = 0;
  savedResources_ = CQuorLib::GetResourceInstance();
  CQuorLib::SetResourceInstance(TestPictures());
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = ParentProc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kParentClass;
  ASSERT_NE(RegisterClassExW(&wc), 0);
  counts_ = talix::testing::LiveCounts::Now();
  current_ = this;
  parent_ = CreateWindowExW(0, kParentClass, u"", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300,
                            nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(parent_);
  SetActiveWindow(parent_);
  Settle();
}

void FormsTest::TearDown() {
  if (parent_) DestroyWindow(parent_);
  Settle();
  current_ = nullptr;
  talix::host::ResetInput();
  UnregisterClassW(kParentClass, nullptr);
  CQuorLib::m_dwLayout = 0;
  CQuorLib::SetResourceInstance(savedResources_);
  counts_.ExpectUnchanged();
}

uint32_t FormsTest::ScreenPixel(HWND hwnd, int x, int y) {
  Settle();
  talix::host::CapturedImage image;
  HWND top = GetAncestor(hwnd, GA_ROOT);
  if (!talix::host::CaptureWindow(top, &image)) return 0xFFFFFFFFu;
  POINT point{x, y};
  MapWindowPoints(hwnd, top, &point, 1);
  return image.At(point.x, point.y) & 0xFFFFFF;
}

std::vector<RepaintRequest> FormsTest::TakeRepaints() {
  std::vector<RepaintRequest> taken;
  taken.swap(repaints_);
  return taken;
}

std::vector<WPARAM> FormsTest::TakeCommands() {
  std::vector<WPARAM> taken;
  taken.swap(commands_);
  return taken;
}

}  // namespace formstest
