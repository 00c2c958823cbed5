// String ids of the language modules for the caption buttons of the drawn window frame
// (tooltip and window text of each button).
#pragma once

#define IDS_LANG_CAPTION_CLOSE 35002
#define IDS_LANG_CAPTION_MINIMIZE 35003
#define IDS_LANG_CAPTION_MAXIMIZE 35004
#define IDS_LANG_CAPTION_RESTORE 35005
