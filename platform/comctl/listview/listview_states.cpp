// Item states: selection and focus with their notifications, finding rows by state, and
// sorting (which keeps every row's state and the focused row).
#include "platform/comctl/listview/listview_state.h"

#include <win/wstr.h>

namespace talix::comctl::listview {
namespace {

bool Selected(UINT state) { return (state & LVIS_SELECTED) != 0; }

// Changes one row's state bits, asking the parent first.
bool ChangeRow(ListViewState& lv, int index, UINT state, UINT mask) {
  Row& row = lv.rows.At(index);
  UINT old = row.state;
  UINT wanted = (old & ~mask) | (state & mask);
  if (wanted == old) return true;
  if (NotifyItem(lv, LVN_ITEMCHANGING, index, 0, wanted, old, LVIF_STATE, row.lParam)) return false;
  Row& now = lv.rows.At(index);  // the parent may not change the rows, but stay safe
  now.state = wanted;
  lv.selectedCount += int(Selected(wanted)) - int(Selected(old));
  if (wanted & LVIS_FOCUSED) lv.focused = index;
  else if (lv.focused == index) lv.focused = -1;
  InvalidateRow(lv, index);
  NotifyItem(lv, LVN_ITEMCHANGED, index, 0, wanted, old, LVIF_STATE, now.lParam);
  return true;
}

}  // namespace

void ClearSelection(ListViewState& lv, int except) {
  if (lv.selectedCount == 0 || (lv.selectedCount == 1 && lv.rows.Valid(except) &&
                                Selected(lv.rows.At(except).state)))
    return;
  std::vector<int> selected;
  lv.rows.ForEach(0, [&](int index, Row& row) {
    if (index != except && Selected(row.state)) selected.push_back(index);
    return int(selected.size()) < lv.selectedCount;
  });
  for (int index : selected) ChangeRow(lv, index, 0, LVIS_SELECTED);
}

bool SetState(ListViewState& lv, int index, UINT state, UINT mask) {
  if (index == -1) {
    bool all = true;
    for (int i = 0; i < lv.rows.Count(); ++i) all = SetState(lv, i, state, mask) && all;
    return all;
  }
  if (!lv.rows.Valid(index)) return false;
  bool single = (Style(lv) & LVS_SINGLESEL) != 0;
  if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && single) ClearSelection(lv, index);
  // One row holds the focus: the old one loses it first.
  if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED) && lv.focused != index && lv.rows.Valid(lv.focused))
    if (!ChangeRow(lv, lv.focused, 0, LVIS_FOCUSED)) return false;
  return ChangeRow(lv, index, state, mask);
}

int NextItem(const ListViewState& lv, int start, UINT flags) {
  UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
  if ((want & LVNI_SELECTED) && lv.selectedCount == 0) return -1;
  auto matches = [&](int i) { return (lv.rows.At(i).state & want) == want; };
  if (flags & (LVNI_ABOVE | LVNI_TOLEFT)) {
    for (int i = start - 1; i >= 0; --i)
      if (matches(i)) return i;
    return -1;
  }
  if (want == LVNI_FOCUSED) return lv.focused > start ? lv.focused : -1;
  int found = -1;
  lv.rows.ForEach(start < 0 ? 0 : start + 1, [&](int i, Row& row) {
    if ((row.state & want) != want) return true;
    found = i;
    return false;
  });
  return found;
}

void SortRows(ListViewState& lv, PFNLVCOMPARE compare, LPARAM sortParam, bool byIndex) {
  if (!compare) return;
  for (int i = 0; i < lv.rows.Count(); ++i) lv.rows.At(i).order = i;
  lv.rows.Sort([&](const Row& a, const Row& b) {
    if (byIndex) return compare(LPARAM(a.order), LPARAM(b.order), sortParam) < 0;
    return compare(a.lParam, b.lParam, sortParam) < 0;
  });
  // The focused row and the selection mark follow their rows.
  int focused = -1, mark = -1;
  lv.rows.ForEach(0, [&](int i, Row& row) {
    if (row.state & LVIS_FOCUSED) focused = i;
    if (row.order == lv.mark) mark = i;
    return true;
  });
  lv.focused = focused;
  lv.mark = mark;
  InvalidateAll(lv);
}

int FindItem(const ListViewState& lv, int start, const LVFINDINFOW& find) {
  int count = lv.rows.Count();
  auto matches = [&](const Row& row) {
    if (find.flags & LVFI_PARAM) return row.lParam == find.lParam;
    if (!find.psz) return false;
    if (find.flags & (LVFI_PARTIAL | LVFI_SUBSTRING)) {
      size_t n = wcslen(find.psz);
      return row.text.size() >= n && _wcsnicmp(row.text.c_str(), find.psz, n) == 0;
    }
    return _wcsicmp(row.text.c_str(), find.psz) == 0;
  };
  int found = -1;
  int first = start < 0 ? 0 : start + 1;
  lv.rows.ForEach(first, [&](int i, Row& row) {
    if (!matches(row)) return true;
    found = i;
    return false;
  });
  if (found >= 0 || !(find.flags & LVFI_WRAP)) return found;
  for (int i = 0; i < first && i < count; ++i)
    if (matches(lv.rows.At(i))) return i;
  return -1;
}

}  // namespace talix::comctl::listview
