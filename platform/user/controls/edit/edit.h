// The "Edit" class: single-line and multi-line text fields.
//
// The text lives in a TextModel (text_model.h); the window keeps it in an EditState
// reached through its extra bytes. Styles are read when they are used, so ES_ styles and
// the border styles changed after creation take effect at once (EM_SETREADONLY and
// EM_SETPASSWORDCHAR change the style bits as documented).
//
// What it does: caret and selection by mouse (click, Shift+click, drag, double-click on a
// word) and keys (arrows, Ctrl+arrows by words, Home/End, Ctrl+Home/End, Shift to
// extend, Up/Down/PageUp/PageDown in multi-line); typing, Backspace, Delete, Ctrl+Z/X/C/V/A
// and Shift+Delete/Insert; one level of undo; the clipboard as CF_UNICODETEXT; ES_PASSWORD
// (masked with the password character, copy and cut refused), ES_NUMBER (digits only),
// ES_READONLY, ES_UPPERCASE/ES_LOWERCASE, ES_AUTOHSCROLL (without it a single-line edit
// takes no more than fits), ES_MULTILINE with word wrap unless ES_AUTOHSCROLL,
// ES_CENTER/ES_RIGHT, right-to-left reading (WS_EX_RTLREADING: right aligned unless
// ES_CENTER) with the caret placed in the bidirectional order of the text, the text limit
// (EN_MAXTEXT), EN_UPDATE then EN_CHANGE after each change (after the repaint, as
// documented), EN_SETFOCUS/EN_KILLFOCUS, and WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when read
// only or disabled) for the colours.
//
// Limits: no scroll bars are drawn (EM_LINESCROLL and EM_SCROLL move the text); no
// IME; no tab stops (a tab is measured as the font gives it); word wrap lays out the
// whole text again after a change, so wrapped edits cost in proportion to their text
// (unwrapped ones do not); EM_GETHANDLE/EM_SETHANDLE, EM_FMTLINES and word-break
// procedures are not supported.
#pragma once

#include <windows.h>

namespace talix::user::controls {

constexpr int kEditStateOffset = 0;
constexpr int kEditExtraBytes = sizeof(LONG_PTR);

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace talix::user::controls
