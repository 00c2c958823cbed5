// BM_FrameWindowPaint/800x600: a full repaint of an 800 x 600 application frame drawn by
// CQuorWindowBackgroundCtrl (caption with icon, title and three buttons, body, footer,
// outline, cut corners) through the paint cycle: the view's buffer and the buttons'
// buffers dropped, the whole window invalidated and painted at once (the skin drawn with
// GDI+ into a new buffer, the buttons rebuilt over it, every piece copied to the
// window). Reported against BM_Memcpy/800x600, a copy of the window's bytes: the floor
// of any full repaint, which makes no picture to compare with.
#include "chrome/QuorWindowBackground.h"
#include "frame/LibraryExports.h"
#include "frame/QuorLib.h"
#include "resources/theme/theme_ids.h"

#include <talix/host.h>
#include <windows.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr DWORD kCaption = 0xFF2C2C2C;
const WCHAR kClass[] = u"TalixFrameBench";

// The theme module as a suite application finds it: the demo registry beside the binary.
std::string LoadTheme() {
  const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const std::string problem = talix::host::LoadRegistryFile((bin / "demo.reg").string());
  if (!problem.empty()) return "demo.reg: " + problem;
  if (!TALIX_GetCommonSKX()) return "the theme module was not found beside the library";
  CQuorLib::Init(GetModuleHandleW(nullptr), TALIX_GetCommonSKX());
  return "";
}

class FramedWindow {
 public:
  FramedWindow() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
    skin_.SetSkinDef(CQuorWindowBackgroundSkinDef{FALSE, 0xFF000000, kCaption, kCaption,
                                                  0xFF0E0E0E, 0xFF1A1A1A, 0xFF868686, 0xFF1E1E1E,
                                                  0xFF000000, 0xFF868686, RGB(205, 205, 205)});
    frame_ = CreateWindowExW(0, kClass, u"Phone contacts", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                             kHeight, nullptr, nullptr, nullptr, nullptr);
    view_ = CreateWindowExW(0, kClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, frame_,
                            nullptr, nullptr, nullptr);
    ctrl_.SetSkin(&skin_);
    CAPTIONAPPICONDATA icon{0, TALIX_GetCommonSKX(), IDB_RECIPIENT_CAPTION_ICON};
    const DWORD flags = CQuorWindowBackgroundCtrl::CAPTION_CLOSE |
                        CQuorWindowBackgroundCtrl::CAPTION_MINIMIZE |
                        CQuorWindowBackgroundCtrl::CAPTION_MAXIMIZE |
                        CQuorWindowBackgroundCtrl::CAPTION_APPICON |
                        CQuorWindowBackgroundCtrl::CAPTION_SETMASK;
    taken_ = ctrl_.SubclassWindow(view_, frame_, &icon, flags) == 1;
    talix::host::PumpMessagesUntilIdle();
  }
  ~FramedWindow() {
    DestroyWindow(frame_);
    talix::host::PumpMessagesUntilIdle();
    UnregisterClassW(kClass, nullptr);
  }
  FramedWindow(const FramedWindow&) = delete;
  FramedWindow& operator=(const FramedWindow&) = delete;

  void RepaintAll() {
    SendMessageW(view_, UWM_INVALIDATEBACKBUFFER, 0, 0);
    RedrawWindow(frame_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }

  // Empty when the repaint shows the frame: the caption at its place, the buttons drawn.
  std::string Check() const {
    if (!taken_) return "the frame could not be taken over";
    if (!ctrl_.GetCloseButton() || !ctrl_.GetCloseButton()->GetSkin()->IsValid())
      return "the caption buttons have no pictures";
    talix::host::CapturedImage image;
    if (!talix::host::CaptureWindow(view_, &image)) return "the view cannot be captured";
    if ((image.At(200, 10) & 0xFFFFFF) != (kCaption & 0xFFFFFF)) return "the caption is not drawn";
    return "";
  }

 private:
  CQuorWindowBackgroundSkin skin_;
  CQuorWindowBackgroundCtrl ctrl_;
  HWND frame_ = nullptr, view_ = nullptr;
  bool taken_ = false;
};

void BM_FrameWindowPaint(benchmark::State& state) {
  const std::string theme = LoadTheme();
  if (!theme.empty()) {
    state.SkipWithError(theme.c_str());
    return;
  }
  FramedWindow window;
  window.RepaintAll();
  const std::string problem = window.Check();
  if (!problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  for (auto _ : state) window.RepaintAll();
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_FrameWindowPaint)->Name("BM_FrameWindowPaint/800x600")->Unit(benchmark::kMicrosecond);

}  // namespace
