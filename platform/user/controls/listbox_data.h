// A list box window's state (listbox.h), and the steps its message handlers share.
#pragma once

#include "platform/user/controls/listbox_model.h"

#include <string>

namespace talix::user::controls {

struct ListBoxData {
  HWND hwnd = nullptr;
  ListBoxModel model;
  HFONT font = nullptr;
  int itemHeight = 16;    // every item's, unless owner-draw variable
  bool scrollBar = false; // created with WS_VSCROLL: keeps the bar's values
  bool redraw = true;     // WM_SETREDRAW
  bool dragging = false;
  int wheelRest = 0;      // wheel delta not yet turned into lines
  std::u16string typed;   // type-ahead prefix
  DWORD lastTyped = 0;
  UINT horizontalExtent = 0;
  LCID locale = 0;
};

ListBoxData* DataOf(HWND hwnd);

// Styles.
LONG Style(HWND hwnd);
bool OwnerDrawn(LONG style);
bool VariableHeight(LONG style);
bool HasStrings(LONG style);
SelectionMode ModeOf(LONG style);

// The window that hears the list box (listbox.h).
HWND OwnerOf(HWND hwnd);
void Notify(const ListBoxData& lb, int code);  // WM_COMMAND to the owner
void NotifyIfAsked(const ListBoxData& lb, int code);  // only with LBS_NOTIFY

// Geometry (listbox_view.cpp): client coordinates of the item, the item at a point (-1
// below the last one), and the items that fit in the client area from the top.
int HeightOf(const ListBoxData& lb, int index);
RECT ItemRect(const ListBoxData& lb, int index);
int ItemAt(const ListBoxData& lb, POINT pt);
int FullyVisible(const ListBoxData& lb);
// Scrolling: the top item, kept in range; the scroll bar follows.
void SetTop(ListBoxData& lb, int top);
void EnsureVisible(ListBoxData& lb, int index);
void UpdateScrollBar(ListBoxData& lb);
void InvalidateItem(const ListBoxData& lb, int index);
void InvalidateAll(const ListBoxData& lb);
void OnVScroll(ListBoxData& lb, WORD code);
void OnWheel(ListBoxData& lb, int delta);

// Items (listbox_items.cpp).
int InsertItem(ListBoxData& lb, int index, const WCHAR* text, ULONG_PTR data, bool sorted);
int DeleteItem(ListBoxData& lb, int index);
void ResetContent(ListBoxData& lb);
int FindItem(const ListBoxData& lb, int after, const WCHAR* text, bool exact);
void MeasureFixedHeight(ListBoxData& lb);

// Selection changes made by the user (listbox_input.cpp): moves the caret to `index`
// and selects as the mode and the keys say; true when the selection changed.
enum class CaretMove { Select, Extend, MoveOnly, Toggle };
bool MoveCaret(ListBoxData& lb, int index, CaretMove how);

// Painting (listbox_paint.cpp).
void PaintListBox(ListBoxData& lb, HDC hdc, const RECT& dirty);

// Messages (listbox_messages.cpp): answers LB_ messages; false for the others.
bool ListBoxMessage(ListBoxData& lb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
// Input (listbox_input.cpp): false for messages it does not handle.
bool ListBoxInput(ListBoxData& lb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

}  // namespace talix::user::controls
