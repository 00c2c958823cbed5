// FileHub, the file-system module: a handle per phone and copies between a phone folder
// ("\\C:\Images", below the phone's files/ folder) and a PC folder.
#include "copy_job.h"
#include "hub_state.h"
#include "standin_text.h"

#include <sys/stat.h>

#include <algorithm>

using namespace brm;

namespace {

FileHubSession* SessionOf(Hub& hub, FileHubHandle handle) {
  auto it = hub.fileHubs.find(ValueOf(handle));
  return it == hub.fileHubs.end() ? nullptr : &it->second;
}

bool IsFolder(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Fills the request from the call's folders; the phone's folder is known by then.
LONG PlanCopy(const std::string& phoneFolder, DWORD options, std::u16string_view name,
              std::u16string_view source, std::u16string_view target, CopyRequest* request) {
  if (!IsPlainFileName(name)) return BRM_E_FILE_NOT_FOUND;
  bool download = options == BRM_COPY_DOWNLOAD;
  std::u16string_view phoneSide = download ? source : target;
  std::u16string_view pcSide = download ? target : source;
  std::string phoneRelative;
  if (!PhoneFolderComponents(phoneSide, &phoneRelative)) return BRM_E_PATH_NOT_FOUND;
  std::string phonePath = phoneFolder + "/files/" + phoneRelative + "/";
  std::string pcPath = HostFolderOf(pcSide);
  if (pcPath.empty()) return BRM_E_PATH_NOT_FOUND;
  request->name = ToUtf8(name);
  request->source = (download ? phonePath : pcPath) + request->name;
  request->targetFolder = download ? pcPath : phonePath;
  return IsFolder(request->targetFolder) ? 0 : BRM_E_PATH_NOT_FOUND;
}

}  // namespace

LONG FileHub_Initialize(DWORD, DWORD) { return InitializeModule(kFileHubModule, __func__); }
LONG FileHub_Terminate(DWORD) { return TerminateModule(kFileHubModule, __func__); }

LONG FileHub_Open(LPCWSTR device, DWORD, FileHubHandle* handle, DWORD* unused) {
  if (LONG status = Enter(kFileHubModule, __func__)) return status;
  if (!device || !handle) return BRM_E_INVALID_ARG;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  const PhoneDescription* phone = hub.AttachedPhone(device);
  if (!phone) return BRM_E_DEVICE_NOT_FOUND;
  uint64_t value = hub.NewHandle(HandleKind::kFileHub);
  hub.fileHubs[value].serial = phone->serial;
  *handle = HandleOf<FileHubHandle>(value);
  if (unused) *unused = 0;
  return 0;
}

LONG FileHub_Close(FileHubHandle handle) {
  return CloseSession(kFileHubModule, __func__, &Hub::fileHubs, ValueOf(handle));
}

LONG FileHub_SetNotifySink(FileHubHandle handle, DWORD mode, IFileHubNotify* sink) {
  if (LONG status = Enter(kFileHubModule, __func__)) return status;
  Hub& hub = Hub::Instance();
  std::lock_guard<std::mutex> lock(hub.mutex);
  FileHubSession* session = SessionOf(hub, handle);
  if (!session) return BRM_E_INVALID_HANDLE;
  if (!sink) return BRM_E_INVALID_ARG;
  auto found = std::find(session->sinks.begin(), session->sinks.end(), sink);
  if (mode == BRM_NOTIFY_REGISTER) {
    if (found == session->sinks.end()) session->sinks.push_back(sink);
    return 0;
  }
  if (mode != BRM_NOTIFY_UNREGISTER || found == session->sinks.end()) return BRM_E_INVALID_ARG;
  session->sinks.erase(found);
  return 0;
}

LONG FileHub_CopyFile(FileHubHandle handle, DWORD options, LPCWSTR name, LPCWSTR source,
                      LPCWSTR target) {
  if (LONG status = Enter(kFileHubModule, __func__)) return status;
  if (options != BRM_COPY_DOWNLOAD && options != BRM_COPY_UPLOAD) return BRM_E_INVALID_ARG;
  if (!name || !source || !target) return BRM_E_INVALID_ARG;
  CopyRequest request;
  std::string phoneFolder;
  {
    Hub& hub = Hub::Instance();
    std::lock_guard<std::mutex> lock(hub.mutex);
    FileHubSession* session = SessionOf(hub, handle);
    if (!session) return BRM_E_INVALID_HANDLE;
    const PhoneDescription* phone = hub.AttachedPhone(session->serial);
    if (!phone) return BRM_E_DEVICE_NOT_FOUND;
    phoneFolder = phone->folder;
    request.sinks = session->sinks;
    request.control = hub.copy;
    hub.copy.cancelAfterReports = -1;  // the copy controls hold for one copy
    hub.copy.failAtStep = -1;
  }
  if (LONG status = PlanCopy(phoneFolder, options, name, source, target, &request)) return status;
  return RunCopy(request);
}
