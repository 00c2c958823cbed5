// "LinkDesk.exe", the stand-in of the connection manager program: it only records that it
// was started, where, and with which arguments, so that a test can check how the library
// started it.
//
// The record is appended to the file named by TALIX_LINKDESK_RECORD (else "LinkDesk.log"
// in TMPDIR or /tmp) in one write, so that starts running at once do not mix their lines:
//   started
//   folder=<current folder>
//   arg=<argv[0]>
//   arg=<argv[1]> ...
//   end
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

std::string RecordPath() {
  if (const char* path = std::getenv("TALIX_LINKDESK_RECORD"); path && *path) return path;
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/LinkDesk.log";
}

std::string CurrentFolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? buffer : "";
}

}  // namespace

int main(int argc, char** argv) {
  std::string record = "started\nfolder=" + CurrentFolder() + "\n";
  for (int i = 0; i < argc; ++i) record += std::string("arg=") + argv[i] + "\n";
  record += "end\n";
  int fd = open(RecordPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return 2;
  bool written = write(fd, record.data(), record.size()) == ssize_t(record.size());
  close(fd);
  return written ? 0 : 3;
}
