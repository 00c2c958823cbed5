// A control's own tooltip window: one tool that names the control window, created on the
// first text and updated afterwards, and the relay of mouse messages to it. Used by the
// skinned controls that carry a tooltip of the common "tooltips_class32" kind.
#pragma once

#include <windows.h>

namespace talix::controls {

// First call (`*tooltip` null): creates the tooltip window owned by `control` (module
// CQuorLib::GetInstance()), adds the tool and activates it. Later calls change the
// tool's text. Nothing without a control window.
void SetControlToolTip(HWND* tooltip, HWND control, const WCHAR* text);

// Sends the tooltip TTM_RELAYEVENT with the message (its point from lParam); nothing
// without a tooltip.
void RelayToToolTip(HWND tooltip, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace talix::controls
