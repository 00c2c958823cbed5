// Adding, removing, finding and measuring a list box's items.
#include "platform/user/controls/listbox_data.h"

#include "platform/user/controls/control_draw.h"

#include <algorithm>

namespace talix::user::controls {
namespace {

UINT CtlId(const ListBoxData& lb) { return UINT(GetWindowLongPtrW(lb.hwnd, GWLP_ID)); }

// The owner's order of two items of an owner-drawn list without strings (WM_COMPAREITEM).
int OwnerCompare(const ListBoxData& lb, ULONG_PTR a, int indexB) {
  COMPAREITEMSTRUCT cmp{ODT_LISTBOX, CtlId(lb), lb.hwnd, UINT(-1), a, UINT(indexB),
                        lb.model.Item(indexB).data, lb.locale};
  return int(SendMessageW(OwnerOf(lb.hwnd), WM_COMPAREITEM, cmp.CtlID, reinterpret_cast<LPARAM>(&cmp)));
}

// Where a new item goes in sorted order: after the items that compare equal.
int SortedPosition(const ListBoxData& lb, const ListItem& item) {
  bool strings = HasStrings(Style(lb.hwnd));
  int lo = 0, hi = lb.model.Count();
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    int order = strings ? lstrcmpiW(item.text.c_str(), lb.model.Item(mid).text.c_str())
                        : OwnerCompare(lb, item.data, mid);
    if (order < 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

// WM_MEASUREITEM for one item (variable heights) or for all of them (itemID 0).
UINT Measure(const ListBoxData& lb, UINT itemID, ULONG_PTR data) {
  MEASUREITEMSTRUCT m{ODT_LISTBOX, CtlId(lb), itemID, 0, UINT(lb.itemHeight), data};
  RECT client;
  GetClientRect(lb.hwnd, &client);
  m.itemWidth = UINT(client.right);
  SendMessageW(OwnerOf(lb.hwnd), WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
  return std::max(m.itemHeight, 1u);
}

void SendDeleteItem(const ListBoxData& lb, int index) {
  DELETEITEMSTRUCT d{ODT_LISTBOX, CtlId(lb), UINT(index), lb.hwnd, lb.model.Item(index).data};
  SendMessageW(OwnerOf(lb.hwnd), WM_DELETEITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
}

bool Matches(const std::u16string& text, const WCHAR* what, bool exact) {
  size_t n = wcslen(what);
  if (exact) return lstrcmpiW(text.c_str(), what) == 0;
  return text.size() >= n && _wcsnicmp(text.c_str(), what, n) == 0;
}

}  // namespace

void MeasureFixedHeight(ListBoxData& lb) {
  LONG style = Style(lb.hwnd);
  if (!(style & LBS_OWNERDRAWFIXED) || lb.itemHeight <= 0)
    lb.itemHeight = std::max(FontHeightOf(lb.hwnd, lb.font), 1);
  if (style & LBS_OWNERDRAWFIXED) lb.itemHeight = int(Measure(lb, 0, 0));
}

int InsertItem(ListBoxData& lb, int index, const WCHAR* text, ULONG_PTR data, bool sorted) {
  LONG style = Style(lb.hwnd);
  ListItem item;
  if (HasStrings(style)) {
    item.text = text ? text : u"";
    item.data = data;
  } else {
    item.data = reinterpret_cast<ULONG_PTR>(text);  // the "string" is the item's data
  }
  if (index > lb.model.Count()) return LB_ERR;
  if (sorted && (style & LBS_SORT)) index = SortedPosition(lb, item);
  if (VariableHeight(style)) item.height = Measure(lb, UINT(index < 0 ? lb.model.Count() : index), item.data);
  int at = lb.model.Insert(index, std::move(item));
  UpdateScrollBar(lb);
  InvalidateAll(lb);
  return at;
}

int DeleteItem(ListBoxData& lb, int index) {
  if (!lb.model.Valid(index)) return LB_ERR;
  if (OwnerDrawn(Style(lb.hwnd))) SendDeleteItem(lb, index);
  lb.model.Erase(index);
  SetTop(lb, lb.model.top);  // back in range when the end came up
  UpdateScrollBar(lb);
  InvalidateAll(lb);
  return lb.model.Count();
}

void ResetContent(ListBoxData& lb) {
  if (OwnerDrawn(Style(lb.hwnd)))
    for (int i = 0; i < lb.model.Count(); ++i) SendDeleteItem(lb, i);
  lb.model.Clear();
  UpdateScrollBar(lb);
  InvalidateAll(lb);
}

int FindItem(const ListBoxData& lb, int after, const WCHAR* text, bool exact) {
  int count = lb.model.Count();
  if (count == 0) return LB_ERR;
  bool strings = HasStrings(Style(lb.hwnd));
  int start = (after < 0 || after >= count) ? 0 : after + 1;
  for (int n = 0; n < count; ++n) {
    int i = (start + n) % count;
    const ListItem& item = lb.model.Item(i);
    bool hit = strings ? (text && Matches(item.text, text, exact))
                       : item.data == reinterpret_cast<ULONG_PTR>(text);
    if (hit) return i;
  }
  return LB_ERR;
}

}  // namespace talix::user::controls
