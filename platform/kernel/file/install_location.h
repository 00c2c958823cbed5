// Where the platform library was installed, found at run time so that a build or an
// installation can be moved to another folder as a whole.
#pragma once

#include <string>

namespace talix {

// The host folder holding libtalix-platform.so (no trailing slash); empty if unknown.
std::string PlatformLibraryFolder();

// The default Windows folder: "windows" beside the folder of the platform library
// (build/<config>/bin/../windows). Used when neither the host API nor TALIX_WINDIR names one.
std::string DefaultWindowsFolder();

}  // namespace talix
