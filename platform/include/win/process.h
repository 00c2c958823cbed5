// Starting programs (CreateProcessW) and the C runtime's thread functions.
//
// Limits of this implementation:
// - The program is started with posix_spawn: any executable file of the host, whatever its
//   name ("LinkDesk.exe" is an ELF program named so). The command line is split into the
//   program's arguments by the rules of CommandLineToArgvW; the first one stands for the
//   program itself and is passed as argv[0].
// - CREATE_SUSPENDED, handle inheritance and the STARTUPINFOW window and standard-handle
//   fields are not supported: CREATE_SUSPENDED fails with ERROR_NOT_SUPPORTED, the others
//   are ignored (the child inherits the host's standard streams).
// - The thread handle stands for the whole child: it is signalled when the process ends;
//   GetExitCodeThread does not know it.
// - A child ended by a signal reports exit code 0xC0000000 | signal number.
#pragma once

#include <win/base.h>
#include <win/sync.h>

#define DEBUG_PROCESS 0x00000001u
#define DETACHED_PROCESS 0x00000008u
#define CREATE_NEW_CONSOLE 0x00000010u
#define NORMAL_PRIORITY_CLASS 0x00000020u
#define CREATE_NEW_PROCESS_GROUP 0x00000200u
#define CREATE_UNICODE_ENVIRONMENT 0x00000400u
#define CREATE_NO_WINDOW 0x08000000u

#define STARTF_USESHOWWINDOW 0x00000001u
#define STARTF_USESTDHANDLES 0x00000100u

typedef struct _STARTUPINFOW {
  DWORD cb;
  LPWSTR lpReserved;
  LPWSTR lpDesktop;
  LPWSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
} STARTUPINFOW, *LPSTARTUPINFOW;

typedef struct _PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
} PROCESS_INFORMATION, *PPROCESS_INFORMATION, *LPPROCESS_INFORMATION;

// lpApplicationName, when given, is the program's path (Windows or host form; a bare name
// is looked for in the current folder). Without it the first argument of lpCommandLine
// names the program, with ".exe" added when it has no extension, looked for in the host
// program's folder, the current folder, the System32 and Windows folders, then PATH.
// lpEnvironment is a block of "name=value" strings (UTF-16 with CREATE_UNICODE_ENVIRONMENT,
// else 8-bit), null for the caller's environment. Fails with ERROR_FILE_NOT_FOUND when
// there is no such program and ERROR_ACCESS_DENIED when it cannot be run.
WINBASEAPI BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine,
                               LPSECURITY_ATTRIBUTES lpProcessAttributes,
                               LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles,
                               DWORD dwCreationFlags, LPVOID lpEnvironment,
                               LPCWSTR lpCurrentDirectory, LPSTARTUPINFOW lpStartupInfo,
                               LPPROCESS_INFORMATION lpProcessInformation);
inline BOOL CreateProcess(LPCWSTR app, LPWSTR commandLine, LPSECURITY_ATTRIBUTES pa,
                          LPSECURITY_ATTRIBUTES ta, BOOL inherit, DWORD flags, LPVOID env,
                          LPCWSTR dir, LPSTARTUPINFOW si, LPPROCESS_INFORMATION pi) {
  return CreateProcessW(app, commandLine, pa, ta, inherit, flags, env, dir, si, pi);
}
// STILL_ACTIVE while the process runs.
WINBASEAPI BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode);
WINBASEAPI DWORD GetProcessId(HANDLE Process);
WINBASEAPI BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode);

// The C runtime's threads, over CreateThread: the handle is a thread handle (wait on it,
// GetExitCodeThread, CloseHandle); 0 on failure with errno set.
typedef unsigned (*_beginthreadex_proc_type)(void*);
WINBASEAPI uintptr_t _beginthreadex(void* security, unsigned stackSize,
                                    _beginthreadex_proc_type startAddress, void* argList,
                                    unsigned initFlag, unsigned* threadAddress);
WINBASEAPI void _endthreadex(unsigned returnCode);
