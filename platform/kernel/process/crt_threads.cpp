// The C runtime's _beginthreadex and _endthreadex, over CreateThread and ExitThread.
#include <win/errors.h>
#include <win/process.h>

#include <cerrno>
#include <new>

namespace {

struct CrtStart {
  _beginthreadex_proc_type routine;
  void* argument;
};

DWORD WINAPI RunCrtThread(LPVOID parameter) {
  CrtStart start = *static_cast<CrtStart*>(parameter);
  delete static_cast<CrtStart*>(parameter);
  return start.routine(start.argument);
}

}  // namespace

uintptr_t _beginthreadex(void*, unsigned stackSize, _beginthreadex_proc_type startAddress,
                         void* argList, unsigned initFlag, unsigned* threadAddress) {
  if (!startAddress) {
    errno = EINVAL;
    return 0;
  }
  auto* start = new (std::nothrow) CrtStart{startAddress, argList};
  if (!start) {
    errno = ENOMEM;
    return 0;
  }
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, stackSize, RunCrtThread, start,
                               initFlag & CREATE_SUSPENDED, &id);
  if (!thread) {
    delete start;
    errno = GetLastError() == ERROR_INVALID_PARAMETER ? EINVAL : EAGAIN;
    return 0;
  }
  if (threadAddress) *threadAddress = id;
  return reinterpret_cast<uintptr_t>(thread);
}

void _endthreadex(unsigned returnCode) { ExitThread(returnCode); }
