// The combo box's own subclass of its edit: the keys that open, close and move in the
// list reach the combo box; everything else is the edit's.
#include "platform/user/controls/combo/combo.h"

#include "platform/user/controls/combo/combo_data.h"

namespace talix::user::controls {
namespace {

constexpr WCHAR kComboProp[] = u"TalixComboOfEdit";

bool IsComboKey(WPARAM key) {
  switch (key) {
    case VK_F4: case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT:
    case VK_RETURN: case VK_ESCAPE:
      return true;
  }
  return false;
}

LRESULT CALLBACK ComboEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND combo = static_cast<HWND>(GetPropW(hwnd, kComboProp));
  ComboData* cb = combo ? ComboOf(combo) : nullptr;
  if (!cb || !cb->editProc) return DefWindowProcW(hwnd, msg, wParam, lParam);
  WNDPROC editProc = cb->editProc;
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (IsComboKey(wParam) && ComboKey(*cb, wParam)) return 0;
      break;
    case WM_CHAR:
      // Enter and Escape were the list's; the edit would only beep at them.
      if ((wParam == u'\r' || wParam == 0x1B) && !(GetWindowLongW(hwnd, GWL_STYLE) & ES_MULTILINE))
        return 0;
      break;
    case WM_MOUSEWHEEL: return SendMessageW(combo, msg, wParam, lParam);
    case WM_NCDESTROY: RemovePropW(hwnd, kComboProp); break;
  }
  return CallWindowProcW(editProc, hwnd, msg, wParam, lParam);
}

}  // namespace

void SubclassEdit(ComboData& cb) {
  if (!cb.edit) return;
  SetPropW(cb.edit, kComboProp, cb.hwnd);
  cb.editProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(cb.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc)));
}

}  // namespace talix::user::controls
