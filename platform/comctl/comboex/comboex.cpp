// The ComboBoxEx32 window procedure: the inner combo box, the items, the image list and
// the messages passed through.
#include "platform/comctl/comboex/comboex.h"

#include "platform/comctl/comboex/comboex_state.h"

#include <algorithm>
#include <string>

namespace talix::comctl::comboex {
namespace {

ComboExData* DataOf(HWND hwnd) { return reinterpret_cast<ComboExData*>(GetWindowLongPtrW(hwnd, 0)); }

// The window is as tall as its inner combo box, which keeps its field's height whatever
// it is given (the rest is its dropped list's).
void FitToCombo(const ComboExData& ex, int cx, int cy) {
  SetWindowPos(ex.combo, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  RECT inner{};
  GetWindowRect(ex.combo, &inner);
  if (inner.bottom - inner.top != cy)
    SetWindowPos(ex.hwnd, nullptr, 0, 0, cx, inner.bottom - inner.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void FitToCombo(const ComboExData& ex) {
  RECT client{};
  GetClientRect(ex.hwnd, &client);
  FitToCombo(ex, client.right, client.bottom);
}

LRESULT Create(HWND hwnd, const CREATESTRUCTW* cs) {
  auto* ex = new ComboExData;
  ex->hwnd = hwnd;
  SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(ex));
  const DWORD kind = (cs->style & 3) ? DWORD(cs->style & 3) : DWORD(CBS_DROPDOWN);
  ex->combo = CreateWindowExW(0, u"ComboBox", nullptr,
                              WS_CHILD | WS_VISIBLE | kind | CBS_OWNERDRAWFIXED |
                                  CBS_HASSTRINGS | (cs->style & CBS_AUTOHSCROLL),
                              0, 0, cs->cx, cs->cy, hwnd, nullptr, cs->hInstance, nullptr);
  if (!ex->combo) return -1;
  FitToCombo(*ex, cs->cx, cs->cy);
  return 0;
}

// The text of `item` (CBEIF_TEXT) or empty.
const WCHAR* TextOf(const COMBOBOXEXITEMW& item) {
  return (item.mask & CBEIF_TEXT) && item.pszText ? item.pszText : u"";
}

void Apply(ExItem& stored, const COMBOBOXEXITEMW& item) {
  if (item.mask & CBEIF_IMAGE) stored.image = item.iImage;
  if (item.mask & CBEIF_SELECTEDIMAGE) stored.selectedImage = item.iSelectedImage;
  if (item.mask & CBEIF_OVERLAY) stored.overlay = item.iOverlay;
  if (item.mask & CBEIF_INDENT) stored.indent = item.iIndent;
  if (item.mask & CBEIF_LPARAM) stored.value = item.lParam;
}

LRESULT InsertItem(ComboExData& ex, const COMBOBOXEXITEMW* item) {
  if (!item) return -1;
  const INT_PTR count = INT_PTR(ex.items.size());
  const INT_PTR at = item->iItem < 0 ? count : item->iItem;
  if (at > count) return -1;
  const LRESULT index = SendMessageW(ex.combo, CB_INSERTSTRING, WPARAM(at),
                                     reinterpret_cast<LPARAM>(TextOf(*item)));
  if (index < 0) return -1;
  ExItem stored;
  Apply(stored, *item);
  ex.items.insert(ex.items.begin() + index, stored);
  return index;
}

// The index an item record names: -1 is the chosen item.
INT_PTR IndexOf(const ComboExData& ex, INT_PTR asked) {
  return asked == -1 ? INT_PTR(SendMessageW(ex.combo, CB_GETCURSEL, 0, 0)) : asked;
}

LRESULT SetItem(ComboExData& ex, const COMBOBOXEXITEMW* item) {
  if (!item) return FALSE;
  const INT_PTR index = IndexOf(ex, item->iItem);
  if (index < 0 || size_t(index) >= ex.items.size()) return FALSE;
  Apply(ex.items[size_t(index)], *item);
  if (item->mask & CBEIF_TEXT) {
    const LRESULT chosen = SendMessageW(ex.combo, CB_GETCURSEL, 0, 0);
    SendMessageW(ex.combo, CB_DELETESTRING, WPARAM(index), 0);
    SendMessageW(ex.combo, CB_INSERTSTRING, WPARAM(index), reinterpret_cast<LPARAM>(TextOf(*item)));
    if (chosen == index) SendMessageW(ex.combo, CB_SETCURSEL, WPARAM(index), 0);
  }
  InvalidateRect(ex.combo, nullptr, TRUE);
  return TRUE;
}

// Fills the asked fields; the text is cut to the caller's buffer and always terminated.
LRESULT GetItem(const ComboExData& ex, COMBOBOXEXITEMW* item) {
  if (!item) return FALSE;
  const INT_PTR index = IndexOf(ex, item->iItem);
  if (index < 0 || size_t(index) >= ex.items.size()) return FALSE;
  const ExItem& stored = ex.items[size_t(index)];
  if (item->mask & CBEIF_IMAGE) item->iImage = stored.image;
  if (item->mask & CBEIF_SELECTEDIMAGE) item->iSelectedImage = stored.selectedImage;
  if (item->mask & CBEIF_OVERLAY) item->iOverlay = stored.overlay;
  if (item->mask & CBEIF_INDENT) item->iIndent = stored.indent;
  if (item->mask & CBEIF_LPARAM) item->lParam = stored.value;
  if ((item->mask & CBEIF_TEXT) && item->pszText && item->cchTextMax > 0) {
    const LRESULT length = SendMessageW(ex.combo, CB_GETLBTEXTLEN, WPARAM(index), 0);
    std::u16string text(size_t(std::max<LRESULT>(length, 0)) + 1, u'\0');
    if (length > 0) SendMessageW(ex.combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
    const size_t n = std::min<size_t>(size_t(std::max<LRESULT>(length, 0)), size_t(item->cchTextMax) - 1);
    std::copy_n(text.data(), n, item->pszText);
    item->pszText[n] = u'\0';
  }
  return TRUE;
}

LRESULT DeleteItem(ComboExData& ex, WPARAM index) {
  if (index >= ex.items.size()) return CB_ERR;
  ex.items.erase(ex.items.begin() + ptrdiff_t(index));
  return SendMessageW(ex.combo, CB_DELETESTRING, index, 0);
}

LRESULT SetImageList(ComboExData& ex, HIMAGELIST images) {
  HIMAGELIST old = ex.images;
  ex.images = images;
  SendMessageW(ex.combo, CB_SETITEMHEIGHT, WPARAM(-1), RowHeight(ex));
  SendMessageW(ex.combo, CB_SETITEMHEIGHT, 0, RowHeight(ex));
  FitToCombo(ex);
  InvalidateRect(ex.hwnd, nullptr, TRUE);
  return reinterpret_cast<LRESULT>(old);
}

// The inner combo box's notifications, as the outer window's.
void Forward(const ComboExData& ex, WPARAM wParam) {
  const WORD id = WORD(GetWindowLongPtrW(ex.hwnd, GWLP_ID));
  SendMessageW(GetParent(ex.hwnd), WM_COMMAND, MAKEWPARAM(id, HIWORD(wParam)),
               reinterpret_cast<LPARAM>(ex.hwnd));
}

bool Handle(ComboExData& ex, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case CBEM_INSERTITEMW: *result = InsertItem(ex, reinterpret_cast<COMBOBOXEXITEMW*>(lParam)); return true;
    case CBEM_SETITEMW: *result = SetItem(ex, reinterpret_cast<COMBOBOXEXITEMW*>(lParam)); return true;
    case CBEM_GETITEMW: *result = GetItem(ex, reinterpret_cast<COMBOBOXEXITEMW*>(lParam)); return true;
    case CBEM_DELETEITEM: *result = DeleteItem(ex, wParam); return true;
    case CB_RESETCONTENT:
      ex.items.clear();
      *result = SendMessageW(ex.combo, msg, 0, 0);
      return true;
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
      *result = CB_ERR;  // items come with CBEM_INSERTITEMW
      return true;
    case CBEM_SETIMAGELIST: *result = SetImageList(ex, reinterpret_cast<HIMAGELIST>(lParam)); return true;
    case CBEM_GETIMAGELIST: *result = reinterpret_cast<LRESULT>(ex.images); return true;
    case CBEM_GETCOMBOCONTROL: *result = reinterpret_cast<LRESULT>(ex.combo); return true;
    case CBEM_GETEDITCONTROL: {
      COMBOBOXINFO info{};
      info.cbSize = sizeof(info);
      const bool edit = GetComboBoxInfo(ex.combo, &info) && info.hwndItem != ex.combo;
      *result = reinterpret_cast<LRESULT>(edit ? info.hwndItem : nullptr);
      return true;
    }
    case CBEM_SETEXSTYLE:
    case CBEM_SETEXTENDEDSTYLE: {
      const DWORD old = ex.exStyle;
      const DWORD mask = msg == CBEM_SETEXTENDEDSTYLE && wParam ? DWORD(wParam) : ~0u;
      ex.exStyle = (ex.exStyle & ~mask) | (DWORD(lParam) & mask);
      *result = old;
      return true;
    }
    case CBEM_GETEXTENDEDSTYLE: *result = ex.exStyle; return true;
    case CBEM_HASEDITCHANGED: *result = FALSE; return true;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == ex.combo) Forward(ex, wParam);
      return true;
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (m) m->itemHeight = RowHeight(ex);
      *result = TRUE;
      return true;
    }
    case WM_DRAWITEM:
      if (auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam)) DrawItem(ex, *d);
      *result = TRUE;
      return true;
    case WM_SETFONT:
      ex.font = reinterpret_cast<HFONT>(wParam);
      *result = SendMessageW(ex.combo, msg, wParam, lParam);
      SetImageList(ex, ex.images);  // the rows follow the font
      return true;
    case WM_GETFONT: *result = reinterpret_cast<LRESULT>(ex.font); return true;
    case WM_SIZE: FitToCombo(ex, LOWORD(lParam), HIWORD(lParam)); return true;
    case WM_SETFOCUS: SetFocus(ex.combo); return true;
    case WM_ENABLE: EnableWindow(ex.combo, wParam != 0); return true;
    case WM_ERASEBKGND: *result = 1; return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
      *result = SendMessageW(GetParent(ex.hwnd), msg, wParam, lParam);
      if (!*result) *result = DefWindowProcW(ex.hwnd, msg, wParam, lParam);
      return true;
  }
  // The other CB_ messages are the inner combo box's.
  if (msg >= CB_GETEDITSEL && msg <= CB_GETCOMBOBOXINFO) {
    *result = SendMessageW(ex.combo, msg, wParam, lParam);
    if (msg == CB_SETITEMHEIGHT) FitToCombo(ex);
    return true;
  }
  return false;
}

}  // namespace

LRESULT CALLBACK ComboExProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) return Create(hwnd, reinterpret_cast<CREATESTRUCTW*>(lParam));
  ComboExData* ex = DataOf(hwnd);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, 0, 0);
    delete ex;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  if (!ex) return DefWindowProcW(hwnd, msg, wParam, lParam);
  LRESULT result = 0;
  if (Handle(*ex, msg, wParam, lParam, &result)) return result;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace talix::comctl::comboex
