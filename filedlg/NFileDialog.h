// CNFileDialog: the phone-aware open and save dialog. This header holds its static
// services, which work without a dialog: folder classification and the transfers of one
// temp-mirror file to and from the phone.
#pragma once

#include "filedlg/FolderType.h"

class TALIX_LIB_API CNFileDialog {
 public:
  // The same as CFD_GetFolderType.
  static CFD_FOLDER_TYPE GetFolderType(const WCHAR* path);
  // The same as CFD_DownloadFile and CFD_UploadFile.
  static LONG DownloadFile(const WCHAR* path, HWND owner);
  static LONG UploadFile(const WCHAR* path, HWND owner);
};
