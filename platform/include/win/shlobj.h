// The shell's progress dialog (IProgressDialog, class CLSID_ProgressDialog) and
// IOleWindow, through which a caller reaches the dialog's window.
//
// The dialog is a plain window on a thread of its own, started by StartProgressDialog
// and ended (the thread joined) by StopProgressDialog or the last Release. It shows the
// title, an animation from an "AVI" resource (uncompressed 8-bit frames), three lines of
// text, a progress bar and a Cancel button; Cancel, Escape or closing the window set the
// flag that HasUserCancelled reports. The window's loop runs through the modal-loop
// service (talix/host_modal.h, kind Dialog), so a test's idle callback sees it on the
// dialog's thread and may click Cancel. Every setter may be called from any thread.
//
// Limits: PROGDLG_MODAL is treated as modeless (the owner is not disabled); no time
// estimate is shown (PROGDLG_AUTOTIME is ignored; Timer(PDTIMER_PAUSE) holds the animation
// still until PDTIMER_RESUME); lines are compacted to the width of the dialog when asked,
// otherwise cut with an ellipsis. The window is mirrored when its owner is.
#pragma once

#include <win/com.h>

#define PROGDLG_NORMAL 0x00000000
#define PROGDLG_MODAL 0x00000001
#define PROGDLG_AUTOTIME 0x00000002
#define PROGDLG_NOTIME 0x00000004
#define PROGDLG_NOMINIMIZE 0x00000008
#define PROGDLG_NOPROGRESSBAR 0x00000010
#define PROGDLG_NOCANCEL 0x00000040

#define PDTIMER_RESET 0x00000001
#define PDTIMER_PAUSE 0x00000002
#define PDTIMER_RESUME 0x00000003

class TALIX_EXPORT IOleWindow : public IUnknown {
 public:
  virtual HRESULT GetWindow(HWND* phwnd) = 0;
  virtual HRESULT ContextSensitiveHelp(BOOL fEnterMode) = 0;

 protected:
  ~IOleWindow() = default;
};

class TALIX_EXPORT IProgressDialog : public IUnknown {
 public:
  virtual HRESULT StartProgressDialog(HWND hwndParent, IUnknown* punkEnableModless, DWORD dwFlags,
                                      LPCVOID pvResevered) = 0;
  virtual HRESULT StopProgressDialog() = 0;
  virtual HRESULT SetTitle(LPCWSTR pwzTitle) = 0;
  virtual HRESULT SetAnimation(HINSTANCE hInstAnimation, UINT idAnimation) = 0;
  virtual BOOL HasUserCancelled() = 0;
  virtual HRESULT SetProgress(DWORD dwCompleted, DWORD dwTotal) = 0;
  virtual HRESULT SetProgress64(ULONGLONG ullCompleted, ULONGLONG ullTotal) = 0;
  virtual HRESULT SetLine(DWORD dwLineNum, LPCWSTR pwzString, BOOL fCompactPath, LPCVOID pvResevered) = 0;
  virtual HRESULT SetCancelMsg(LPCWSTR pwzCancelMsg, LPCVOID pvResevered) = 0;
  virtual HRESULT Timer(DWORD dwTimerAction, LPCVOID pvResevered) = 0;

 protected:
  ~IProgressDialog() = default;
};

// {F8383852-FCD3-11D1-A6B9-006097DF5BD4}
inline constexpr CLSID CLSID_ProgressDialog = {0xF8383852, 0xFCD3, 0x11D1, {0xA6, 0xB9, 0x00, 0x60, 0x97, 0xDF, 0x5B, 0xD4}};
// {EBBC7C04-315E-11D2-B62F-006097DF5BD4}
inline constexpr IID IID_IProgressDialog = {0xEBBC7C04, 0x315E, 0x11D2, {0xB6, 0x2F, 0x00, 0x60, 0x97, 0xDF, 0x5B, 0xD4}};
// {00000114-0000-0000-C000-000000000046}
inline constexpr IID IID_IOleWindow = {0x00000114, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
