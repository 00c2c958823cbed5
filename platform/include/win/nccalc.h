// The answers to WM_NCCALCSIZE beyond WVR_ALIGNTOP and WVR_VALIDRECTS (win/user.h): which
// edges the client area keeps and which dimensions make the whole window paint again.
#pragma once

#define WVR_ALIGNLEFT 0x0020
#define WVR_ALIGNBOTTOM 0x0040
#define WVR_ALIGNRIGHT 0x0080
#define WVR_HREDRAW 0x0100
#define WVR_VREDRAW 0x0200
#define WVR_REDRAW (WVR_HREDRAW | WVR_VREDRAW)
