#include "platform/kernel/process/process_object.h"

#include <sys/wait.h>

#include <cerrno>
#include <thread>

namespace talix {
namespace {

// Windows reports a process killed by an exception with an NTSTATUS-like error code;
// a signal is reported the same way, with the signal number in the low bits.
DWORD ExitCodeOf(int status) {
  if (WIFEXITED(status)) return static_cast<DWORD>(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return 0xC0000000u | static_cast<DWORD>(WTERMSIG(status));
  return 0xC0000000u;
}

}  // namespace

bool StartReaper(std::shared_ptr<ChildProcess> child, std::shared_ptr<ProcessObject> process,
                 std::shared_ptr<ProcessObject> thread) {
  try {
    std::thread([child, process, thread] {
      int status = 0;
      pid_t done;
      do {
        done = waitpid(child->pid, &status, 0);
      } while (done < 0 && errno == EINTR);
      std::lock_guard<std::mutex> lock(WaitLock());
      child->exitCode = child->terminated   ? child->terminateCode
                        : done == child->pid ? ExitCodeOf(status)
                                             : 0xC0000000u;
      child->finished = true;
      process->WakeLocked();
      thread->WakeLocked();
    }).detach();
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

}  // namespace talix
