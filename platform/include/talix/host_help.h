// Host API: the calls made to HtmlHelpW, for tests of code that opens help.
#pragma once

#include <win/types.h>

#include <string>
#include <vector>

namespace talix::host {

struct HelpCall {
  HWND caller = nullptr;
  std::u16string file;  // as passed (empty for null)
  UINT command = 0;
  DWORD_PTR data = 0;
  HWND result = nullptr;  // what HtmlHelpW returned
};

// Every call since the last ResetHelpCalls, oldest first.
TALIX_EXPORT std::vector<HelpCall> HelpCalls();
TALIX_EXPORT void ResetHelpCalls();
// The hidden help window while one exists, else null.
TALIX_EXPORT HWND HelpWindow();

}  // namespace talix::host
