// Where the parts of a scroll bar lie, and which position a thumb offset stands for.
//
// A bar is laid out along its length: the first arrow (up or left), the track with the
// thumb in it, the second arrow. Both arrows are square (as long as the bar is thick);
// a bar shorter than two arrows splits its length between them and shows no thumb.
// The thumb's length is the track's share of the page, at least kMinThumb pixels; with
// no page (nPage 0) it is square. The thumb is shown only when the range can scroll
// (max position above min) and it fits in the track.
//
// Positions: the highest position is nMax - max(nPage - 1, 0). Pixel offsets of the thumb
// map linearly onto [nMin, highest], rounded to the nearest position.
#pragma once

#include <windows.h>

namespace talix::user::controls {

// The values SetScrollInfo keeps for a bar.
struct ScrollValues {
  int min = 0;
  int max = 0;
  UINT page = 0;
  int pos = 0;
};

// The highest position the values allow.
int HighestPos(const ScrollValues& v);
// Whether the values allow scrolling at all.
bool CanScroll(const ScrollValues& v);
// Clamps page and position into the range.
ScrollValues Normalized(ScrollValues v);

enum class ScrollPart { None, FirstArrow, FirstTrack, Thumb, SecondTrack, SecondArrow };

// Lengths along the bar, in pixels from its start.
struct ScrollLayout {
  int length = 0;     // the whole bar
  int arrow = 0;      // each arrow
  int thumbStart = 0; // 0 and thumbLength 0: no thumb
  int thumbLength = 0;
  int TrackStart() const { return arrow; }
  int TrackEnd() const { return length - arrow; }
  bool HasThumb() const { return thumbLength > 0; }
};

constexpr int kMinThumb = 8;

// Lays out a bar `length` long and `thickness` thick showing `v` (thumb at `pos`).
ScrollLayout LayOut(int length, int thickness, const ScrollValues& v, int pos);
// The part at `offset` along the bar.
ScrollPart PartAt(const ScrollLayout& layout, int offset);
// The position a thumb starting at `thumbStart` stands for.
int PosForThumb(const ScrollLayout& layout, const ScrollValues& v, int thumbStart);

// The bar's rectangle split along its length: `along` is the length offset range.
RECT SpanOf(const RECT& bar, bool vertical, int from, int to);

}  // namespace talix::user::controls
