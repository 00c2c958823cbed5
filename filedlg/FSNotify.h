// CFSNotify: the file transfer's listener of the middleware's file-system module. It
// registers itself on a FileHub handle, owns the shell's progress dialog (when one can be
// made) and turns the module's progress reports into the dialog's bar; the user's Cancel
// becomes the module's cancel status at the next report.
//
// Detach() unregisters from the handle; it must run before the handle is closed, so the
// module never keeps a pointer to a listener that is gone.
#pragma once

#include "frame/talix_export.h"
#include "outside/middleware.h"

#include <windows.h>
#include <win/shlobj.h>

class TALIX_LIB_API CFSNotify : public IFileHubNotify {
 public:
  // Initialises FileHub (paired in Detach), registers, and starts the progress dialog
  // modeless on `owner`.
  CFSNotify(FileHubHandle handle, HWND owner);
  // The same with a dialog of the caller's (taken over, may be null; already started).
  CFSNotify(FileHubHandle handle, IProgressDialog* dialog);
  ~CFSNotify() override;
  CFSNotify(const CFSNotify&) = delete;
  CFSNotify& operator=(const CFSNotify&) = delete;

  IProgressDialog* Dialog() const { return m_pDialog; }
  // The dialog's animation (theme resource 6106, or 6107 on a mirrored desktop), its line
  // with the file name (compacted as a path) and its title (language string 88 for a
  // download, 89 for an upload).
  void ShowTransfer(const WCHAR* fileName, bool download);
  UINT Animation() const { return m_uAnimation; }
  ULONGLONG FinishedBytes() const { return m_ullFinishedBytes; }
  // Unregisters, terminates FileHub and ends the dialog (stopped, released, hidden).
  void Detach();

  LONG OnProgress(DWORD state, DWORD percent, ULONGLONG bytes, ULONGLONG fileBytes) override;
  LONG OnFileDone(DWORD) override { return 0; }
  LONG OnMessage(DWORD, DWORD, LPCWSTR, LPCWSTR) override { return 0; }

 private:
  FileHubHandle m_hFileHub;
  IProgressDialog* m_pDialog = nullptr;
  ULONGLONG m_ullTotalSize = 0;       // never learnt from the module: the bar shows percent
  ULONGLONG m_ullFinishedBytes = 0;   // sizes of the files reported complete
  bool m_bLastComplete = false;
  UINT m_uAnimation = 0;
  bool m_bAttached = false;
};
