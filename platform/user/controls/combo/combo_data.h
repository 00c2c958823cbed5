// A combo box window's state (combo.h), and the steps its message handlers share.
#pragma once

#include <windows.h>

namespace talix::user::controls {

struct ComboData {
  HWND hwnd = nullptr;
  HWND edit = nullptr;  // null for a drop-down list
  HWND list = nullptr;
  HFONT font = nullptr;
  int itemHeight = 0;      // the field's item height; 0 until known
  int droppedHeight = 0;   // list height when dropped
  int droppedWidth = 0;    // 0: the combo box's width
  int chosenAtDrop = -1;   // the choice to put back when the drop is cancelled
  bool dropped = false;
  bool buttonDown = false;  // the button looks pressed
  bool extendedUI = false;
  bool redraw = true;       // WM_SETREDRAW
  bool fillingEdit = false; // the edit's text is being set from the list
  bool focused = false;     // the combo box or its edit has the focus
  WNDPROC editProc = nullptr;  // the edit's own procedure, under our subclass
};

ComboData* ComboOf(HWND hwnd);

// Styles.
int KindOf(HWND hwnd);  // CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST
bool Droppable(HWND hwnd);
bool ComboOwnerDrawn(HWND hwnd);

// Layout (combo.cpp), client coordinates.
int FieldHeight(const ComboData& cb);  // item height + 6
RECT ButtonRect(const ComboData& cb);  // empty for CBS_SIMPLE
RECT FieldRect(const ComboData& cb);   // where the edit or the selected item goes
void Layout(ComboData& cb);

// Notifications to the parent.
void NotifyCombo(const ComboData& cb, WORD code);

// The list (combo_list.cpp).
int CurrentChoice(const ComboData& cb);
// Selects `index` in the list (-1: none) and shows it in the field or the edit.
void ShowChoice(ComboData& cb, int index);
void InvalidateField(const ComboData& cb);
// The list box style that matches the combo box style.
DWORD ListStyleFor(DWORD comboStyle);
void SyncListStyle(ComboData& cb);
// Answers CB_ messages; false for the others.
bool ComboMessage(ComboData& cb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
// WM_COMMAND from the edit or the list.
void ChildCommand(ComboData& cb, HWND child, WORD code);

// Dropping down (combo_dropdown.cpp).
void DropDown(ComboData& cb);
// Closes a shown list, keeping the highlighted item (`accept`) or the old choice.
void CloseUp(ComboData& cb, bool accept);
// Mouse and keys; false for messages they do not handle.
bool ComboInput(ComboData& cb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
// Keys the combo box takes from its edit (F4, Alt+arrows, arrows, Enter, Escape); true
// when the key was used.
bool ComboKey(ComboData& cb, WPARAM key);

// Painting (combo_paint.cpp).
void PaintCombo(ComboData& cb, HDC hdc);
// WM_MEASUREITEM / WM_DRAWITEM from the list, passed on to the parent as the combo box's.
LRESULT ForwardItemRequest(ComboData& cb, UINT msg, LPARAM lParam);

// The edit's subclass (combo_edit.cpp).
void SubclassEdit(ComboData& cb);

}  // namespace talix::user::controls
