// The combo box's list: the CB_ messages (most are the list box's LB_ message under
// another number), the choice shown in the field or the edit, the list's style following
// the combo box's, and what the edit and the list tell the combo box.
#include "platform/user/controls/combo/combo.h"

#include "platform/user/controls/combo/combo_data.h"

#include <algorithm>
#include <string>

namespace talix::user::controls {

DWORD ListStyleFor(DWORD comboStyle) {
  DWORD style = 0;
  if (comboStyle & CBS_OWNERDRAWFIXED) style |= LBS_OWNERDRAWFIXED;
  if (comboStyle & CBS_OWNERDRAWVARIABLE) style |= LBS_OWNERDRAWVARIABLE;
  if (comboStyle & CBS_HASSTRINGS) style |= LBS_HASSTRINGS;
  if (comboStyle & CBS_SORT) style |= LBS_SORT;
  if (comboStyle & CBS_DISABLENOSCROLL) style |= LBS_DISABLENOSCROLL;
  return style;
}

void SyncListStyle(ComboData& cb) {
  if (!cb.list) return;
  constexpr DWORD kFollowed =
      LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_SORT | LBS_DISABLENOSCROLL;
  const DWORD old = DWORD(GetWindowLongW(cb.list, GWL_STYLE));
  const DWORD wanted = (old & ~kFollowed) | ListStyleFor(DWORD(GetWindowLongW(cb.hwnd, GWL_STYLE)));
  if (wanted != old) SetWindowLongW(cb.list, GWL_STYLE, LONG(wanted));
}

int CurrentChoice(const ComboData& cb) {
  return cb.list ? int(SendMessageW(cb.list, LB_GETCURSEL, 0, 0)) : CB_ERR;
}

void InvalidateField(const ComboData& cb) {
  RECT field = FieldRect(cb);
  InvalidateRect(cb.hwnd, cb.edit ? nullptr : &field, TRUE);
}

namespace {

std::u16string ItemText(const ComboData& cb, int index) {
  const LRESULT length = SendMessageW(cb.list, LB_GETTEXTLEN, index, 0);
  if (length <= 0) return {};
  std::u16string text(size_t(length) + 1, u'\0');
  const LRESULT copied = SendMessageW(cb.list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(size_t(std::max<LRESULT>(copied, 0)));
  return text;
}

void FillEdit(ComboData& cb, int index) {
  if (!cb.edit) return;
  const bool strings = !ComboOwnerDrawn(cb.hwnd) ||
                       (GetWindowLongW(cb.hwnd, GWL_STYLE) & CBS_HASSTRINGS);
  const std::u16string text = index >= 0 && strings ? ItemText(cb, index) : std::u16string();
  cb.fillingEdit = true;
  SetWindowTextW(cb.edit, text.c_str());
  SendMessageW(cb.edit, EM_SETSEL, 0, -1);
  cb.fillingEdit = false;
}

// The item whose text starts with the edit's text, so the list opens on it.
void ChoiceFromEdit(ComboData& cb) {
  if (!cb.edit) return;
  const LRESULT length = SendMessageW(cb.edit, WM_GETTEXTLENGTH, 0, 0);
  std::u16string text(size_t(std::max<LRESULT>(length, 0)) + 1, u'\0');
  GetWindowTextW(cb.edit, text.data(), int(text.size()));
  const LRESULT found = text[0] ? SendMessageW(cb.list, LB_FINDSTRING, WPARAM(-1),
                                               reinterpret_cast<LPARAM>(text.c_str()))
                                : LB_ERR;
  SendMessageW(cb.list, LB_SETCURSEL, found == LB_ERR ? WPARAM(-1) : WPARAM(found), 0);
}

// The LB_ message that does what a CB_ message asks; 0 for those handled here.
UINT ListMessageFor(UINT msg) {
  switch (msg) {
    case CB_ADDSTRING: return LB_ADDSTRING;
    case CB_INSERTSTRING: return LB_INSERTSTRING;
    case CB_DELETESTRING: return LB_DELETESTRING;
    case CB_GETCOUNT: return LB_GETCOUNT;
    case CB_GETCURSEL: return LB_GETCURSEL;
    case CB_GETLBTEXT: return LB_GETTEXT;
    case CB_GETLBTEXTLEN: return LB_GETTEXTLEN;
    case CB_FINDSTRING: return LB_FINDSTRING;
    case CB_FINDSTRINGEXACT: return LB_FINDSTRINGEXACT;
    case CB_GETITEMDATA: return LB_GETITEMDATA;
    case CB_SETITEMDATA: return LB_SETITEMDATA;
    case CB_GETTOPINDEX: return LB_GETTOPINDEX;
    case CB_SETTOPINDEX: return LB_SETTOPINDEX;
    case CB_GETHORIZONTALEXTENT: return LB_GETHORIZONTALEXTENT;
    case CB_SETHORIZONTALEXTENT: return LB_SETHORIZONTALEXTENT;
    case CB_SETLOCALE: return LB_SETLOCALE;
    case CB_GETLOCALE: return LB_GETLOCALE;
    case CB_INITSTORAGE: return LB_INITSTORAGE;
    case CB_DIR: return LB_DIR;
  }
  return 0;
}

LRESULT SetItemHeight(ComboData& cb, WPARAM index, LPARAM height) {
  const int h = int(short(LOWORD(height)));
  if (h <= 0 || h > 255) return CB_ERR;
  if (int(index) != -1) return SendMessageW(cb.list, LB_SETITEMHEIGHT, index, height);
  cb.itemHeight = h;
  if (Droppable(cb.hwnd)) {
    RECT window{};
    GetWindowRect(cb.hwnd, &window);
    SetWindowPos(cb.hwnd, nullptr, 0, 0, window.right - window.left, FieldHeight(cb),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  Layout(cb);
  InvalidateRect(cb.hwnd, nullptr, TRUE);
  return CB_OKAY;
}

LRESULT SetChoice(ComboData& cb, WPARAM index) {
  const LRESULT result = SendMessageW(cb.list, LB_SETCURSEL, index, 0);
  ShowChoice(cb, int(result));
  return int(index) == -1 ? CB_ERR : result;
}

LRESULT SelectString(ComboData& cb, WPARAM after, LPARAM text) {
  const LRESULT found = SendMessageW(cb.list, LB_FINDSTRING, after, text);
  if (found != LB_ERR) SetChoice(cb, WPARAM(found));
  return found;
}

LRESULT DroppedRect(const ComboData& cb, LPARAM out) {
  auto* rect = reinterpret_cast<RECT*>(out);
  if (!rect) return CB_ERR;
  GetWindowRect(cb.hwnd, rect);
  rect->bottom = rect->top + FieldHeight(cb) + cb.droppedHeight;
  if (cb.droppedWidth > rect->right - rect->left) rect->right = rect->left + cb.droppedWidth;
  return TRUE;
}

LRESULT InfoOf(const ComboData& cb, LPARAM out) {
  auto* info = reinterpret_cast<COMBOBOXINFO*>(out);
  if (!info || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
  info->rcItem = FieldRect(cb);
  info->rcButton = ButtonRect(cb);
  info->stateButton = Droppable(cb.hwnd) ? (cb.buttonDown ? STATE_SYSTEM_PRESSED : 0)
                                         : STATE_SYSTEM_INVISIBLE;
  info->hwndCombo = cb.hwnd;
  info->hwndItem = cb.edit ? cb.edit : cb.hwnd;
  info->hwndList = cb.list;
  return TRUE;
}

// Changes to the items keep the field in step with the list.
LRESULT ChangeItems(ComboData& cb, UINT msg, UINT listMsg, WPARAM wParam, LPARAM lParam) {
  SyncListStyle(cb);
  const LRESULT result = SendMessageW(cb.list, listMsg, wParam, lParam);
  if (msg == CB_DELETESTRING || msg == CB_RESETCONTENT) InvalidateField(cb);
  return result;
}

}  // namespace

void ShowChoice(ComboData& cb, int index) {
  FillEdit(cb, index);
  InvalidateField(cb);
}

bool ComboMessage(ComboData& cb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg < CB_GETEDITSEL || msg > CB_GETCOMBOBOXINFO) return false;
  if (const UINT listMsg = ListMessageFor(msg)) {
    *result = ChangeItems(cb, msg, listMsg, wParam, lParam);
    return true;
  }
  switch (msg) {
    case CB_RESETCONTENT:
      *result = ChangeItems(cb, msg, LB_RESETCONTENT, 0, 0);
      FillEdit(cb, -1);
      return true;
    case CB_SETCURSEL: *result = SetChoice(cb, wParam); return true;
    case CB_SELECTSTRING: *result = SelectString(cb, wParam, lParam); return true;
    case CB_SHOWDROPDOWN:
      if (wParam) DropDown(cb); else CloseUp(cb, false);
      *result = TRUE;
      return true;
    case CB_GETDROPPEDSTATE: *result = cb.dropped; return true;
    case CB_GETDROPPEDCONTROLRECT: *result = DroppedRect(cb, lParam); return true;
    case CB_SETITEMHEIGHT: *result = SetItemHeight(cb, wParam, lParam); return true;
    case CB_GETITEMHEIGHT:
      *result = int(wParam) == -1 ? cb.itemHeight : SendMessageW(cb.list, LB_GETITEMHEIGHT, wParam, 0);
      return true;
    case CB_SETEXTENDEDUI: cb.extendedUI = wParam != 0; *result = CB_OKAY; return true;
    case CB_GETEXTENDEDUI: *result = cb.extendedUI; return true;
    case CB_GETDROPPEDWIDTH: {
      RECT window{};
      GetWindowRect(cb.hwnd, &window);
      *result = std::max<LRESULT>(cb.droppedWidth, window.right - window.left);
      return true;
    }
    case CB_SETDROPPEDWIDTH:
      cb.droppedWidth = int(wParam);
      *result = SendMessageW(cb.hwnd, CB_GETDROPPEDWIDTH, 0, 0);
      return true;
    case CB_GETCOMBOBOXINFO: *result = InfoOf(cb, lParam); return true;
    case CB_LIMITTEXT:
      *result = cb.edit ? (SendMessageW(cb.edit, EM_LIMITTEXT, wParam, 0), TRUE) : CB_ERR;
      return true;
    case CB_GETEDITSEL:
      *result = cb.edit ? SendMessageW(cb.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
      return true;
    case CB_SETEDITSEL:
      *result = cb.edit ? (SendMessageW(cb.edit, EM_SETSEL, WPARAM(short(LOWORD(lParam))),
                                        LPARAM(short(HIWORD(lParam)))), TRUE)
                        : CB_ERR;
      return true;
  }
  *result = CB_ERR;
  return true;
}

void ChildCommand(ComboData& cb, HWND child, WORD code) {
  if (child && child == cb.edit) {
    switch (code) {
      case EN_UPDATE: if (!cb.fillingEdit) NotifyCombo(cb, CBN_EDITUPDATE); break;
      case EN_CHANGE:
        if (cb.fillingEdit) break;
        if (cb.dropped) ChoiceFromEdit(cb);
        NotifyCombo(cb, CBN_EDITCHANGE);
        break;
      case EN_SETFOCUS:
        if (!cb.focused) {
          cb.focused = true;
          NotifyCombo(cb, CBN_SETFOCUS);
        }
        break;
      case EN_KILLFOCUS: {
        HWND now = GetFocus();
        if (now == cb.hwnd || now == cb.list) break;
        if (cb.dropped) CloseUp(cb, false);
        cb.focused = false;
        NotifyCombo(cb, CBN_KILLFOCUS);
        break;
      }
    }
    return;
  }
  if (child && child == cb.list && !Droppable(cb.hwnd)) {
    // The simple kind's list is always there: the user chooses in it directly.
    if (code == LBN_SELCHANGE) {
      ShowChoice(cb, CurrentChoice(cb));
      NotifyCombo(cb, CBN_SELENDOK);
      NotifyCombo(cb, CBN_SELCHANGE);
    } else if (code == LBN_DBLCLK) {
      NotifyCombo(cb, CBN_DBLCLK);
    }
  }
}

}  // namespace talix::user::controls

BOOL GetComboBoxInfo(HWND hwndCombo, PCOMBOBOXINFO info) {
  return SendMessageW(hwndCombo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(info)) != 0;
}
