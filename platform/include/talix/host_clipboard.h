// Host API: the seam between the process's clipboard and the desktop's.
//
// A host that shows the virtual screen on a real desktop (the X11 presenter) installs a
// bridge: it hears of every new clipboard content of this process as text, and hands in
// text that another program copied. Without a bridge the clipboard stays in the process.
#pragma once

#include <win/types.h>

namespace talix::host {

class ClipboardBridge {
 public:
  virtual ~ClipboardBridge() = default;
  // The clipboard got new content: called after the CloseClipboard that ended the change,
  // with no platform lock held. `text` is its CF_UNICODETEXT, null when it has none.
  virtual void ClipboardChanged(const WCHAR* text) = 0;
};

// Installs `bridge` (null removes it); the bridge must outlive its installation.
TALIX_EXPORT void SetClipboardBridge(ClipboardBridge* bridge);
// Text copied by another program: the clipboard's content becomes `text` as
// CF_UNICODETEXT, with no owner window. False while the clipboard is open.
TALIX_EXPORT bool SetClipboardTextFromHost(const WCHAR* text);

}  // namespace talix::host
