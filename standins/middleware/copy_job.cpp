#include "copy_job.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

namespace brm {
namespace {

LONG StatusOfOpenError(int error) {
  switch (error) {
    case ENOENT: case ENOTDIR: return BRM_E_PATH_NOT_FOUND;
    case EACCES: case EPERM: case EROFS: return BRM_E_ACCESS_DENIED;
    case ENAMETOOLONG: return BRM_E_NAME_TOO_LONG;
    case ENOSPC: return BRM_E_DISK_FULL;
    default: return BRM_E_WRITE_FAILED;
  }
}

std::string TemporaryName(const CopyRequest& request) {
  static std::atomic<unsigned> counter{0};
  return request.targetFolder + "." + request.name + ".partial-" + std::to_string(getpid()) + "-" +
         std::to_string(++counter);
}

class Copy {
 public:
  explicit Copy(const CopyRequest& request) : request_(request) {}
  ~Copy() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    if (!temporary_.empty()) unlink(temporary_.c_str());
  }

  LONG Run() {
    if (LONG status = OpenSource()) return status;
    if (LONG status = CreateTemporary()) return status;
    if (LONG status = CopyData()) return status;
    return Finish();
  }

 private:
  // Counts a step where a failure can be injected.
  LONG Step() { return ++steps_ == request_.control.failAtStep ? request_.control.failStatus : 0; }

  LONG OpenSource() {
    if (LONG injected = Step()) return injected;
    in_ = open(request_.source.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info{};
    if (in_ < 0 || fstat(in_, &info) != 0 || !S_ISREG(info.st_mode))
      return in_ < 0 && errno != ENOENT ? StatusOfOpenError(errno) : BRM_E_FILE_NOT_FOUND;
    size_ = static_cast<ULONGLONG>(info.st_size);
    return 0;
  }

  LONG CreateTemporary() {
    if (LONG injected = Step()) return injected;
    std::string name = TemporaryName(request_);
    out_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out_ < 0) return StatusOfOpenError(errno);
    temporary_ = name;
    return 0;
  }

  LONG CopyData() {
    std::vector<char> buffer(request_.control.chunkBytes ? request_.control.chunkBytes : 1);
    ULONGLONG done = 0;
    do {
      ssize_t got = read(in_, buffer.data(), buffer.size());
      if (got < 0) return BRM_E_READ_FAILED;
      if (LONG status = WriteAll(buffer.data(), static_cast<size_t>(got))) return status;
      done += static_cast<ULONGLONG>(got);
      if (LONG status = Report(done)) return status;
    } while (done < size_);
    return 0;
  }

  LONG WriteAll(const char* data, size_t length) {
    if (LONG injected = Step()) return injected;
    while (length) {
      ssize_t put = write(out_, data, length);
      if (put < 0) return errno == ENOSPC ? BRM_E_DISK_FULL : BRM_E_WRITE_FAILED;
      data += put;
      length -= static_cast<size_t>(put);
    }
    return 0;
  }

  LONG Report(ULONGLONG done) {
    DWORD percent = size_ ? static_cast<DWORD>(done * 100 / size_) : 100;
    bool cancelled = false;
    for (IFileHubNotify* sink : request_.sinks)
      cancelled |= sink->OnProgress(BRM_PROGRESS_COPYING, percent, done, size_) == BRM_E_CANCELLED;
    ++reports_;
    if (reports_ == request_.control.cancelAfterReports) cancelled = true;
    return cancelled ? BRM_E_CANCELLED : 0;
  }

  LONG Finish() {
    if (LONG injected = Step()) return injected;
    if (fsync(out_) != 0) return BRM_E_WRITE_FAILED;
    int out = out_;
    out_ = -1;
    if (close(out) != 0) return BRM_E_WRITE_FAILED;
    if (LONG injected = Step()) return injected;
    std::string target = request_.targetFolder + request_.name;
    if (rename(temporary_.c_str(), target.c_str()) != 0) return StatusOfOpenError(errno);
    temporary_.clear();
    return 0;
  }

  const CopyRequest& request_;
  int in_ = -1;
  int out_ = -1;
  std::string temporary_;
  ULONGLONG size_ = 0;
  int steps_ = 0;
  int reports_ = 0;
};

}  // namespace

LONG RunCopy(const CopyRequest& request) { return Copy(request).Run(); }

}  // namespace brm
