// Painting: the background from the parent's WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when read
// only or disabled) brush, then the visible rows run by run, the selected parts of each run
// in the highlight colours, right-to-left runs drawn with ETO_RTLREADING.
#include "platform/user/controls/edit/edit_runs.h"
#include "platform/user/controls/edit/edit_state.h"

#include <algorithm>

namespace talix::user::controls::edit {
namespace {

// The parent's brush, with its colours set on `hdc`; the system's when there is no parent.
HBRUSH Background(EditState& s, HDC hdc, bool editable) {
  UINT msg = editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
  if (HWND parent = GetParent(s.hwnd))
    if (auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
            parent, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(s.hwnd))))
      return brush;
  return reinterpret_cast<HBRUSH>(DefWindowProcW(s.hwnd, msg, reinterpret_cast<WPARAM>(hdc),
                                                 reinterpret_cast<LPARAM>(s.hwnd)));
}

struct Segment {
  size_t from, to;  // in the row's text
  bool selected;
};

// The run cut where the selection [selFrom, selTo) begins and ends.
std::vector<Segment> Segments(const Run& run, size_t selFrom, size_t selTo) {
  size_t cuts[] = {run.start, std::clamp(selFrom, run.start, run.start + run.length),
                   std::clamp(selTo, run.start, run.start + run.length), run.start + run.length};
  std::vector<Segment> out;
  for (int i = 0; i < 3; ++i)
    if (cuts[i + 1] > cuts[i]) out.push_back(Segment{cuts[i], cuts[i + 1], i == 1});
  return out;
}

void DrawSegment(const EditState& s, HDC hdc, const std::u16string& text, const Run& run,
                 const Segment& seg, int left, int rowWidth, int top, int height) {
  int from = run.prefix[seg.from - run.start], to = run.prefix[seg.to - run.start];
  int x = left + InRow(s, run.rtl ? run.x + run.width - to : run.x + from, to - from, rowWidth);
  RECT box{x, top, x + (to - from), top + height};
  UINT options = run.rtl ? ETO_RTLREADING : 0;
  COLORREF oldText = 0, oldBack = 0;
  if (seg.selected) {
    oldText = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    oldBack = SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
    options |= ETO_OPAQUE;
  }
  ExtTextOutW(hdc, x, top, options, &box, text.data() + seg.from, UINT(seg.to - seg.from), nullptr);
  if (seg.selected) {
    SetTextColor(hdc, oldText);
    SetBkColor(hdc, oldBack);
  }
}

void DrawRow(EditState& s, HDC hdc, const Row& row, int top, bool showSelection) {
  std::u16string text = RowText(s, row);
  int left = RowOrigin(s, row) - s.xOffset;
  size_t selFrom = 0, selTo = 0;
  if (showSelection) {
    selFrom = std::clamp(s.model.SelectionStart(), row.start, row.end) - row.start;
    selTo = std::clamp(s.model.SelectionEnd(), row.start, row.end) - row.start;
  }
  std::vector<Run> runs = RunsOf(s, text);
  int width = runs.empty() ? 0 : runs.back().x + runs.back().width;
  for (const Run& run : runs)
    for (const Segment& seg : Segments(run, selFrom, selTo))
      DrawSegment(s, hdc, text, run, seg, left, width, top, s.lineHeight);
}

void DrawCueBanner(EditState& s, HDC hdc) {
  RECT fr = FormatRect(s);
  COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  int mode = SetBkMode(hdc, TRANSPARENT);
  DrawTextW(hdc, s.cueBanner.c_str(), int(s.cueBanner.size()), &fr,
            DT_SINGLELINE | DT_NOPREFIX | (s.RtlReading() ? DT_RIGHT | DT_RTLREADING : 0));
  SetBkMode(hdc, mode);
  SetTextColor(hdc, old);
}

}  // namespace

void Paint(EditState& s, HDC hdc) {
  bool enabled = IsWindowEnabled(s.hwnd);
  bool editable = enabled && !(s.Style() & ES_READONLY);
  HBRUSH brush = Background(s, hdc, editable);
  RECT client;
  GetClientRect(s.hwnd, &client);
  if (brush) FillRect(hdc, &client, brush);
  HGDIOBJ oldFont = SelectObject(hdc, s.font ? s.font : GetStockObject(DEFAULT_GUI_FONT));
  if (!enabled) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  RECT fr = FormatRect(s);
  HRGN clip = CreateRectRgn(fr.left, client.top, fr.right, client.bottom);
  ExtSelectClipRgn(hdc, clip, RGN_AND);
  DeleteObject(clip);
  bool showSelection = s.focused || (s.Style() & ES_NOHIDESEL);
  if (s.model.Length() == 0 && !s.focused && !s.cueBanner.empty() && !s.Multiline())
    DrawCueBanner(s, hdc);
  // Only the rows the update region touches are laid out and drawn: a keystroke
  // repaints its own row, however long the text.
  RECT box;
  if (GetClipBox(hdc, &box) == NULLREGION) box = RECT{};
  size_t from = s.firstRow + size_t(std::max<LONG>(0, box.top - fr.top) / s.lineHeight);
  size_t to = s.firstRow + size_t(std::max<LONG>(0, box.bottom - fr.top + s.lineHeight - 1) / s.lineHeight);
  size_t rows = std::min(RowCount(s), s.firstRow + VisibleRows(s) + 1);
  for (size_t row = from; row < rows && row < to; ++row)
    DrawRow(s, hdc, RowAt(s, row), fr.top + int(row - s.firstRow) * s.lineHeight, showSelection);
  SelectObject(hdc, oldFont);
}

}  // namespace talix::user::controls::edit
