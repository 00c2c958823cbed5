// The shell progress dialog as a COM object (CLSID_ProgressDialog): IProgressDialog and
// IOleWindow over a window that lives on a thread of its own. The setters update the
// shared state and post kProgressStateChanged; the window paints from the state.
#include "platform/ole/class_table.h"
#include "platform/shell/progress_window.h"
#include "platform/user/dialog/modal_loop.h"

#include <win/shlobj.h>

#include <atomic>
#include <condition_variable>
#include <thread>

namespace talix::shell {
namespace {

class ProgressDialog : public IProgressDialog, public IOleWindow {
 public:
  virtual ~ProgressDialog() { StopProgressDialog(); }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IProgressDialog))
      *ppv = static_cast<IProgressDialog*>(this);
    else if (IsEqualGUID(riid, IID_IOleWindow))
      *ppv = static_cast<IOleWindow*>(this);
    else
      *ppv = nullptr;
    if (!*ppv) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT StartProgressDialog(HWND owner, IUnknown*, DWORD flags, LPCVOID) override {
    std::lock_guard<std::mutex> lock(startMutex_);
    if (thread_.joinable()) return S_OK;  // already running
    {
      std::lock_guard<std::mutex> stateLock(state_.mutex);
      state_.cancelled = false;
      state_.showBar = !(flags & PROGDLG_NOPROGRESSBAR);
    }
    stop_ = false;
    {
      std::lock_guard<std::mutex> started(startedMutex_);
      started_ = false;
    }
    thread_ = std::thread([this, owner, flags] { RunWindow(owner, flags); });
    std::unique_lock<std::mutex> started(startedMutex_);
    startedSignal_.wait(started, [this] { return started_; });
    return Window() ? S_OK : E_FAIL;
  }

  HRESULT StopProgressDialog() override {
    std::lock_guard<std::mutex> lock(startMutex_);
    if (!thread_.joinable()) return S_OK;
    stop_ = true;
    if (HWND window = Window()) PostMessageW(window, WM_NULL, 0, 0);
    thread_.join();
    return S_OK;
  }

  HRESULT SetTitle(LPCWSTR title) override {
    return Update([&] { state_.title = title ? title : u""; });
  }

  HRESULT SetAnimation(HINSTANCE instance, UINT id) override {
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), u"AVI");
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    AviFrames frames;
    if (!bytes || !ReadAviFrames(static_cast<const uint8_t*>(bytes), SizeofResource(instance, found), &frames))
      return E_FAIL;
    return Update([&] {
      state_.animation = std::move(frames);
      state_.frame = 0;
    });
  }

  BOOL HasUserCancelled() override {
    std::lock_guard<std::mutex> lock(state_.mutex);
    return state_.cancelled;
  }

  HRESULT SetProgress(DWORD completed, DWORD total) override { return SetProgress64(completed, total); }
  HRESULT SetProgress64(ULONGLONG completed, ULONGLONG total) override {
    return Update([&] {
      state_.completed = completed;
      state_.total = total;
    });
  }

  HRESULT SetLine(DWORD line, LPCWSTR text, BOOL compactPath, LPCVOID) override {
    if (line < 1 || line > 3) return E_INVALIDARG;
    return Update([&] {
      state_.lines[line - 1] = text ? text : u"";
      state_.compact[line - 1] = compactPath != FALSE;
    });
  }

  HRESULT SetCancelMsg(LPCWSTR message, LPCVOID) override {
    return Update([&] { state_.cancelMessage = message ? message : u""; });
  }

  // No time estimate is shown; pausing holds the animation still until resumed.
  HRESULT Timer(DWORD action, LPCVOID) override {
    if (action < PDTIMER_RESET || action > PDTIMER_RESUME) return E_INVALIDARG;
    return Update([&] {
      if (action == PDTIMER_PAUSE) state_.paused = true;
      if (action == PDTIMER_RESUME) state_.paused = false;
    });
  }

  HRESULT GetWindow(HWND* window) override {
    if (!window) return E_POINTER;
    *window = Window();
    return *window ? S_OK : E_FAIL;
  }
  HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

 private:
  HWND Window() {
    std::lock_guard<std::mutex> lock(state_.mutex);
    return state_.window;
  }

  template <typename Change>
  HRESULT Update(Change change) {
    HWND window;
    {
      std::lock_guard<std::mutex> lock(state_.mutex);
      change();
      window = state_.window;
    }
    if (window) PostMessageW(window, kProgressStateChanged, 0, 0);
    return S_OK;
  }

  // The dialog's thread: makes the window, shows it and runs its loop until stopped.
  void RunWindow(HWND owner, DWORD flags) {
    HWND window = CreateProgressWindow(&state_, owner, flags);
    {
      std::lock_guard<std::mutex> lock(state_.mutex);
      state_.window = window;
    }
    {
      std::lock_guard<std::mutex> lock(startedMutex_);
      started_ = true;
    }
    startedSignal_.notify_all();
    if (!window) return;
    SendMessageW(window, kProgressStateChanged, 0, 0);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    user::ModalLoop loop;
    loop.kind = host::ModalLoopKind::Dialog;
    loop.window = window;
    loop.Ended = [this] { return stop_.load(); };
    loop.Preprocess = [window](MSG& msg) { return IsDialogMessageW(window, &msg) != FALSE; };
    user::RunModalLoop(loop);
    {
      std::lock_guard<std::mutex> lock(state_.mutex);
      state_.window = nullptr;
    }
    DestroyWindow(window);
  }

  std::atomic<ULONG> references_{1};
  ProgressState state_;
  std::mutex startMutex_;        // Start and Stop one at a time
  std::mutex startedMutex_;
  std::condition_variable startedSignal_;
  bool started_ = false;         // under startedMutex_
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

HRESULT MakeProgressDialog(REFIID riid, void** object) {
  ProgressDialog* dialog = new ProgressDialog;
  HRESULT result = dialog->QueryInterface(riid, object);
  static_cast<IProgressDialog*>(dialog)->Release();
  return result;
}

struct Registration {
  Registration() { ole::RegisterBuiltInClass(CLSID_ProgressDialog, nullptr, MakeProgressDialog); }
} g_registration;

}  // namespace
}  // namespace talix::shell
