#include "platform/user/controls/listbox_model.h"

#include <algorithm>

namespace talix::user::controls {
namespace {

// An index into the items after inserting at `at` (+1) or erasing `at` (-1).
int Shifted(int index, int at, int delta) {
  if (index < 0) return index;
  if (delta > 0) return index >= at ? index + 1 : index;
  if (index == at) return -1;
  return index > at ? index - 1 : index;
}

}  // namespace

int ListBoxModel::Insert(int index, ListItem item) {
  if (index < 0 || index > Count()) index = Count();
  if (item.selected) ++selectedCount_;
  items_.insert(items_.begin() + index, std::move(item));
  caret = Shifted(caret, index, +1);
  anchor = Shifted(anchor, index, +1);
  selected_ = Shifted(selected_, index, +1);
  if (index < top) ++top;  // the items shown stay where they are
  return index;
}

void ListBoxModel::Erase(int index) {
  if (!Valid(index)) return;
  if (Item(index).selected) --selectedCount_;
  items_.erase(items_.begin() + index);
  int last = Count() - 1;
  caret = Shifted(caret, index, -1);
  if (caret < 0 && last >= 0) caret = std::min(index, last);
  anchor = Shifted(anchor, index, -1);
  selected_ = Shifted(selected_, index, -1);
  if (top > index) --top;
  top = std::clamp(top, 0, std::max(last, 0));
}

void ListBoxModel::Clear() {
  items_.clear();
  caret = anchor = selected_ = -1;
  top = 0;
  selectedCount_ = 0;
}

void ListBoxModel::SelectOnly(int index) {
  if (Valid(selected_)) Item(selected_).selected = false;
  selected_ = Valid(index) ? index : -1;
  if (selected_ >= 0) Item(selected_).selected = true;
  selectedCount_ = selected_ >= 0 ? 1 : 0;
}

void ListBoxModel::SetSelected(int index, bool on) {
  if (!Valid(index) || Item(index).selected == on) return;
  Item(index).selected = on;
  selectedCount_ += on ? 1 : -1;
}

void ListBoxModel::SelectRange(int from, int to, bool on, bool only) {
  if (from > to) std::swap(from, to);
  from = std::max(from, 0);
  to = std::min(to, Count() - 1);
  if (only)
    for (int i = 0; i < Count(); ++i) SetSelected(i, false);
  for (int i = from; i <= to; ++i) SetSelected(i, on);
}

}  // namespace talix::user::controls
