// The rows of a list view, without windows: items in display order, kept in blocks of at
// most kBlockRows so that inserting or erasing at any position moves at most one block's
// rows plus the block index (about sqrt-n work), never every row after it. Sorted
// insertion is a binary search over that order followed by one such insertion, so filling
// a sorted list costs n log n comparisons and no quadratic moves.
//
// Finding a row by index walks the block sizes; a cursor remembers the last block found,
// so walking the rows in order (painting a page, scanning for the selection) costs one
// step per row.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace talix::comctl::listview {

struct SubItem {
  std::u16string text;
  int image = -1;
};

struct Row {
  std::u16string text;  // column 0
  int image = -1;
  UINT state = 0;       // LVIS_*
  LPARAM lParam = 0;
  int indent = 0;
  int order = 0;  // scratch: a row's index before LVM_SORTITEMSEX reorders them
  std::vector<SubItem> subItems;  // columns 1.., grown on demand

  const std::u16string& Text(int subItem) const;
  int Image(int subItem) const;
  SubItem& Sub(int subItem);  // subItem >= 1
};

class RowStore {
 public:
  static constexpr size_t kBlockRows = 512;

  int Count() const { return count_; }
  bool Valid(int index) const { return index >= 0 && index < count_; }
  Row& At(int index) const;

  // Inserts at `index` (clamped to [0, Count()]); returns where the row went.
  int Insert(int index, std::unique_ptr<Row> row);
  // Inserts in the order `less` defines (the rows held already in it), after the rows
  // equal to it; returns where the row went.
  int InsertSorted(std::unique_ptr<Row> row, const std::function<bool(const Row&, const Row&)>& less);
  std::unique_ptr<Row> Erase(int index);
  void Clear();
  // Reorders every row with a strict weak order (stable).
  void Sort(const std::function<bool(const Row&, const Row&)>& less);
  // Visits the rows in order from `first` until `visit` returns false.
  void ForEach(int first, const std::function<bool(int, Row&)>& visit) const;

 private:
  using Block = std::vector<std::unique_ptr<Row>>;
  // The block holding `index` and the index's place in it.
  size_t Locate(int index, size_t* offset) const;
  void Rebuild(std::vector<std::unique_ptr<Row>> rows);
  int InsertInBlock(size_t block, size_t offset, std::unique_ptr<Row> row);
  int FirstIndexOf(size_t block) const;

  std::vector<Block> blocks_;
  int count_ = 0;
  mutable size_t cursorBlock_ = 0;  // last block found and the index of its first row
  mutable int cursorFirst_ = 0;
};

}  // namespace talix::comctl::listview
