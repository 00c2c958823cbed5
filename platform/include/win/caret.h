// The caret: one per thread, shown in a window of that thread, drawn by inverting the
// pixels under it and blinking on the platform timers (so the virtual clock drives it).
//
// A caret is made hidden; ShowCaret and HideCaret nest (it shows when every HideCaret
// has been matched). BeginPaint hides the caret of the window it paints and EndPaint
// shows it again. The caret goes with its window. The bitmap given to CreateCaret stays
// the caller's. GetCaretBlinkTime returns INFINITE when the caret does not blink.
#pragma once

#include <win/types.h>

WINUSERAPI BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
WINUSERAPI BOOL DestroyCaret(void);
WINUSERAPI BOOL ShowCaret(HWND hwnd);
WINUSERAPI BOOL HideCaret(HWND hwnd);
WINUSERAPI BOOL SetCaretPos(int x, int y);
WINUSERAPI BOOL GetCaretPos(LPPOINT point);
WINUSERAPI UINT GetCaretBlinkTime(void);
WINUSERAPI BOOL SetCaretBlinkTime(UINT milliseconds);
