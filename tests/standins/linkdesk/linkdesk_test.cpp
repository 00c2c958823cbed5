// The connection manager stand-in, started as the library starts it: the full path as the
// program name, a quoted command line, both handles closed.
#include "tests/support/temp_folder.h"

#include <win/process.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

fs::path BinFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

TEST(LinkDesk, RecordsItsStartFolderAndArguments) {
  // A folder with a blank in its name: the quoted command line must keep the path whole.
  fs::path folder = fs::path(talix::testing::TempFolder()) / ("talix linkdesk " +
                                                              std::to_string(getpid()));
  fs::create_directories(folder);
  fs::path program = folder / "LinkDesk.exe";
  fs::copy_file(BinFolder() / "LinkDesk.exe", program, fs::copy_options::overwrite_existing);
  fs::path record = folder / "record.txt";
  setenv("TALIX_LINKDESK_RECORD", record.c_str(), 1);

  std::u16string application = Wide(program.string());
  std::u16string line = u"\"" + application + u"\" /connect \"two words\"";
  std::u16string startIn = Wide(folder.string());
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, startIn.c_str(), &startup, &info))
      << GetLastError();
  ASSERT_EQ(WaitForSingleObject(info.hProcess, 20000), WAIT_OBJECT_0);
  DWORD code = 99;
  EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, 0u);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  unsetenv("TALIX_LINKDESK_RECORD");

  EXPECT_EQ(ReadFile(record), "started\nfolder=" + folder.string() + "\narg=" +
                                  program.string() + "\narg=/connect\narg=two words\nend\n");
  fs::remove_all(folder);
}

}  // namespace
