// The list view's blocked row order (row_store.h).
#include "platform/comctl/listview/row_store.h"

#include <algorithm>

namespace talix::comctl::listview {
namespace {

const std::u16string& EmptyText() {
  static const std::u16string* empty = new std::u16string;
  return *empty;
}

}  // namespace

const std::u16string& Row::Text(int subItem) const {
  if (subItem == 0) return text;
  if (subItem < 0 || size_t(subItem) > subItems.size()) return EmptyText();
  return subItems[size_t(subItem) - 1].text;
}

int Row::Image(int subItem) const {
  if (subItem == 0) return image;
  if (subItem < 0 || size_t(subItem) > subItems.size()) return -1;
  return subItems[size_t(subItem) - 1].image;
}

SubItem& Row::Sub(int subItem) {
  if (subItems.size() < size_t(subItem)) subItems.resize(size_t(subItem));
  return subItems[size_t(subItem) - 1];
}

size_t RowStore::Locate(int index, size_t* offset) const {
  size_t block = std::min(cursorBlock_, blocks_.size() - 1);
  int first = block == cursorBlock_ ? cursorFirst_ : FirstIndexOf(block);
  while (index < first) {
    --block;
    first -= int(blocks_[block].size());
  }
  while (index >= first + int(blocks_[block].size()) && block + 1 < blocks_.size()) {
    first += int(blocks_[block].size());
    ++block;
  }
  cursorBlock_ = block;
  cursorFirst_ = first;
  *offset = size_t(index - first);
  return block;
}

int RowStore::FirstIndexOf(size_t block) const {
  int first = 0;
  for (size_t b = 0; b < block; ++b) first += int(blocks_[b].size());
  return first;
}

Row& RowStore::At(int index) const {
  size_t offset = 0;
  size_t block = Locate(index, &offset);
  return *blocks_[block][offset];
}

int RowStore::InsertInBlock(size_t block, size_t offset, std::unique_ptr<Row> row) {
  Block& b = blocks_[block];
  b.insert(b.begin() + std::ptrdiff_t(offset), std::move(row));
  ++count_;
  if (b.size() > kBlockRows) {
    // Split in two halves so that both have room to grow.
    Block tail(std::make_move_iterator(b.begin() + std::ptrdiff_t(b.size() / 2)),
               std::make_move_iterator(b.end()));
    b.resize(b.size() / 2);
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(block) + 1, std::move(tail));
  }
  cursorBlock_ = 0;
  cursorFirst_ = 0;
  return FirstIndexOf(block) + int(offset);
}

int RowStore::Insert(int index, std::unique_ptr<Row> row) {
  index = std::clamp(index, 0, count_);
  if (blocks_.empty()) blocks_.emplace_back();
  if (index == count_) return InsertInBlock(blocks_.size() - 1, blocks_.back().size(), std::move(row));
  size_t offset = 0;
  size_t block = Locate(index, &offset);
  return InsertInBlock(block, offset, std::move(row));
}

int RowStore::InsertSorted(std::unique_ptr<Row> row, const std::function<bool(const Row&, const Row&)>& less) {
  if (blocks_.empty()) blocks_.emplace_back();
  // The first block whose last row sorts after the new one; past every block: the last.
  auto after = [&](const Block& b) { return less(*row, *b.back()); };
  auto it = std::partition_point(blocks_.begin(), blocks_.end() - 1,
                                 [&](const Block& b) { return b.empty() || !after(b); });
  Block& b = *it;
  auto at = std::upper_bound(b.begin(), b.end(), row,
                             [&](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& c) { return less(*a, *c); });
  return InsertInBlock(size_t(it - blocks_.begin()), size_t(at - b.begin()), std::move(row));
}

std::unique_ptr<Row> RowStore::Erase(int index) {
  if (!Valid(index)) return nullptr;
  size_t offset = 0;
  size_t block = Locate(index, &offset);
  Block& b = blocks_[block];
  std::unique_ptr<Row> row = std::move(b[offset]);
  b.erase(b.begin() + std::ptrdiff_t(offset));
  if (b.empty()) blocks_.erase(blocks_.begin() + std::ptrdiff_t(block));
  --count_;
  cursorBlock_ = 0;
  cursorFirst_ = 0;
  return row;
}

void RowStore::Clear() {
  blocks_.clear();
  count_ = 0;
  cursorBlock_ = 0;
  cursorFirst_ = 0;
}

void RowStore::Rebuild(std::vector<std::unique_ptr<Row>> rows) {
  Clear();
  count_ = int(rows.size());
  for (size_t i = 0; i < rows.size(); i += kBlockRows) {
    size_t end = std::min(rows.size(), i + kBlockRows);
    blocks_.emplace_back(std::make_move_iterator(rows.begin() + std::ptrdiff_t(i)),
                         std::make_move_iterator(rows.begin() + std::ptrdiff_t(end)));
  }
}

void RowStore::Sort(const std::function<bool(const Row&, const Row&)>& less) {
  std::vector<std::unique_ptr<Row>> rows;
  rows.reserve(size_t(count_));
  for (Block& b : blocks_)
    for (auto& r : b) rows.push_back(std::move(r));
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) { return less(*a, *b); });
  Rebuild(std::move(rows));
}

void RowStore::ForEach(int first, const std::function<bool(int, Row&)>& visit) const {
  if (!Valid(first)) return;
  size_t offset = 0;
  size_t block = Locate(first, &offset);
  int index = first;
  for (; block < blocks_.size(); ++block, offset = 0)
    for (; offset < blocks_[block].size(); ++offset, ++index)
      if (!visit(index, *blocks_[block][offset])) return;
}

}  // namespace talix::comctl::listview
