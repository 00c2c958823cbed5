// Context help: WM_HELP's HELPINFO and the HTML Help entry point.
//
// F1 pressed in a window that passes WM_KEYDOWN to DefWindowProcW becomes WM_HELP sent to
// that window; DefWindowProcW passes an unhandled WM_HELP on to the parent of a child
// window or the owner of a top-level window.
//
// HtmlHelpW shows no help: it records each call (talix/host_help.h) and keeps one hidden
// help window, whose handle it returns for the commands that display something.
#pragma once

#include <win/base.h>

#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002

typedef struct tagHELPINFO {
  UINT cbSize;
  int iContextType;
  int iCtrlId;
  HANDLE hItemHandle;
  DWORD_PTR dwContextId;
  POINT MousePos;
} HELPINFO, *LPHELPINFO;

#define HH_DISPLAY_TOPIC 0x0000u
#define HH_DISPLAY_TOC 0x0001u
#define HH_DISPLAY_INDEX 0x0002u
#define HH_DISPLAY_SEARCH 0x0003u
#define HH_HELP_CONTEXT 0x000Fu
#define HH_TP_HELP_CONTEXTMENU 0x0010u
#define HH_TP_HELP_WM_HELP 0x0011u
#define HH_CLOSE_ALL 0x0012u
#define HH_INITIALIZE 0x001Cu
#define HH_UNINITIALIZE 0x001Du

// The display commands return the help window (null when pszFile names no file);
// HH_CLOSE_ALL destroys it and returns null; other commands return null.
WINUSERAPI HWND HtmlHelpW(HWND hwndCaller, LPCWSTR pszFile, UINT uCommand, DWORD_PTR dwData);
inline HWND HtmlHelp(HWND caller, LPCWSTR file, UINT command, DWORD_PTR data) {
  return HtmlHelpW(caller, file, command, data);
}
