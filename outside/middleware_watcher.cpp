#include "outside/middleware_watcher.h"

namespace talix::outside {
namespace {

// Opens the named event, or creates it manual-reset and not signalled.
HANDLE OpenOrCreate(const WCHAR* name) {
  HANDLE event = OpenEventW(EVENT_ALL_ACCESS, FALSE, name);
  return event ? event : CreateEventW(nullptr, TRUE, FALSE, name);
}

void CloseIfOpen(HANDLE& handle) {
  if (handle) CloseHandle(handle);
  handle = nullptr;
}

}  // namespace

bool MiddlewareWatcher::Start(std::function<void()> onUnload, std::function<void()> onReload) {
  Stop();
  onUnload_ = std::move(onUnload);
  onReload_ = std::move(onReload);
  stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  unload_ = OpenOrCreate(kMiddlewareUnloadEvent);
  reload_ = OpenOrCreate(kMiddlewareReloadEvent);
  if (stop_ && unload_ && reload_ && ResetEvent(unload_) && ResetEvent(reload_))
    thread_ = CreateThread(nullptr, 0, &ThreadMain, this, 0, nullptr);
  if (!thread_) Stop();
  return thread_ != nullptr;
}

void MiddlewareWatcher::Stop() {
  if (thread_) {
    SetEvent(stop_);
    WaitForSingleObject(thread_, INFINITE);  // it only blocks in its wait: ends promptly
    CloseIfOpen(thread_);
  }
  CloseIfOpen(stop_);
  CloseIfOpen(unload_);
  CloseIfOpen(reload_);
}

DWORD WINAPI MiddlewareWatcher::ThreadMain(LPVOID self) {
  static_cast<MiddlewareWatcher*>(self)->Run();
  return 0;
}

void MiddlewareWatcher::Run() {
  const HANDLE events[] = {stop_, unload_, reload_};
  for (;;) {
    DWORD woke = WaitForMultipleObjects(3, events, FALSE, INFINITE);
    if (woke == WAIT_OBJECT_0 + 1) {
      if (!ResetEvent(unload_)) return;
      onUnload_();
    } else if (woke == WAIT_OBJECT_0 + 2) {
      if (!ResetEvent(reload_)) return;
      onReload_();
    } else {
      return;  // stop, or a failed wait
    }
  }
}

}  // namespace talix::outside
