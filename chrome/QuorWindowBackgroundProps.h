// The window properties CQuorWindowBackgroundCtrl keeps on the frame it draws (removed
// again when the frame is destroyed).
#pragma once

#include <windows.h>

// The frame's procedure before CustomCaptionProc.
inline constexpr WCHAR kOrgWinprocProp[] = u"__KelvaneCQuorWindowBackgroundOrgWinproc";
// 1 when the frame is a dialog, else 0.
inline constexpr WCHAR kIsDialogProp[] = u"__KelvaneCQuorWindowBackgroundCaptionIsDialog";
// The view window.
inline constexpr WCHAR kViewProp[] = u"__KelvaneCQuorWindowBackgroundViewWindow";
