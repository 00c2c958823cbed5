// The "ComboBox" class: a selection field with a list of items - simple (CBS_SIMPLE: an
// edit over a list that is always shown), drop-down (CBS_DROPDOWN: an edit and a list
// that drops down) and drop-down list (CBS_DROPDOWNLIST: the field shows the selected
// item, no edit).
//
// Children: the edit (control id 1001; none for a drop-down list) and the list, a
// "ListBox" - a child below the field (control id 1000) for CBS_SIMPLE, otherwise a popup
// without an id (a popup's id is its menu) owned by the combo box, shown under the field
// (above it when the screen has no room below). Both report to the combo box, which speaks to its parent: WM_COMMAND with
// the CBN_ codes, WM_MEASUREITEM and WM_DRAWITEM with CtlType ODT_COMBOBOX, the combo
// box's id and hwndItem = the combo box (the list's own requests reach the combo box first
// with the list's id in wParam and ODT_LISTBOX, so a subclass of the combo box can draw
// them),
// WM_CTLCOLOREDIT for the field, WM_CTLCOLORLISTBOX for the list.
//
// Dropping down: a click on the field of a drop-down list or on the button, F4, Alt+Down
// or Alt+Up, Down/Up with CB_SETEXTENDEDUI, or CB_SHOWDROPDOWN. CBN_DROPDOWN comes before
// the list shows. While it shows the combo box holds the mouse capture: moving over the
// list highlights the item under the pointer, a click on an item or Enter chooses the
// highlighted item (CBN_SELENDOK, CBN_CLOSEUP, then CBN_SELCHANGE when the choice
// changed), Escape, a click outside the combo box and its list, or the focus leaving
// put the old choice back (CBN_SELENDCANCEL, CBN_CLOSEUP). The arrow keys, Home, End,
// PageUp and PageDown move the highlight while dropped and the choice itself when closed
// (CBN_SELCHANGE at once). A click on the field or the button while the list shows
// chooses the highlighted item. The wheel scrolls a shown list.
//
// The edit: typing gives CBN_EDITUPDATE and CBN_EDITCHANGE; choosing an item puts its
// text into the edit (without those notifications) and selects it all. WM_SETTEXT,
// WM_GETTEXT and WM_GETTEXTLENGTH go to the edit; for a drop-down list WM_GETTEXT gives
// the selected item's text. CBN_SETFOCUS and CBN_KILLFOCUS follow the focus of the
// combo box and its edit as one control.
//
// Sizes: the field is its item height (CB_SETITEMHEIGHT with -1; by default the font's
// height + 2) plus 6. For the drop-down kinds the window keeps the field's height: a
// height given at creation or with SetWindowPos is the height of the dropped list box and
// the field together (a height not larger than the field's, such as -1, leaves the list's
// height as it was). Style bits set after creation (CBS_OWNERDRAWFIXED,
// CBS_OWNERDRAWVARIABLE, CBS_HASSTRINGS, CBS_SORT) are passed on to the list.
//
// Limits: the list's scroll bar does not take clicks while the combo box holds the
// capture (the keys and the wheel scroll it); CB_DIR, CB_SETLOCALE and CB_INITSTORAGE
// answer as the list box does; no CBS_UPPERCASE/CBS_LOWERCASE conversion.
#pragma once

#include <windows.h>

namespace talix::user::controls {

constexpr int kComboExtraBytes = sizeof(LONG_PTR);
constexpr int kComboListId = 1000;
constexpr int kComboEditId = 1001;

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace talix::user::controls
