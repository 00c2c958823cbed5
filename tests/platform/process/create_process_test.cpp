// CreateProcessW through posix_spawn: handles that are waited on, exit codes, the
// program search, the current folder and environment given to the child.
#include "tests/support/temp_folder.h"

#include <talix/host_handles.h>
#include <win/process.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr DWORD kWaitMs = 20000;

struct Started {
  BOOL ok = FALSE;
  DWORD error = 0;
  PROCESS_INFORMATION info{};
};

Started Start(const char16_t* application, std::u16string commandLine, DWORD flags = 0,
              void* environment = nullptr, const char16_t* folder = nullptr) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  Started s;
  s.ok = CreateProcessW(application, commandLine.empty() ? nullptr : commandLine.data(),
                        nullptr, nullptr, FALSE, flags, environment, folder, &startup, &s.info);
  s.error = s.ok ? 0 : GetLastError();
  return s;
}

void Close(const PROCESS_INFORMATION& info) {
  EXPECT_TRUE(CloseHandle(info.hThread));
  EXPECT_TRUE(CloseHandle(info.hProcess));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CreateProcess, BothHandlesSignalWhenTheChildEndsWithItsExitCode) {
  size_t kernelObjects = talix::host::LiveHandles(talix::HandleKind::KernelObject);
  Started s = Start(u"/bin/sh", u"sh -c \"exit 7\"");
  ASSERT_TRUE(s.ok) << s.error;
  EXPECT_NE(s.info.dwProcessId, 0u);
  EXPECT_EQ(GetProcessId(s.info.hProcess), s.info.dwProcessId);
  ASSERT_EQ(WaitForSingleObject(s.info.hProcess, kWaitMs), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(s.info.hThread, 0), WAIT_OBJECT_0);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(s.info.hProcess, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_FALSE(GetExitCodeProcess(s.info.hThread, &code)) << "a thread handle is no process";
  Close(s.info);
  EXPECT_EQ(talix::host::LiveHandles(talix::HandleKind::KernelObject), kernelObjects);
}

TEST(CreateProcess, ARunningChildIsStillActiveUntilTerminated) {
  Started s = Start(u"/bin/sleep", u"sleep 30");
  ASSERT_TRUE(s.ok) << s.error;
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(s.info.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(s.info.hProcess, 0), WAIT_TIMEOUT);
  HANDLE both[] = {s.info.hProcess, s.info.hThread};
  ASSERT_TRUE(TerminateProcess(s.info.hProcess, 42));
  ASSERT_EQ(WaitForMultipleObjects(2, both, TRUE, kWaitMs), WAIT_OBJECT_0);
  ASSERT_TRUE(GetExitCodeProcess(s.info.hProcess, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_FALSE(TerminateProcess(s.info.hProcess, 1)) << "the child has already ended";
  Close(s.info);
}

TEST(CreateProcess, RefusesWhatItCannotStart) {
  struct Case {
    const char16_t* application;
    const char16_t* commandLine;
    DWORD flags;
    DWORD error;
  };
  const Case cases[] = {
      {u"/no/such/program", u"", 0, ERROR_FILE_NOT_FOUND},
      {nullptr, u"no-such-program-anywhere /x", 0, ERROR_FILE_NOT_FOUND},
      {nullptr, u"", 0, ERROR_INVALID_PARAMETER},
      {u"/bin/sh", u"sh -c true", CREATE_SUSPENDED, ERROR_NOT_SUPPORTED},
      {u"/etc/passwd", u"", 0, ERROR_ACCESS_DENIED},  // a file that is no program
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Started s = Start(c.application, c.commandLine, c.flags);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.error, c.error);
  }
  Started noFolder = Start(u"/bin/sh", u"sh -c true", 0, nullptr, u"Z:\\no\\such\\folder");
  EXPECT_FALSE(noFolder.ok);
  EXPECT_EQ(noFolder.error, DWORD(ERROR_DIRECTORY));
}

TEST(CreateProcess, FindsTheProgramOnThePathAndGivesFolderAndEnvironment) {
  std::string out = talix::testing::TempFolder() + "/talix_create_process_out.txt";
  std::remove(out.c_str());
  // "sh" has no extension and no folder: not found as "sh.exe", then found on PATH.
  std::u16string line = u"sh -c \"pwd > '" + std::u16string(out.begin(), out.end()) +
                        u"'; printf '%s' \\\"$GREETING\\\" >> '" +
                        std::u16string(out.begin(), out.end()) + u"'\"";
  const char16_t environment[] = u"GREETING=hello there\0PATH=/usr/bin:/bin\0";
  Started s = Start(nullptr, line, CREATE_UNICODE_ENVIRONMENT, (void*)environment, u"Z:\\tmp");
  ASSERT_TRUE(s.ok) << s.error;
  ASSERT_EQ(WaitForSingleObject(s.info.hProcess, kWaitMs), WAIT_OBJECT_0);
  DWORD code = 99;
  GetExitCodeProcess(s.info.hProcess, &code);
  EXPECT_EQ(code, 0u);
  Close(s.info);
  EXPECT_EQ(ReadFile(out), "/tmp\nhello there");
  std::remove(out.c_str());
}

}  // namespace
