// The LB_ messages. None of them notifies the owner of a selection change: only the user's
// changes do (listbox_input.cpp).
#include "platform/user/controls/listbox_data.h"

#include <algorithm>
#include <cstring>

namespace talix::user::controls {
namespace {

const WCHAR* TextArg(LPARAM lParam) { return reinterpret_cast<const WCHAR*>(lParam); }
bool Multi(const ListBoxData& lb) {
  SelectionMode mode = ModeOf(Style(lb.hwnd));
  return mode == SelectionMode::Multiple || mode == SelectionMode::Extended;
}

// Changes one item's selection (or every item's for -1) without telling the owner.
void SetSelection(ListBoxData& lb, int index, bool on) {
  if (index == -1) {
    lb.model.SelectRange(0, lb.model.Count() - 1, on, false);
    InvalidateAll(lb);
    return;
  }
  lb.model.SetSelected(index, on);
  InvalidateItem(lb, index);
}

LRESULT SetCurSel(ListBoxData& lb, int index) {
  if (Multi(lb)) return LB_ERR;
  int old = lb.model.Selected();
  lb.model.SelectOnly(index);
  InvalidateItem(lb, old);
  if (!lb.model.Valid(index)) return LB_ERR;
  int oldCaret = lb.model.caret;
  lb.model.caret = lb.model.anchor = index;
  InvalidateItem(lb, oldCaret);
  InvalidateItem(lb, index);
  EnsureVisible(lb, index);
  return index;
}

LRESULT GetCurSel(const ListBoxData& lb) {
  if (Multi(lb)) return lb.model.caret;  // documented: the focused item
  return lb.model.Selected() >= 0 ? lb.model.Selected() : LB_ERR;
}

LRESULT GetText(const ListBoxData& lb, int index, WCHAR* out) {
  if (!lb.model.Valid(index) || !out) return LB_ERR;
  const ListItem& item = lb.model.Item(index);
  if (!HasStrings(Style(lb.hwnd))) {
    std::memcpy(out, &item.data, sizeof(item.data));  // documented: the item data
    return sizeof(item.data);
  }
  std::memcpy(out, item.text.c_str(), (item.text.size() + 1) * sizeof(WCHAR));
  return LRESULT(item.text.size());
}

LRESULT GetTextLen(const ListBoxData& lb, int index) {
  if (!lb.model.Valid(index)) return LB_ERR;
  if (!HasStrings(Style(lb.hwnd))) return sizeof(ULONG_PTR);
  return LRESULT(lb.model.Item(index).text.size());
}

LRESULT GetSelItems(const ListBoxData& lb, int max, int* out) {
  if (!Multi(lb) || !out) return LB_ERR;
  int n = 0;
  for (int i = 0; i < lb.model.Count() && n < max; ++i)
    if (lb.model.Item(i).selected) out[n++] = i;
  return n;
}

LRESULT SelectString(ListBoxData& lb, int after, const WCHAR* text) {
  int found = FindItem(lb, after, text, false);
  if (found < 0) return LB_ERR;
  if (Multi(lb)) {
    SetSelection(lb, found, true);
    lb.model.caret = found;
    EnsureVisible(lb, found);
    return found;
  }
  return SetCurSel(lb, found);
}

LRESULT GetItemRect(const ListBoxData& lb, int index, RECT* out) {
  if (!out || (!lb.model.Valid(index) && !(index == 0 && lb.model.Count() == 0))) return LB_ERR;
  *out = ItemRect(lb, index);
  return 1;
}

LRESULT ItemFromPoint(const ListBoxData& lb, LPARAM lParam) {
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT client;
  GetClientRect(lb.hwnd, &client);
  bool outside = pt.x < 0 || pt.x >= client.right || pt.y < 0 || pt.y >= client.bottom;
  int index = ItemAt(lb, pt);
  if (index < 0) {  // the nearest item, flagged as outside
    outside = true;
    index = pt.y < 0 ? lb.model.top : std::max(0, lb.model.Count() - 1);
  }
  return MAKELRESULT(WORD(index), outside ? 1 : 0);
}

LRESULT SetItemHeight(ListBoxData& lb, int index, int height) {
  if (height <= 0 || height > 255) return LB_ERR;
  if (VariableHeight(Style(lb.hwnd))) {
    if (!lb.model.Valid(index)) return LB_ERR;
    lb.model.Item(index).height = UINT(height);
  } else {
    lb.itemHeight = height;
  }
  UpdateScrollBar(lb);
  InvalidateAll(lb);
  return LB_OKAY;
}

LRESULT SetCaret(ListBoxData& lb, int index) {
  if (!lb.model.Valid(index)) return LB_ERR;
  int old = lb.model.caret;
  lb.model.caret = index;
  if (!Multi(lb)) lb.model.SelectOnly(index);  // a single selection follows the caret
  InvalidateItem(lb, old);
  InvalidateItem(lb, index);
  EnsureVisible(lb, index);
  return LB_OKAY;
}

// Messages that read or change items.
bool ItemMessage(ListBoxData& lb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* r) {
  int index = int(wParam);
  switch (msg) {
    case LB_ADDSTRING: *r = InsertItem(lb, -1, TextArg(lParam), 0, true); return true;
    case LB_INSERTSTRING: *r = InsertItem(lb, index, TextArg(lParam), 0, false); return true;
    case LB_DELETESTRING: *r = DeleteItem(lb, index); return true;
    case LB_RESETCONTENT: ResetContent(lb); *r = 0; return true;
    case LB_GETCOUNT: *r = lb.model.Count(); return true;
    case LB_GETTEXT: *r = GetText(lb, index, reinterpret_cast<WCHAR*>(lParam)); return true;
    case LB_GETTEXTLEN: *r = GetTextLen(lb, index); return true;
    case LB_GETITEMDATA:
      *r = lb.model.Valid(index) ? LRESULT(lb.model.Item(index).data) : LB_ERR;
      return true;
    case LB_SETITEMDATA:
      if (!lb.model.Valid(index)) {
        *r = LB_ERR;
        return true;
      }
      lb.model.Item(index).data = ULONG_PTR(lParam);
      *r = TRUE;
      return true;
    case LB_FINDSTRING: *r = FindItem(lb, index, TextArg(lParam), false); return true;
    case LB_FINDSTRINGEXACT: *r = FindItem(lb, index, TextArg(lParam), true); return true;
    case LB_INITSTORAGE:
      lb.model.Reserve(size_t(lb.model.Count()) + wParam);
      *r = LRESULT(lb.model.Count() + int(wParam));
      return true;
    case LB_DIR:
    case LB_ADDFILE:
    case LB_SETCOUNT: *r = LB_ERR; return true;
  }
  return false;
}

// Messages about the selection, the caret and the anchor.
bool SelectionMessage(ListBoxData& lb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* r) {
  switch (msg) {
    case LB_SETCURSEL: *r = SetCurSel(lb, int(wParam)); return true;
    case LB_GETCURSEL: *r = GetCurSel(lb); return true;
    case LB_SETSEL:
      if (!Multi(lb) || (int(lParam) != -1 && !lb.model.Valid(int(lParam)))) {
        *r = LB_ERR;
        return true;
      }
      SetSelection(lb, int(lParam), wParam != 0);
      *r = 0;
      return true;
    case LB_GETSEL:
      *r = lb.model.Valid(int(wParam)) ? (lb.model.Item(int(wParam)).selected ? 1 : 0) : LB_ERR;
      return true;
    case LB_GETSELCOUNT: *r = Multi(lb) ? lb.model.SelectedCount() : LB_ERR; return true;
    case LB_GETSELITEMS: *r = GetSelItems(lb, int(wParam), reinterpret_cast<int*>(lParam)); return true;
    case LB_SELITEMRANGE:
    case LB_SELITEMRANGEEX: {
      if (!Multi(lb)) {
        *r = LB_ERR;
        return true;
      }
      int first = msg == LB_SELITEMRANGE ? LOWORD(lParam) : int(wParam);
      int last = msg == LB_SELITEMRANGE ? HIWORD(lParam) : int(lParam);
      bool on = msg == LB_SELITEMRANGE ? wParam != 0 : first <= last;
      lb.model.SelectRange(first, last, on, false);
      InvalidateAll(lb);
      *r = 0;
      return true;
    }
    case LB_SELECTSTRING: *r = SelectString(lb, int(wParam), TextArg(lParam)); return true;
    case LB_SETCARETINDEX: *r = SetCaret(lb, int(wParam)); return true;
    case LB_GETCARETINDEX: *r = lb.model.caret; return true;
    case LB_SETANCHORINDEX:
      if (!lb.model.Valid(int(wParam))) {
        *r = LB_ERR;
        return true;
      }
      lb.model.anchor = int(wParam);
      *r = 0;
      return true;
    case LB_GETANCHORINDEX: *r = lb.model.anchor; return true;
  }
  return false;
}

// Messages about the view.
bool ViewMessage(ListBoxData& lb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* r) {
  switch (msg) {
    case LB_GETTOPINDEX: *r = lb.model.top; return true;
    case LB_SETTOPINDEX:
      if (!lb.model.Valid(int(wParam)) && !(wParam == 0 && lb.model.Count() == 0)) {
        *r = LB_ERR;
        return true;
      }
      SetTop(lb, int(wParam));
      *r = 0;
      return true;
    case LB_GETITEMRECT: *r = GetItemRect(lb, int(wParam), reinterpret_cast<RECT*>(lParam)); return true;
    case LB_ITEMFROMPOINT: *r = ItemFromPoint(lb, lParam); return true;
    case LB_SETITEMHEIGHT: *r = SetItemHeight(lb, int(wParam), LOWORD(lParam)); return true;
    case LB_GETITEMHEIGHT:
      *r = VariableHeight(Style(lb.hwnd)) ? (lb.model.Valid(int(wParam)) ? HeightOf(lb, int(wParam)) : LB_ERR)
                                          : lb.itemHeight;
      return true;
    case LB_GETLISTBOXINFO: *r = std::max(FullyVisible(lb), 1); return true;
    case LB_SETHORIZONTALEXTENT: lb.horizontalExtent = UINT(wParam); return true;
    case LB_GETHORIZONTALEXTENT: *r = lb.horizontalExtent; return true;
    case LB_SETLOCALE: *r = lb.locale; lb.locale = LCID(wParam); return true;
    case LB_GETLOCALE: *r = lb.locale; return true;
    case LB_SETTABSTOPS:
    case LB_SETCOLUMNWIDTH: *r = TRUE; return true;
  }
  return false;
}

}  // namespace

bool ListBoxMessage(ListBoxData& lb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg < LB_ADDSTRING || msg > LB_GETLISTBOXINFO) return false;
  *result = 0;
  return ItemMessage(lb, msg, wParam, lParam, result) ||
         SelectionMessage(lb, msg, wParam, lParam, result) ||
         ViewMessage(lb, msg, wParam, lParam, result);
}

}  // namespace talix::user::controls
