// WM_NOTIFY from the list view to its parent.
#include "platform/comctl/listview/listview_state.h"

namespace talix::comctl::listview {

LRESULT Notify(const ListViewState& lv, UINT code, NMHDR* hdr) {
  hdr->hwndFrom = lv.hwnd;
  hdr->idFrom = UINT_PTR(GetWindowLongPtrW(lv.hwnd, GWLP_ID));
  hdr->code = code;
  return SendMessageW(GetParent(lv.hwnd), WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

LRESULT NotifyItem(const ListViewState& lv, UINT code, int item, int subItem, UINT newState, UINT oldState,
                   UINT changed, LPARAM lParam, POINT pt) {
  // NMITEMACTIVATE begins with NMLISTVIEW's fields, so one record serves both.
  NMITEMACTIVATE nm{};
  nm.iItem = item;
  nm.iSubItem = subItem;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = changed;
  nm.ptAction = pt;
  nm.lParam = lParam;
  if (GetKeyState(VK_SHIFT) < 0) nm.uKeyFlags |= LVKF_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) nm.uKeyFlags |= LVKF_CONTROL;
  if (GetKeyState(VK_MENU) < 0) nm.uKeyFlags |= LVKF_ALT;
  return Notify(lv, code, &nm.hdr);
}

}  // namespace talix::comctl::listview
