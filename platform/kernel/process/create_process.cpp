// CreateProcessW through posix_spawn, and the process functions on its handles.
#include "platform/kernel/path.h"
#include "platform/kernel/process/command_line.h"
#include "platform/kernel/process/process_object.h"
#include "platform/kernel/module/module_search.h"
#include "platform/kernel/utf.h"

#include <win/errors.h>
#include <win/process.h>

#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace talix {
namespace {

bool IsRunnableFile(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string SearchPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (!folder.empty() && IsRunnableFile(folder + "/" + name)) return folder + "/" + name;
  }
  return {};
}

// The program named by the command line's first argument, by the search order of
// CreateProcessW; a name without an extension is tried with ".exe", then as given.
std::string FindProgram(const std::u16string& name) {
  bool hasFolder = name.find_first_of(u"\\/:") != std::u16string::npos;
  std::u16string withExe = name;
  std::string hostName = WinPathToHost(name);
  if (FileNameOf(hostName).find('.') == std::string_view::npos) withExe += u".exe";
  for (const std::u16string& candidate : {withExe, name}) {
    std::string found = hasFolder ? ResolveHostPath(candidate) : FindModuleFile(candidate, false);
    if (IsRunnableFile(found)) return found;
    if (!hasFolder && !(found = SearchPath(WinPathToHost(candidate))).empty()) return found;
  }
  return {};
}

// "name=value" strings of an environment block, which ends with an empty string.
std::vector<std::string> EnvironmentStrings(const void* block, bool unicode) {
  std::vector<std::string> out;
  if (unicode) {
    for (auto* p = static_cast<const char16_t*>(block); *p;) {
      std::u16string_view entry(p);
      out.push_back(ToUtf8(entry));
      p += entry.size() + 1;
    }
  } else {
    for (auto* p = static_cast<const char*>(block); *p;) {
      out.emplace_back(p);
      p += out.back().size() + 1;
    }
  }
  return out;
}

std::vector<char*> PointersTo(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

DWORD ErrorOfSpawn(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    case ENOMEM: case EAGAIN: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_ACCESS_DENIED;
  }
}

struct SpawnRequest {
  std::string program;
  std::vector<std::string> args;
  std::vector<std::string> environment;
  bool ownEnvironment = false;
  std::string folder;
};

// Starts the program; the host error number on failure.
int Spawn(SpawnRequest& request, pid_t* pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!request.folder.empty())
    posix_spawn_file_actions_addchdir_np(&actions, request.folder.c_str());
  std::vector<char*> argv = PointersTo(request.args);
  std::vector<char*> envp = PointersTo(request.environment);
  int rc = posix_spawn(pid, request.program.c_str(), &actions, nullptr, argv.data(),
                       request.ownEnvironment ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc;
}

// Fills the request from the arguments; 0 or the Windows error.
DWORD PrepareSpawn(LPCWSTR application, LPCWSTR commandLine, DWORD flags, LPVOID environment,
                   LPCWSTR folder, SpawnRequest* request) {
  std::vector<std::u16string> args = SplitCommandLine(commandLine ? commandLine : u"");
  if (application && *application) {
    request->program = ResolveHostPath(application);
    if (!IsRunnableFile(request->program)) return ERROR_FILE_NOT_FOUND;
    if (args.empty()) args.push_back(application);
  } else {
    if (args.empty()) return ERROR_INVALID_PARAMETER;
    request->program = FindProgram(args[0]);
    if (request->program.empty()) return ERROR_FILE_NOT_FOUND;
  }
  for (const std::u16string& arg : args) request->args.push_back(ToUtf8(arg));
  if (environment) {
    request->environment =
        EnvironmentStrings(environment, (flags & CREATE_UNICODE_ENVIRONMENT) != 0);
    request->ownEnvironment = true;
  }
  if (folder && *folder) {
    request->folder = ResolveHostPath(folder);
    struct stat st;
    if (stat(request->folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_DIRECTORY;
  }
  return 0;
}

std::shared_ptr<ChildProcess> ChildOf(HANDLE process) {
  auto object = GetKernelObject<ProcessObject>(process);
  if (!object || dynamic_cast<ProcessThreadObject*>(object.get())) return nullptr;
  return object->Child();
}

}  // namespace
}  // namespace talix

using namespace talix;

BOOL CreateProcessW(LPCWSTR lpApplicationName, LPWSTR lpCommandLine, LPSECURITY_ATTRIBUTES,
                    LPSECURITY_ATTRIBUTES, BOOL, DWORD dwCreationFlags, LPVOID lpEnvironment,
                    LPCWSTR lpCurrentDirectory, LPSTARTUPINFOW lpStartupInfo,
                    LPPROCESS_INFORMATION lpProcessInformation) {
  if (!lpStartupInfo || !lpProcessInformation) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (dwCreationFlags & CREATE_SUSPENDED) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  SpawnRequest request;
  if (DWORD error = PrepareSpawn(lpApplicationName, lpCommandLine, dwCreationFlags,
                                 lpEnvironment, lpCurrentDirectory, &request)) {
    SetLastError(error);
    return FALSE;
  }
  auto child = std::make_shared<ChildProcess>();
  if (int rc = Spawn(request, &child->pid)) {
    SetLastError(ErrorOfSpawn(rc));
    return FALSE;
  }
  child->id = static_cast<DWORD>(child->pid);
  child->threadId = NewThreadId();
  auto process = std::make_shared<ProcessObject>(child);
  auto thread = std::make_shared<ProcessThreadObject>(child);
  HANDLE hProcess = AddKernelObject(process);
  HANDLE hThread = hProcess ? AddKernelObject(thread) : nullptr;
  if (!hThread || !StartReaper(child, process, thread)) {
    // Without handles the start cannot be reported; the child is told to end at once.
    kill(child->pid, SIGKILL);
    if (hThread) CloseHandle(hThread);
    if (hProcess) CloseHandle(hProcess);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  *lpProcessInformation = PROCESS_INFORMATION{hProcess, hThread, child->id, child->threadId};
  return TRUE;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  auto child = ChildOf(hProcess);
  if (!child || !lpExitCode) {
    SetLastError(child ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(WaitLock());
  *lpExitCode = child->exitCode;
  return TRUE;
}

DWORD GetProcessId(HANDLE Process) {
  if (Process == GetCurrentProcess()) return GetCurrentProcessId();
  auto child = ChildOf(Process);
  if (!child) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return child->id;
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
  auto child = ChildOf(hProcess);
  if (!child) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  {
    std::lock_guard<std::mutex> lock(WaitLock());
    if (child->finished) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    child->terminateCode = uExitCode;
    child->terminated = true;
  }
  // The reaper still waits for the pid, so it cannot have been reused yet.
  kill(child->pid, SIGKILL);
  return TRUE;
}
