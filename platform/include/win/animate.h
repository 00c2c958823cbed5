// AnimateWindow: showing and hiding a window with an effect.
//
// Limits of this implementation: AW_BLEND fades the window's whole picture in or out by
// stepping an opacity that the screen applies on top of any layered-window alpha; the
// roll, slide and centre effects show or hide the window at the end of the time without
// drawing the steps between.
#pragma once

#include <win/base.h>

#define AW_HOR_POSITIVE 0x00000001u
#define AW_HOR_NEGATIVE 0x00000002u
#define AW_VER_POSITIVE 0x00000004u
#define AW_VER_NEGATIVE 0x00000008u
#define AW_CENTER 0x00000010u
#define AW_HIDE 0x00010000u
#define AW_ACTIVATE 0x00020000u
#define AW_SLIDE 0x00040000u
#define AW_BLEND 0x00080000u

// Blocks the calling thread (which must own the window) for dwTime milliseconds of the
// platform clock. Fails when the window is already in the state asked for, when AW_BLEND
// names a child window, or when a roll or slide has no direction.
WINUSERAPI BOOL AnimateWindow(HWND hWnd, DWORD dwTime, DWORD dwFlags);
