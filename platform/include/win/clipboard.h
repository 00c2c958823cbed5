// The clipboard: one per process, kept in memory. A host may bridge it to the desktop's
// clipboard through talix/host_clipboard.h.
//
// Data is given as GlobalAlloc memory and belongs to the clipboard from then on: it is
// freed by the next EmptyClipboard (or when the same format is set again). Only the
// thread that opened the clipboard may read or change it. The owner is the window that
// was given to OpenClipboard when EmptyClipboard ran; a clipboard emptied while opened
// without a window has no owner, and SetClipboardData then fails. The previous owner gets
// WM_DESTROYCLIPBOARD from EmptyClipboard.
//
// Limits: no delayed rendering (data set as null reads back as null) and no synthesized
// formats (CF_TEXT is not made from CF_UNICODETEXT); no clipboard viewers.
#pragma once

#include <win/types.h>

// Standard formats.
#define ERROR_CLIPBOARD_NOT_OPEN 1418L

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_LOCALE 16

// The editing commands every edit control answers, and the clipboard's messages.
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_RENDERFORMAT 0x0305
#define WM_RENDERALLFORMATS 0x0306
#define WM_DESTROYCLIPBOARD 0x0307
#define WM_CLIPBOARDUPDATE 0x031D

WINUSERAPI BOOL OpenClipboard(HWND newOwner);
WINUSERAPI BOOL CloseClipboard(void);
WINUSERAPI BOOL EmptyClipboard(void);
WINUSERAPI HANDLE SetClipboardData(UINT format, HANDLE data);
WINUSERAPI HANDLE GetClipboardData(UINT format);
WINUSERAPI BOOL IsClipboardFormatAvailable(UINT format);
WINUSERAPI int CountClipboardFormats(void);
WINUSERAPI UINT EnumClipboardFormats(UINT format);
WINUSERAPI HWND GetClipboardOwner(void);
WINUSERAPI HWND GetOpenClipboardWindow(void);
WINUSERAPI DWORD GetClipboardSequenceNumber(void);
