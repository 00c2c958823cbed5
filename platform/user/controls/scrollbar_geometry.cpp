#include "platform/user/controls/scrollbar_geometry.h"

#include <algorithm>
#include <cstdint>

namespace talix::user::controls {

int HighestPos(const ScrollValues& v) {
  int64_t highest = int64_t(v.max) - std::max<int64_t>(int64_t(v.page) - 1, 0);
  return int(std::max<int64_t>(highest, v.min));
}

bool CanScroll(const ScrollValues& v) { return HighestPos(v) > v.min; }

ScrollValues Normalized(ScrollValues v) {
  if (v.max < v.min) v.max = v.min;
  uint64_t span = uint64_t(int64_t(v.max) - v.min) + 1;
  if (v.page > span) v.page = UINT(span);
  v.pos = std::clamp(v.pos, v.min, HighestPos(v));
  return v;
}

ScrollLayout LayOut(int length, int thickness, const ScrollValues& v, int pos) {
  ScrollLayout l;
  l.length = std::max(length, 0);
  l.arrow = std::min(thickness, l.length / 2);
  int track = l.length - 2 * l.arrow;
  if (!CanScroll(v) || track <= 0) return l;
  int thumb = thickness;
  if (v.page > 0) {
    uint64_t span = uint64_t(int64_t(v.max) - v.min) + 1;
    thumb = int(uint64_t(track) * v.page / span);
    thumb = std::max(thumb, kMinThumb);
  }
  if (thumb >= track) return l;  // no room to move: no thumb
  int64_t steps = int64_t(HighestPos(v)) - v.min;
  int64_t at = int64_t(std::clamp(pos, v.min, HighestPos(v))) - v.min;
  l.thumbStart = l.arrow + int(at * (track - thumb) / steps);
  l.thumbLength = thumb;
  return l;
}

ScrollPart PartAt(const ScrollLayout& l, int offset) {
  if (offset < 0 || offset >= l.length) return ScrollPart::None;
  if (offset < l.arrow) return ScrollPart::FirstArrow;
  if (offset >= l.TrackEnd()) return ScrollPart::SecondArrow;
  if (!l.HasThumb()) return ScrollPart::None;
  if (offset < l.thumbStart) return ScrollPart::FirstTrack;
  if (offset < l.thumbStart + l.thumbLength) return ScrollPart::Thumb;
  return ScrollPart::SecondTrack;
}

int PosForThumb(const ScrollLayout& l, const ScrollValues& v, int thumbStart) {
  int room = l.TrackEnd() - l.TrackStart() - l.thumbLength;
  if (!l.HasThumb() || room <= 0) return v.pos;
  int64_t offset = std::clamp(thumbStart - l.TrackStart(), 0, room);
  int64_t steps = int64_t(HighestPos(v)) - v.min;
  return int(v.min + (offset * steps + room / 2) / room);
}

RECT SpanOf(const RECT& bar, bool vertical, int from, int to) {
  if (vertical) return RECT{bar.left, bar.top + from, bar.right, bar.top + to};
  return RECT{bar.left + from, bar.top, bar.left + to, bar.bottom};
}

}  // namespace talix::user::controls
