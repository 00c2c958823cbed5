// The watcher thread of a loaded middleware module. It waits on its private stop event
// and on two named events shared by every process of the session:
//   "Global\4F2A7C61-D3B8-4e05-9A1C-6E08B5D3F279"  unload the module (terminate, free)
//   "Global\C61B9E04-5A7D-4f3e-B2C8-1D94E7A6083B"  load it again and initialise it
// opening or creating both (manual reset, not signalled) and resetting them when it
// starts. Each reaction resets its event; a failed wait or reset ends the thread.
//
// Stop() sets the stop event and waits until the thread has ended: the watcher's state is
// never reused or closed while its thread still runs.
#pragma once

#include <windows.h>

#include <functional>

namespace talix::outside {

inline constexpr const WCHAR* kMiddlewareUnloadEvent = u"Global\\4F2A7C61-D3B8-4e05-9A1C-6E08B5D3F279";
inline constexpr const WCHAR* kMiddlewareReloadEvent = u"Global\\C61B9E04-5A7D-4f3e-B2C8-1D94E7A6083B";

class MiddlewareWatcher {
 public:
  MiddlewareWatcher() = default;
  ~MiddlewareWatcher() { Stop(); }
  MiddlewareWatcher(const MiddlewareWatcher&) = delete;
  MiddlewareWatcher& operator=(const MiddlewareWatcher&) = delete;

  // Starts the thread; false when a thread or an event could not be made.
  bool Start(std::function<void()> onUnload, std::function<void()> onReload);
  // Ends the thread and waits for it; nothing when none runs.
  void Stop();
  bool Running() const { return thread_ != nullptr; }

 private:
  static DWORD WINAPI ThreadMain(LPVOID self);
  void Run();

  std::function<void()> onUnload_, onReload_;
  HANDLE stop_ = nullptr;
  HANDLE unload_ = nullptr;
  HANDLE reload_ = nullptr;
  HANDLE thread_ = nullptr;
};

}  // namespace talix::outside
