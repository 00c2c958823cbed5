// The "ListBox" window procedure: the state's lifetime, styles, the owner, focus, fonts
// and painting; LB_ messages and input are in listbox_messages.cpp and listbox_input.cpp.
#include "platform/user/controls/listbox.h"

#include "platform/user/controls/listbox_data.h"

namespace talix::user::controls {

ListBoxData* DataOf(HWND hwnd) {
  return reinterpret_cast<ListBoxData*>(GetWindowLongPtrW(hwnd, 0));
}

LONG Style(HWND hwnd) { return GetWindowLongW(hwnd, GWL_STYLE); }
bool OwnerDrawn(LONG style) { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool VariableHeight(LONG style) { return (style & LBS_OWNERDRAWVARIABLE) != 0; }
bool HasStrings(LONG style) { return !OwnerDrawn(style) || (style & LBS_HASSTRINGS); }

SelectionMode ModeOf(LONG style) {
  if (style & LBS_NOSEL) return SelectionMode::None;
  if (style & LBS_EXTENDEDSEL) return SelectionMode::Extended;
  if (style & LBS_MULTIPLESEL) return SelectionMode::Multiple;
  return SelectionMode::Single;
}

HWND OwnerOf(HWND hwnd) {
  if (Style(hwnd) & WS_CHILD) return GetParent(hwnd);
  return GetWindow(hwnd, GW_OWNER);
}

void Notify(const ListBoxData& lb, int code) {
  HWND owner = OwnerOf(lb.hwnd);
  if (!owner) return;
  WORD id = WORD(GetWindowLongPtrW(lb.hwnd, GWLP_ID));
  SendMessageW(owner, WM_COMMAND, MAKEWPARAM(id, WORD(code)), reinterpret_cast<LPARAM>(lb.hwnd));
}

void NotifyIfAsked(const ListBoxData& lb, int code) {
  if (Style(lb.hwnd) & LBS_NOTIFY) Notify(lb, code);
}

namespace {

// Shrinks a list box of fixed-height items to a whole number of them, as documented for
// list boxes without LBS_NOINTEGRALHEIGHT.
void FitIntegralHeight(ListBoxData& lb) {
  LONG style = Style(lb.hwnd);
  if ((style & LBS_NOINTEGRALHEIGHT) || VariableHeight(style) || lb.itemHeight <= 0) return;
  RECT client, window;
  GetClientRect(lb.hwnd, &client);
  int extra = client.bottom % lb.itemHeight;
  if (extra == 0 || client.bottom < lb.itemHeight) return;
  GetWindowRect(lb.hwnd, &window);
  SetWindowPos(lb.hwnd, nullptr, 0, 0, window.right - window.left,
               window.bottom - window.top - extra, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT Create(HWND hwnd) {
  auto* lb = new ListBoxData;
  lb->hwnd = hwnd;
  lb->scrollBar = (Style(hwnd) & WS_VSCROLL) != 0;
  SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(lb));
  MeasureFixedHeight(*lb);
  FitIntegralHeight(*lb);
  UpdateScrollBar(*lb);
  return 0;
}

void Destroy(HWND hwnd) {
  ListBoxData* lb = DataOf(hwnd);
  if (!lb) return;
  SetWindowLongPtrW(hwnd, 0, 0);
  delete lb;
}

void Paint(ListBoxData& lb) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(lb.hwnd, &ps);
  if (hdc) PaintListBox(lb, hdc, ps.rcPaint);
  EndPaint(lb.hwnd, &ps);
}

void SetFont(ListBoxData& lb, HFONT font, bool redraw) {
  lb.font = font;
  MeasureFixedHeight(lb);
  UpdateScrollBar(lb);
  if (redraw) InvalidateAll(lb);
}

void Focus(ListBoxData& lb, bool gained) {
  InvalidateItem(lb, lb.model.caret);
  Notify(lb, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

// The messages of the window itself; false for those left to DefWindowProcW.
bool WindowMessage(ListBoxData& lb, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case WM_PAINT: Paint(lb); return true;
    case WM_PRINTCLIENT: {
      RECT all;
      GetClientRect(lb.hwnd, &all);
      PaintListBox(lb, reinterpret_cast<HDC>(wParam), all);
      return true;
    }
    case WM_ERASEBKGND: *result = 1; return true;  // the paint fills the background
    case WM_SETFONT: SetFont(lb, reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return true;
    case WM_GETFONT: *result = reinterpret_cast<LRESULT>(lb.font); return true;
    case WM_SETFOCUS: Focus(lb, true); return true;
    case WM_KILLFOCUS: Focus(lb, false); return true;
    case WM_SIZE: UpdateScrollBar(lb); InvalidateAll(lb); return true;
    case WM_ENABLE: InvalidateAll(lb); return true;
    case WM_SETREDRAW:
      lb.redraw = wParam != 0;
      if (lb.redraw) InvalidateAll(lb);
      return true;
    case WM_VSCROLL: OnVScroll(lb, LOWORD(wParam)); return true;
    case WM_MOUSEWHEEL: OnWheel(lb, GET_WHEEL_DELTA_WPARAM(wParam)); return true;
    case WM_GETDLGCODE: *result = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
    case WM_DESTROY: ResetContent(lb); return true;  // owner-drawn items hear WM_DELETEITEM
  }
  return false;
}

}  // namespace

LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) return Create(hwnd);
  if (msg == WM_NCDESTROY) {
    Destroy(hwnd);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  ListBoxData* lb = DataOf(hwnd);
  if (!lb) return DefWindowProcW(hwnd, msg, wParam, lParam);
  LRESULT result = 0;
  if (ListBoxMessage(*lb, msg, wParam, lParam, &result) ||
      ListBoxInput(*lb, msg, wParam, lParam, &result) ||
      WindowMessage(*lb, msg, wParam, lParam, &result))
    return result;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace talix::user::controls
