// The module-wide state of the file dialog and its preparation step, which every entry
// point of the phone folders runs first. One instance per process, used on the host's
// user-interface thread.
#pragma once

#include "frame/talix_export.h"

#include <windows.h>

#include <string>

namespace talix::filedlg {

// Runs the preparation while no data-layer root is known: reads whether the desktop is
// mirrored, makes sure the theme and language modules load (else shows the resource
// error box and fails), and reads the data-layer root from HKEY_CURRENT_USER
// "SOFTWARE\Kelvane\DataLayer" or "SOFTWARE\Tavrin\DataLayer", value "Root". A missing
// root is no failure: the step simply runs again next time.
TALIX_LIB_API bool PrepareFileDialog();

// The data-layer root (empty when unknown) and whether the desktop is mirrored, as the
// last preparation found them.
TALIX_LIB_API const std::u16string& DataLayerRootFolder();
TALIX_LIB_API bool IsDesktopMirrored();

// Forgets the root, the mirror flag and the temp mirror root (tests).
TALIX_LIB_API void ResetFileDialogState();

}  // namespace talix::filedlg
