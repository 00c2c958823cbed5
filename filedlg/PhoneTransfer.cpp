#include "filedlg/PhoneTransfer.h"

#include "filedlg/FSNotify.h"
#include "filedlg/FileDialogState.h"
#include "filedlg/FolderType.h"
#include "filedlg/NFileDialog.h"
#include "filedlg/PhonePaths.h"
#include "frame/KVNLReader.h"

namespace talix::filedlg {
namespace {

constexpr DWORD kFileHubMedia = 1;

// Lets the device module know the variant's phone makers before the file module opens a
// device, as the middleware expects.
void AnnouncePhoneMakers(CKVNL2InfoReader& variant) {
  DevHub_Initialize(BRM_DEVHUB_VERSION, 0);
  DevHubHandle hub = nullptr;
  if (DevHub_Open(&hub) == 0) {
    for (const WCHAR* maker = variant.GetFirstPhoneManufacturer(); maker; maker = variant.GetNextPhoneManufacturer())
      DevHub_SetListOption(hub, BRM_LIST_OPTION_MANUFACTURER, maker);
    DevHub_Close(hub);
  }
  DevHub_Terminate(0);
}

LONG Copy(const TransferParts& parts, HWND owner, bool download) {
  FileHubHandle handle = nullptr;
  DWORD unused = 0;
  LONG status = FileHub_Open(parts.device.c_str(), kFileHubMedia, &handle, &unused);
  if (status != 0) return status;
  {
    CFSNotify sink(handle, owner);
    sink.ShowTransfer(parts.fileName.c_str(), download);
    status = download ? FileHub_CopyFile(handle, BRM_COPY_DOWNLOAD, parts.fileName.c_str(),
                                         parts.phoneFolder.c_str(), parts.pcFolder.c_str())
                      : FileHub_CopyFile(handle, BRM_COPY_UPLOAD, parts.fileName.c_str(),
                                         parts.pcFolder.c_str(), parts.phoneFolder.c_str());
    sink.Detach();  // unregistered before the handle closes
  }
  FileHub_Close(handle);
  return status;
}

LONG Transfer(const WCHAR* path, HWND owner, bool download) {
  if (!PrepareFileDialog()) return kTransferFailed;
  if (!path || CFD_GetFolderType(path) != CFD_FOLDER_PHONE) return 0;
  TransferParts parts = DecomposeMirrorPath(path);
  CKVNL2InfoReader variant;
  variant.ReadKVNL(nullptr);
  FileHub_Initialize(BRM_FILEHUB_VERSION, 0);
  AnnouncePhoneMakers(variant);
  LONG status = Copy(parts, owner, download);
  FileHub_Terminate(0);
  return TransferStatusOf(status);
}

}  // namespace

TransferParts DecomposeMirrorPath(const std::u16string& path) {
  TransferParts parts;
  std::optional<std::u16string> mirror = MirrorLongPath(path);
  std::u16string browser = MirrorToBrowser(path);
  size_t skip = kPhoneBrowserRoot.size() + 1;  // the root and its backslash
  if (!mirror || browser.size() <= skip) return parts;
  std::u16string rest = browser.substr(skip);
  size_t deviceEnd = rest.find(u'\\');
  parts.device = rest.substr(0, deviceEnd);
  if (deviceEnd == std::u16string::npos) return parts;
  std::u16string phonePath = u"\\" + rest.substr(deviceEnd);
  size_t nameStart = phonePath.find_last_of(u'\\');
  parts.fileName = phonePath.substr(nameStart + 1);
  parts.phoneFolder = phonePath.substr(0, nameStart);
  // The canonical mirror path, so the PC folder cannot leave the mirror.
  parts.pcFolder = mirror->substr(0, mirror->find_last_of(u'\\'));
  return parts;
}

LONG TransferStatusOf(LONG middlewareStatus) {
  struct Row {
    LONG middleware;
    DWORD result;
  };
  static const Row kRows[] = {
      {0, 0},
      {BRM_E_CANCELLED, 0x80004252},
      {BRM_E_DEVICE_NOT_FOUND, 0x80004250},
      {BRM_E_MEDIA_UNAVAILABLE, 0x80004360},
      {BRM_E_PATH_NOT_FOUND, 0x80006002},
      {BRM_E_FILE_NOT_FOUND, 0x80006002},
      {BRM_E_DISK_FULL, 0x8000600F},
      {BRM_E_ACCESS_DENIED, 0x80006003},
      {BRM_E_WRITE_FAILED, 0x80004361},
      {BRM_E_READ_FAILED, 0x80006005},
      {BRM_E_NAME_TOO_LONG, 0x8000434D},
  };
  for (const Row& row : kRows)
    if (row.middleware == middlewareStatus) return static_cast<LONG>(row.result);
  return kTransferFailed;
}

}  // namespace talix::filedlg

LONG CFD_DownloadFile(const WCHAR* path, HWND owner) { return talix::filedlg::Transfer(path, owner, true); }
LONG CFD_UploadFile(const WCHAR* path, HWND owner) { return talix::filedlg::Transfer(path, owner, false); }

LONG CNFileDialog::DownloadFile(const WCHAR* path, HWND owner) { return CFD_DownloadFile(path, owner); }
LONG CNFileDialog::UploadFile(const WCHAR* path, HWND owner) { return CFD_UploadFile(path, owner); }
