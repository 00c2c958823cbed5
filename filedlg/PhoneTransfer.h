// Moving one temp-mirror file between the PC and the phone through the middleware's
// file-system module, with the shell's progress dialog: download before the application
// opens its local copy, upload after it saved it.
//
// Results (32-bit statuses, negative on failure): 0 on success, and for a path that is no phone path (nothing to do); otherwise
// a status of the table in TransferStatusOf. A failed preparation (resource modules
// missing) is a failure, 0x80004255, so an upload is never reported done when nothing
// was copied.
#pragma once

#include "frame/talix_export.h"

#include <windows.h>

#include <string>

TALIX_LIB_C_API LONG CFD_DownloadFile(const WCHAR* path, HWND owner);
TALIX_LIB_C_API LONG CFD_UploadFile(const WCHAR* path, HWND owner);

namespace talix::filedlg {

constexpr LONG kTransferFailed = static_cast<LONG>(0x80004255);
constexpr LONG kTransferCancelled = static_cast<LONG>(0x80004252);

// A mirror path taken apart: <mirror>\Phone1\C\Images\a.jpg gives device "Phone1", phone
// folder "\\C:\Images", file "a.jpg" and the PC folder <mirror>\Phone1\C\Images. Paths
// that leave the mirror, or are too short to name a device, give empty parts.
struct TransferParts {
  std::u16string device;
  std::u16string phoneFolder;
  std::u16string fileName;
  std::u16string pcFolder;
};
TALIX_LIB_API TransferParts DecomposeMirrorPath(const std::u16string& path);

// The middleware's status as the transfer's result.
TALIX_LIB_API LONG TransferStatusOf(LONG middlewareStatus);

}  // namespace talix::filedlg
