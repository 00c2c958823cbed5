// One file copy of FileHub_CopyFile, done so that it never destroys what it replaces:
// the data goes into a temporary file beside the target ("<folder>/.<name>.partial-..."),
// which is flushed and renamed over the target only when complete. A cancelled or failed
// copy removes the temporary file and leaves an existing target as it was.
//
// Progress goes to the sinks on the calling thread after every chunk (state
// BRM_PROGRESS_COPYING, percent, bytes so far, file size); a sink answering
// BRM_E_CANCELLED ends the copy with that status.
#pragma once

#include "hub_state.h"

#include <string>
#include <vector>

namespace brm {

struct CopyRequest {
  std::string source;        // host path of the file
  std::string targetFolder;  // host path of the folder, ending in '/'
  std::string name;          // the target's file name
  std::vector<IFileHubNotify*> sinks;
  CopyControl control;       // test controls for this copy
};

LONG RunCopy(const CopyRequest& request);

}  // namespace brm
