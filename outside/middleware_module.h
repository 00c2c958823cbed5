// One middleware module as the library loads it: the file named by its registry value,
// a count of initialise calls, and every operation entry forwarded with the module's
// status (or BRM_E_NOT_LOADED / BRM_E_ENTRY_MISSING from here).
//
// Rules kept by this class:
// - One lock (mutex_) guards the state; a second (transitions_) makes loads and unloads
//   happen one at a time. Forwarded calls are made without either lock held; nested
//   initialise and terminate calls of a loaded module only take mutex_.
// - Every forwarded call is counted in flight while it runs. An unload first refuses new
//   calls, then waits until the calls in flight have returned: no module is freed under
//   a running call, and calls after the unload fail cleanly with BRM_E_NOT_LOADED.
// - Initialise counts every call (callers always pair it with terminate) but calls the
//   module only when it loads it; the last terminate stops and joins the watcher first,
//   then calls the terminate entry and unloads, and does both only for a loaded module.
// - An older watcher is always fully ended before a new one takes its place.
//
// Registry: HKEY_LOCAL_MACHINE\SOFTWARE\Brenmoor Layer\API\, value <Module> (REG_SZ, the
// file; default per module) and "Options" (REG_DWORD; bit 0 set: no watcher).
#pragma once

#include "outside/middleware_entries.h"
#include "outside/middleware_watcher.h"

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>

namespace talix::outside {

class MiddlewareModule {
 public:
  MiddlewareModule(const char* prefix, const WCHAR* valueName, const WCHAR* defaultFile);
  ~MiddlewareModule();

  LONG Initialize(DWORD version, DWORD reserved);
  LONG Terminate(DWORD reserved);

  // Calls the entry with the arguments, counted in flight.
  template <typename Fn, typename... Args>
  LONG Forward(BrmEntry entry, Args... args) {
    FARPROC address = nullptr;
    if (LONG status = BeginCall(entry, &address)) return status;
    LONG result = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(address))(args...);
    EndCall();
    return result;
  }

  // What the watcher does on the two named events.
  void UnloadFromWatcher();
  void ReloadFromWatcher();

 private:
  enum class State { kUnloaded, kLoaded, kClosing };

  LONG BeginCall(BrmEntry entry, FARPROC* address);
  void EndCall();
  std::u16string ModuleFile() const;
  bool WatcherWanted() const;
  // Under transitions_: load, resolve and initialise; unload (terminate entry first).
  LONG Load(DWORD version);
  void Unload();
  void StartWatcher();

  const char* prefix_;
  const WCHAR* valueName_;
  const WCHAR* defaultFile_;

  std::mutex transitions_;
  std::mutex mutex_;
  std::condition_variable idle_;
  // ---- under mutex_ ----
  State state_ = State::kUnloaded;
  int count_ = 0;
  int inFlight_ = 0;
  DWORD version_ = 0;
  HMODULE module_ = nullptr;
  FARPROC entries_[kBrmEntryCount] = {};
  BrmTerminateFn terminate_ = nullptr;
  // Separate from transitions_: the watcher's handlers take transitions_, so the watcher
  // is stopped and joined without holding it.
  std::mutex watcherMutex_;
  MiddlewareWatcher watcher_;
};

}  // namespace talix::outside
