#include "platform/user/controls/scrollbar_paint.h"

#include <algorithm>

namespace talix::user::controls {
namespace {

enum class Direction { Up, Down, Left, Right };

int Thickness(const ScrollBarLook& look) {
  return look.vertical ? look.rect.right - look.rect.left : look.rect.bottom - look.rect.top;
}

// A filled triangle pointing `dir`, centred in `box`, one row of pixels at a time.
void DrawTriangle(HDC hdc, const RECT& box, Direction dir, int rows, HBRUSH brush) {
  int cx = box.left + (box.right - box.left) / 2, cy = box.top + (box.bottom - box.top) / 2;
  for (int i = 0; i < rows; ++i) {
    int tip = i - rows / 2;  // distance of this row from the middle row
    RECT line;
    switch (dir) {
      case Direction::Up: line = {cx - i, cy + tip, cx + i + 1, cy + tip + 1}; break;
      case Direction::Down: line = {cx - i, cy - tip, cx + i + 1, cy - tip + 1}; break;
      case Direction::Left: line = {cx + tip, cy - i, cx + tip + 1, cy + i + 1}; break;
      case Direction::Right: line = {cx - tip, cy - i, cx - tip + 1, cy + i + 1}; break;
    }
    FillRect(hdc, &line, brush);
  }
}

void DrawButtonFace(HDC hdc, RECT r) {
  FillRect(hdc, &r, GetSysColorBrush(COLOR_3DFACE));
  DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT);
}

void DrawArrow(HDC hdc, RECT r, Direction dir, bool pressed, bool disabled, int thickness) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (pressed) {
    FillRect(hdc, &r, GetSysColorBrush(COLOR_3DFACE));
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_3DSHADOW));
    r.left += 1;
    r.top += 1;
    r.right += 1;
    r.bottom += 1;
  } else {
    DrawButtonFace(hdc, r);
  }
  HBRUSH glyph = GetSysColorBrush(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
  DrawTriangle(hdc, r, dir, std::max(1, (thickness + 1) / 4), glyph);
}

void FillTrack(HDC hdc, const RECT& r, HBRUSH brush) {
  if (r.right > r.left && r.bottom > r.top) FillRect(hdc, &r, brush);
}

bool ShowsThumb(const ScrollBarLook& look) {
  return look.enabled && (look.disabledArrows & ESB_DISABLE_BOTH) != ESB_DISABLE_BOTH;
}

}  // namespace

ScrollLayout LayoutOf(const ScrollBarLook& look) {
  int length = look.vertical ? look.rect.bottom - look.rect.top : look.rect.right - look.rect.left;
  ScrollLayout layout = LayOut(length, Thickness(look), look.values, look.thumbPos);
  if (!ShowsThumb(look)) layout.thumbStart = layout.thumbLength = 0;
  return layout;
}

void DrawScrollBar(HDC hdc, const ScrollBarLook& look) {
  ScrollLayout l = LayoutOf(look);
  int thick = Thickness(look);
  bool off = !look.enabled || !CanScroll(look.values);
  Direction first = look.vertical ? Direction::Up : Direction::Left;
  Direction second = look.vertical ? Direction::Down : Direction::Right;
  DrawArrow(hdc, SpanOf(look.rect, look.vertical, 0, l.arrow), first,
            look.pressed == ScrollPart::FirstArrow, off || (look.disabledArrows & ESB_DISABLE_LTUP),
            thick);
  DrawArrow(hdc, SpanOf(look.rect, look.vertical, l.TrackEnd(), l.length), second,
            look.pressed == ScrollPart::SecondArrow,
            off || (look.disabledArrows & ESB_DISABLE_RTDN), thick);
  HBRUSH track = look.track ? look.track : GetSysColorBrush(COLOR_SCROLLBAR);
  HBRUSH pressed = GetSysColorBrush(COLOR_3DDKSHADOW);
  if (!l.HasThumb()) {
    FillTrack(hdc, SpanOf(look.rect, look.vertical, l.TrackStart(), l.TrackEnd()), track);
    return;
  }
  int thumbEnd = l.thumbStart + l.thumbLength;
  FillTrack(hdc, SpanOf(look.rect, look.vertical, l.TrackStart(), l.thumbStart),
            look.pressed == ScrollPart::FirstTrack ? pressed : track);
  FillTrack(hdc, SpanOf(look.rect, look.vertical, thumbEnd, l.TrackEnd()),
            look.pressed == ScrollPart::SecondTrack ? pressed : track);
  DrawButtonFace(hdc, SpanOf(look.rect, look.vertical, l.thumbStart, thumbEnd));
}

}  // namespace talix::user::controls
