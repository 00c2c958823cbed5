// Folder classification of the open and save dialogs: what kind of place a path names.
#pragma once

#include "frame/talix_export.h"

#include <windows.h>

// Distinct bits, so callers can combine them into masks.
enum CFD_FOLDER_TYPE : int {
  CFD_FOLDER_NONE = 0,      // an ordinary folder (also "Retrieved Files" and "My ..." folders)
  CFD_FOLDER_PHONE = 1,     // under the phone browser root or in the temp mirror
  CFD_FOLDER_CONTACTS = 2,
  CFD_FOLDER_MESSAGES = 4,
  CFD_FOLDER_CALENDAR = 8,
  CFD_FOLDER_UNKNOWN = -1,  // a description that names none of these, or cannot be read
};

// Classifies a path: a phone path, else the kind named by the uppermost "folder.xml" of
// the unbroken run found walking up from the path's folder (inside the data-layer root
// when one is known). Null, empty, or a failed preparation: CFD_FOLDER_NONE.
TALIX_LIB_C_API CFD_FOLDER_TYPE CFD_GetFolderType(const WCHAR* path);

namespace talix::filedlg {

// The kind a description's name stands for (compared without case).
TALIX_LIB_API CFD_FOLDER_TYPE FolderTypeOfName(const WCHAR* name);

}  // namespace talix::filedlg
