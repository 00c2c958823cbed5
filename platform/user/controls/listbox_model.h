// The data of a list box, without windows: items, their selection, the caret (the
// focused item), the anchor of extended selections and the top item shown.
//
// Selection modes: Single keeps at most one item selected; Multiple and Extended keep any
// set (they differ only in how the mouse and keys change it); None never selects.
// Inserting and deleting shift the caret, anchor and top with the items they name; the
// cost is one vector insertion or erasure, never a pass that grows with the count twice.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace talix::user::controls {

enum class SelectionMode { Single, Multiple, Extended, None };

struct ListItem {
  std::u16string text;
  ULONG_PTR data = 0;
  UINT height = 0;  // owner-draw variable items only
  bool selected = false;
};

class ListBoxModel {
 public:
  int Count() const { return int(items_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  const ListItem& Item(int index) const { return items_[size_t(index)]; }
  ListItem& Item(int index) { return items_[size_t(index)]; }

  // Inserts at `index` (-1 or past the end: at the end); returns where it went.
  int Insert(int index, ListItem item);
  void Erase(int index);
  void Clear();
  void Reserve(size_t count) { items_.reserve(count); }

  int caret = -1;
  int anchor = -1;
  int top = 0;

  // The single selection (-1 when none).
  int Selected() const { return selected_; }
  // Selects only `index` (-1: nothing) in Single mode.
  void SelectOnly(int index);
  // Sets one item's selection in a multiple-selection mode.
  void SetSelected(int index, bool on);
  // Selects [from, to] (either order) and, when `only`, clears everything else.
  void SelectRange(int from, int to, bool on, bool only);
  int SelectedCount() const { return selectedCount_; }

 private:
  std::vector<ListItem> items_;
  int selected_ = -1;
  int selectedCount_ = 0;
};

}  // namespace talix::user::controls
