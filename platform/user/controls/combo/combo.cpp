// The "ComboBox" window procedure: the state's lifetime, the children, the layout, the
// font, the focus, the text and painting; CB_ messages, the drop-down and input are in
// combo_list.cpp and combo_dropdown.cpp.
#include "platform/user/controls/combo/combo.h"

#include "platform/user/controls/combo/combo_data.h"
#include "platform/user/controls/control_draw.h"

#include <algorithm>
#include <string>

namespace talix::user::controls {

ComboData* ComboOf(HWND hwnd) { return reinterpret_cast<ComboData*>(GetWindowLongPtrW(hwnd, 0)); }

int KindOf(HWND hwnd) {
  const int kind = int(GetWindowLongW(hwnd, GWL_STYLE) & 3);
  return kind == 0 ? CBS_SIMPLE : kind;
}
bool Droppable(HWND hwnd) { return KindOf(hwnd) != CBS_SIMPLE; }
bool ComboOwnerDrawn(HWND hwnd) {
  return (GetWindowLongW(hwnd, GWL_STYLE) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

int FieldHeight(const ComboData& cb) { return cb.itemHeight + 6; }

RECT ButtonRect(const ComboData& cb) {
  RECT client{};
  GetClientRect(cb.hwnd, &client);
  if (!Droppable(cb.hwnd)) return RECT{client.right, 0, client.right, 0};
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  return RECT{std::max(client.right - 2 - width, 2), 2, client.right - 2, FieldHeight(cb) - 2};
}

RECT FieldRect(const ComboData& cb) {
  const RECT button = ButtonRect(cb);
  return RECT{3, 3, std::max(button.left - 1, 3), FieldHeight(cb) - 3};
}

void NotifyCombo(const ComboData& cb, WORD code) { NotifyParent(cb.hwnd, code); }

namespace {

// A drop-down kind keeps the field's height; the rest of a height asked for is the
// dropped list's.
void KeepFieldHeight(ComboData& cb, WINDOWPOS* pos) {
  if (!Droppable(cb.hwnd) || (pos->flags & SWP_NOSIZE) || cb.itemHeight <= 0) return;
  if (pos->cy > FieldHeight(cb)) cb.droppedHeight = pos->cy - FieldHeight(cb);
  pos->cy = FieldHeight(cb);
}

void MeasureField(ComboData& cb) {
  if (ComboOwnerDrawn(cb.hwnd)) {
    MEASUREITEMSTRUCT m{ODT_COMBOBOX, UINT(GetDlgCtrlID(cb.hwnd)), UINT(-1), 0,
                        UINT(FontHeightOf(cb.hwnd, cb.font)), 0};
    SendMessageW(GetParent(cb.hwnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    cb.itemHeight = int(m.itemHeight);
  } else {
    cb.itemHeight = FontHeightOf(cb.hwnd, cb.font) + 2;
  }
}

// The list is made plain and takes the combo box's item styles once it reports to the
// combo box, so that its first WM_MEASUREITEM (through WM_SETFONT) comes here too.
HWND MakeList(ComboData& cb) {
  const bool simple = !Droppable(cb.hwnd);
  const DWORD kind = simple ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_BORDER;
  HWND list = CreateWindowExW(simple ? WS_EX_CLIENTEDGE : WS_EX_TOOLWINDOW, u"ListBox", nullptr,
                              kind | WS_VSCROLL | LBS_NOTIFY | LBS_COMBOBOX | LBS_NOINTEGRALHEIGHT,
                              0, 0, 10, 10, cb.hwnd, simple ? HMENU(INT_PTR(kComboListId)) : nullptr,
                              HINSTANCE(GetWindowLongPtrW(cb.hwnd, GWLP_HINSTANCE)), nullptr);
  if (!list) return nullptr;
  // A popup's id would be a menu: the popup list has none. It hears its owner, the combo
  // box, not the combo box's top-level window.
  if (!simple) SetWindowLongPtrW(list, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(cb.hwnd));
  cb.list = list;
  SyncListStyle(cb);
  SendMessageW(list, WM_SETFONT, WPARAM(cb.font), FALSE);
  return list;
}

HWND MakeEdit(ComboData& cb, DWORD style) {
  if (KindOf(cb.hwnd) == CBS_DROPDOWNLIST) return nullptr;
  const DWORD editStyle = WS_CHILD | WS_VISIBLE | (style & CBS_AUTOHSCROLL ? ES_AUTOHSCROLL : 0);
  return CreateWindowExW(0, u"Edit", nullptr, editStyle, 0, 0, 10, 10, cb.hwnd,
                         HMENU(INT_PTR(kComboEditId)),
                         HINSTANCE(GetWindowLongPtrW(cb.hwnd, GWLP_HINSTANCE)), nullptr);
}

LRESULT Create(HWND hwnd, const CREATESTRUCTW* cs) {
  auto* cb = new ComboData;
  cb->hwnd = hwnd;
  SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(cb));
  MeasureField(*cb);
  cb->droppedHeight = std::max(int(cs->cy) - FieldHeight(*cb), cb->itemHeight * 4);
  cb->list = MakeList(*cb);
  cb->edit = MakeEdit(*cb, DWORD(cs->style));
  if (!cb->list || (KindOf(hwnd) != CBS_DROPDOWNLIST && !cb->edit)) return -1;
  SubclassEdit(*cb);
  if (Droppable(hwnd))
    SetWindowPos(hwnd, nullptr, 0, 0, cs->cx, FieldHeight(*cb),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Layout(*cb);
  return 0;
}

void Destroy(HWND hwnd) {
  ComboData* cb = ComboOf(hwnd);
  if (!cb) return;
  SetWindowLongPtrW(hwnd, 0, 0);
  delete cb;
}

// A popup list is no child: it goes with its combo box, while the combo box can still
// hear what the list says as it goes.
void DestroyPopupList(ComboData& cb) {
  if (cb.dropped) ReleaseCapture();
  cb.dropped = false;
  HWND list = cb.list;
  if (!Droppable(cb.hwnd) || !IsWindow(list)) return;
  cb.list = nullptr;
  DestroyWindow(list);
}

void SetFont(ComboData& cb, HFONT font, bool redraw) {
  cb.font = font;
  if (cb.edit) SendMessageW(cb.edit, WM_SETFONT, WPARAM(font), FALSE);
  SendMessageW(cb.list, WM_SETFONT, WPARAM(font), FALSE);
  if (!ComboOwnerDrawn(cb.hwnd)) MeasureField(cb);
  Layout(cb);
  if (redraw) InvalidateRect(cb.hwnd, nullptr, TRUE);
}

void Focus(ComboData& cb, bool gained, HWND other) {
  if (gained) {
    if (cb.edit && other != cb.edit) {
      SetFocus(cb.edit);  // the edit reports the focus through EN_SETFOCUS
      return;
    }
  } else if (other && (other == cb.edit || other == cb.list || other == cb.hwnd)) {
    return;
  }
  if (!gained && cb.dropped) CloseUp(cb, false);
  if (cb.focused == gained) return;
  cb.focused = gained;
  InvalidateField(cb);
  NotifyCombo(cb, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

// WM_GETTEXT of a drop-down list: the chosen item's text.
LRESULT ChoiceText(ComboData& cb, WPARAM size, LPARAM buffer, bool lengthOnly) {
  const int index = CurrentChoice(cb);
  const LRESULT length = index < 0 ? 0 : SendMessageW(cb.list, LB_GETTEXTLEN, index, 0);
  if (lengthOnly || length < 0) return std::max<LRESULT>(length, 0);
  auto* out = reinterpret_cast<WCHAR*>(buffer);
  if (!out || size == 0) return 0;
  std::u16string text(size_t(length) + 1, u'\0');
  if (length > 0) SendMessageW(cb.list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  const size_t n = std::min<size_t>(size_t(length), size_t(size) - 1);
  std::copy_n(text.data(), n, out);
  out[n] = u'\0';
  return LRESULT(n);
}

bool WindowMessage(ComboData& cb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(cb.hwnd, &ps);
      if (hdc) PaintCombo(cb, hdc);
      EndPaint(cb.hwnd, &ps);
      return true;
    }
    case WM_PRINTCLIENT: PaintCombo(cb, reinterpret_cast<HDC>(wParam)); return true;
    case WM_ERASEBKGND: *result = 1; return true;
    case WM_SETFONT: SetFont(cb, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return true;
    case WM_GETFONT: *result = reinterpret_cast<LRESULT>(cb.font); return true;
    case WM_SETFOCUS: Focus(cb, true, reinterpret_cast<HWND>(wParam)); return true;
    case WM_KILLFOCUS: Focus(cb, false, reinterpret_cast<HWND>(wParam)); return true;
    case WM_WINDOWPOSCHANGING: KeepFieldHeight(cb, reinterpret_cast<WINDOWPOS*>(lParam)); return false;
    case WM_SIZE: Layout(cb); InvalidateRect(cb.hwnd, nullptr, TRUE); return true;
    case WM_ENABLE:
      if (cb.edit) EnableWindow(cb.edit, wParam != 0);
      EnableWindow(cb.list, wParam != 0);
      InvalidateRect(cb.hwnd, nullptr, TRUE);
      return true;
    case WM_STYLECHANGED: SyncListStyle(cb); InvalidateRect(cb.hwnd, nullptr, TRUE); return true;
    case WM_SETREDRAW:
      cb.redraw = wParam != 0;
      if (cb.edit) SendMessageW(cb.edit, WM_SETREDRAW, wParam, 0);
      SendMessageW(cb.list, WM_SETREDRAW, wParam, 0);
      *result = DefWindowProcW(cb.hwnd, msg, wParam, lParam);
      return true;
    case WM_SETTEXT:
      if (!cb.edit) return false;
      cb.fillingEdit = true;  // the program's text is no edit by the user
      *result = SendMessageW(cb.edit, msg, wParam, lParam);
      cb.fillingEdit = false;
      return true;
    case WM_GETTEXT:
      *result = cb.edit ? SendMessageW(cb.edit, msg, wParam, lParam)
                        : ChoiceText(cb, wParam, lParam, false);
      return true;
    case WM_GETTEXTLENGTH:
      *result = cb.edit ? SendMessageW(cb.edit, msg, 0, 0) : ChoiceText(cb, 0, 0, true);
      return true;
    case WM_COMMAND:
      ChildCommand(cb, reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return true;
    case WM_MEASUREITEM:
    case WM_DRAWITEM: *result = ForwardItemRequest(cb, msg, lParam); return true;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
      *result = SendMessageW(GetParent(cb.hwnd), msg, wParam, lParam);
      if (!*result) *result = DefWindowProcW(cb.hwnd, msg, wParam, lParam);
      return true;
    case WM_GETDLGCODE: *result = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
    case WM_DESTROY: DestroyPopupList(cb); return true;
  }
  return false;
}

}  // namespace

void Layout(ComboData& cb) {
  RECT client{};
  GetClientRect(cb.hwnd, &client);
  const RECT field = FieldRect(cb);
  if (cb.edit)
    SetWindowPos(cb.edit, nullptr, field.left, field.top, field.right - field.left,
                 field.bottom - field.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (!Droppable(cb.hwnd) && cb.list)
    SetWindowPos(cb.list, nullptr, 0, FieldHeight(cb), client.right,
                 std::max(int(client.bottom) - FieldHeight(cb), 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) return Create(hwnd, reinterpret_cast<CREATESTRUCTW*>(lParam));
  if (msg == WM_NCDESTROY) {
    Destroy(hwnd);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  ComboData* cb = ComboOf(hwnd);
  if (!cb) return DefWindowProcW(hwnd, msg, wParam, lParam);
  LRESULT result = 0;
  if (ComboMessage(*cb, msg, wParam, lParam, &result) ||
      ComboInput(*cb, msg, wParam, lParam, &result) ||
      WindowMessage(*cb, msg, wParam, lParam, &result))
    return result;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace talix::user::controls
