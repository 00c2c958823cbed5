// The progress dialog's window: its state (shared between the caller's thread, which sets
// it, and the dialog's thread, which shows it), layout and painting.
#pragma once

#include "platform/shell/avi_frames.h"

#include <windows.h>

#include <mutex>
#include <string>

namespace talix::shell {

// Posted to the window when the state changed.
constexpr UINT kProgressStateChanged = WM_APP + 0x50;

struct ProgressState {
  std::mutex mutex;
  // ---- under mutex ----
  std::u16string title;
  std::u16string lines[3];
  bool compact[3] = {};
  std::u16string cancelMessage;
  ULONGLONG completed = 0, total = 0;
  bool cancelled = false;
  bool showBar = true, showCancel = true;
  bool paused = false;   // PDTIMER_PAUSE holds the animation on its frame
  AviFrames animation;   // frames point into a loaded resource
  size_t frame = 0;
  HWND window = nullptr;
  int dpi = 96;          // of the screen when the window was made
  HFONT font = nullptr;  // the GUI font at that DPI; the window's thread deletes it
};

// The window class, registered once per process.
const WCHAR* ProgressWindowClass();
// Creates the window for `state` (not shown); mirrored when the owner is.
HWND CreateProgressWindow(ProgressState* state, HWND owner, DWORD flags);

}  // namespace talix::shell
