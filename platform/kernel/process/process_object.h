// Child processes: the kernel objects behind CreateProcessW's two handles.
//
// One ChildProcess record per spawned program holds its host process id and, once it
// has ended, its exit code. A reaper thread per child waits for it (waitpid) and then
// signals the record, which wakes every wait on either handle. The process handle and the
// thread handle are two objects sharing that record, so closing one leaves the other
// usable, as on Windows.
#pragma once

#include "platform/kernel/sync/waitable.h"

#include <win/sync.h>

#include <sys/types.h>

#include <memory>

namespace talix {

struct ChildProcess {
  pid_t pid = 0;
  DWORD id = 0;        // the process id reported to callers (the host pid)
  DWORD threadId = 0;  // a thread id of this process's numbering, for dwThreadId
  // Guarded by the wait lock.
  bool finished = false;
  DWORD exitCode = STILL_ACTIVE;
  bool terminated = false;  // TerminateProcess: its code replaces the signal's
  DWORD terminateCode = 0;
};

class ProcessObject : public Waitable {
 public:
  explicit ProcessObject(std::shared_ptr<ChildProcess> child) : child_(std::move(child)) {}
  bool IsSignalledFor(const ThreadState&) override { return child_->finished; }
  bool Consume(ThreadState&, bool*) override { return true; }
  const std::shared_ptr<ChildProcess>& Child() const { return child_; }
  // Called by the reaper with the wait lock held.
  void WakeLocked() { WakeWaitersLocked(); }

 private:
  std::shared_ptr<ChildProcess> child_;
};

// The object behind PROCESS_INFORMATION.hThread: the same record, its own handle.
class ProcessThreadObject : public ProcessObject {
 public:
  using ProcessObject::ProcessObject;
};

// Starts the reaper of `child`: when the host process ends it records the exit code and
// wakes the waiters of both objects. The objects stay alive until the reaper is done.
bool StartReaper(std::shared_ptr<ChildProcess> child, std::shared_ptr<ProcessObject> process,
                 std::shared_ptr<ProcessObject> thread);

}  // namespace talix
