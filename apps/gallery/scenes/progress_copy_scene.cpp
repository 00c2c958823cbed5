// Scene "progress-copy": the shell's progress dialog half-way through a copy from the
// phone, as the phone file transfer shows it - the theme's transfer animation (held on its
// first frame, so every variant shows the same picture), the file's name, the bar at 50%.
// The dialog lives on its own thread; the scene waits until that thread has painted it
// and gone idle before the picture is taken.
#include "apps/gallery/scenes/scene_support.h"

#include "frame/ResHandler.h"

#include <talix/host_modal.h>
#include <win/shlobj.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace talix::gallery {
namespace {

constexpr UINT kTransferAnimation = 6106;
constexpr UINT kDownloadTitle = 88;

class ProgressCopyScene : public Scene {
 public:
  const char* Name() const override { return "progress-copy"; }

  HWND Create(const Variant& variant) override {
    CoInitialize(nullptr);
    // An owner that is never shown: the dialog takes its layout from it.
    owner_ = CreateWindowExW(LayoutExStyle(variant), PanelClass(), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (FAILED(CoCreateInstance(CLSID_ProgressDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IProgressDialog,
                                reinterpret_cast<void**>(&dialog_))))
      return nullptr;
    dialog_->Timer(PDTIMER_PAUSE, nullptr);
    CResHandler* resources = talix::frame::ResourceHandler();
    if (HINSTANCE theme = resources ? resources->GetThemeModule() : nullptr)
      dialog_->SetAnimation(theme, kTransferAnimation);
    WCHAR title[128] = u"Copying from the phone";
    if (HINSTANCE language = resources ? resources->GetLanguageModule() : nullptr)
      LoadStringW(language, kDownloadTitle, title, 128);
    dialog_->SetTitle(title);
    dialog_->SetLine(1, u"holiday_at_the_lake.jpg", TRUE, nullptr);
    dialog_->SetLine(2, u"Kestrel 5 \u2192 Pictures", FALSE, nullptr);
    dialog_->SetProgress(50, 100);
    HWND window = StartAndWaitUntilIdle();
    if (window) SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return window;
  }

  void Release() override {
    if (dialog_) {
      dialog_->StopProgressDialog();
      dialog_->Release();
    }
    dialog_ = nullptr;
    if (owner_) DestroyWindow(owner_);
    owner_ = nullptr;
    CoUninitialize();
  }

 private:
  // Starts the dialog and returns its window once its thread has painted it and waits.
  HWND StartAndWaitUntilIdle() {
    std::mutex mutex;
    std::condition_variable idle;
    HWND idleWindow = nullptr;
    host::SetModalIdleCallback([&](const host::ModalIdle& state) {
      std::lock_guard<std::mutex> lock(mutex);
      idleWindow = state.window;
      idle.notify_all();
    });
    HWND window = nullptr;
    IOleWindow* oleWindow = nullptr;
    if (SUCCEEDED(dialog_->StartProgressDialog(owner_, nullptr, PROGDLG_NOTIME | PROGDLG_NOMINIMIZE, nullptr)) &&
        SUCCEEDED(dialog_->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&oleWindow)))) {
      oleWindow->GetWindow(&window);
      oleWindow->Release();
    }
    {
      std::unique_lock<std::mutex> lock(mutex);
      idle.wait_for(lock, std::chrono::seconds(20), [&] { return window && idleWindow == window; });
    }
    host::SetModalIdleCallback(nullptr);
    return window;
  }

  HWND owner_ = nullptr;
  IProgressDialog* dialog_ = nullptr;
};

}  // namespace

std::unique_ptr<Scene> MakeProgressCopyScene() { return std::make_unique<ProgressCopyScene>(); }

}  // namespace talix::gallery
