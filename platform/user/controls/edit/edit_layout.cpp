// Rows, bidirectional runs and the mapping between text positions and client points.
//
// A row is measured in logical order with GetTextExtentExPointW (widths add up, as GDI
// measures); FriBidi splits it into runs in visual order. The caret before a character
// sits at that character's leading edge (its right edge in a right-to-left run); at the
// end of a row it sits at the trailing edge of the last character.
#include "platform/gdi/text/bidi_runs.h"
#include "platform/gdi/text/shaped_text.h"
#include "platform/user/controls/edit/edit_runs.h"
#include "platform/user/controls/edit/edit_state.h"

#include <algorithm>

namespace talix::user::controls::edit {
namespace {

// A memory DC with the edit's font, for measuring.
class MeasureDc {
 public:
  explicit MeasureDc(const EditState& s) : dc_(CreateCompatibleDC(nullptr)) {
    old_ = SelectObject(dc_, s.font ? s.font : GetStockObject(DEFAULT_GUI_FONT));
  }
  ~MeasureDc() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  MeasureDc(const MeasureDc&) = delete;
  MeasureDc& operator=(const MeasureDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Widths of the first 1..n characters of text[start, start + n).
std::vector<int> Prefix(HDC hdc, const std::u16string& text, size_t start, size_t n) {
  std::vector<int> prefix(n + 1, 0);
  if (!n) return prefix;
  SIZE size{};
  GetTextExtentExPointW(hdc, text.data() + start, int(n), 0, nullptr, prefix.data() + 1, &size);
  return prefix;
}

}  // namespace

std::vector<Run> RunsOf(const EditState& s, const std::u16string& text) {
  std::vector<Run> runs;
  if (text.empty()) return runs;
  std::vector<gdi::BidiRun> bidi;
  if (s.RtlReading() || gdi::HasRightToLeft(text))
    bidi = gdi::VisualRuns(text, s.RtlReading());
  else
    bidi.push_back(gdi::BidiRun{0, text.size(), false});
  MeasureDc dc(s);
  int x = 0;
  for (const gdi::BidiRun& b : bidi) {
    Run run{b.start, b.length, b.rtl, x, 0, Prefix(dc.get(), text, b.start, b.length)};
    run.width = run.prefix.back();
    x += run.width;
    runs.push_back(std::move(run));
  }
  return runs;
}

namespace {

// The x of an edge of character i (row-relative): its leading or trailing edge.
int EdgeOf(const std::vector<Run>& runs, size_t i, bool leading) {
  for (const Run& r : runs) {
    if (i < r.start || i >= r.start + r.length) continue;
    size_t k = i - r.start;
    int before = r.prefix[k], after = r.prefix[k + 1];
    if (!r.rtl) return r.x + (leading ? before : after);
    return r.x + r.width - (leading ? before : after);
  }
  return 0;
}

// The position within run `r` nearest `local` pixels from the run's reading start.
size_t NearestIn(const Run& r, int local) {
  for (size_t k = 0; k < r.length; ++k) {
    int mid = (r.prefix[k] + r.prefix[k + 1] + 1) / 2;
    if (local < mid) return r.start + k;
  }
  return r.start + r.length;
}

bool IsBlank(char16_t c) {
  return talix::user::edit::ClassOf(c) == talix::user::edit::CharClass::Blank;
}

void Wrap(EditState& s, size_t lineStart, size_t lineEnd, int width) {
  std::u16string text = s.model.Text(lineStart, lineEnd);
  MeasureDc dc(s);
  std::vector<int> prefix = Prefix(dc.get(), text, 0, text.size());
  size_t a = 0;
  do {
    size_t b = a + 1;
    while (b < text.size() && prefix[b + 1] - prefix[a] <= width) ++b;
    if (b < text.size() && !IsBlank(text[b])) {
      size_t cut = b;  // back to the last blank, unless the word fills the row alone
      while (cut > a + 1 && !IsBlank(text[cut - 1])) --cut;
      if (IsBlank(text[cut - 1])) b = cut;
    }
    while (b < text.size() && IsBlank(text[b])) ++b;  // blanks hang at the row's end
    b = std::min(b, text.size());
    s.wrapped.push_back(Row{lineStart + a, lineStart + b});
    a = b;
  } while (a < text.size());
}

void EnsureWrapped(EditState& s) {
  if (s.wrapValid) return;
  s.wrapped.clear();
  RECT fr = FormatRect(s);
  int width = std::max<int>(1, fr.right - fr.left);
  for (size_t line = 0; line < s.model.LineCount(); ++line) {
    size_t start = s.model.LineStart(line), end = s.model.LineEnd(line);
    if (start == end)
      s.wrapped.push_back(Row{start, end});
    else
      Wrap(s, start, end, width);
  }
  s.wrapValid = true;
}

}  // namespace

RECT FormatRect(EditState& s) {
  RECT r;
  GetClientRect(s.hwnd, &r);
  r.left += s.leftMargin;
  r.right = std::max(r.left, r.right - s.rightMargin);
  return r;
}

size_t RowCount(EditState& s) {
  if (!s.WordWrap()) return s.Multiline() ? s.model.LineCount() : 1;
  EnsureWrapped(s);
  return s.wrapped.size();
}

Row RowAt(EditState& s, size_t row) {
  if (!s.Multiline()) return Row{0, s.model.Length()};
  if (!s.WordWrap()) return Row{s.model.LineStart(row), s.model.LineEnd(row)};
  EnsureWrapped(s);
  return row < s.wrapped.size() ? s.wrapped[row] : Row{s.model.Length(), s.model.Length()};
}

size_t RowOf(EditState& s, size_t pos) {
  if (!s.Multiline()) return 0;
  if (!s.WordWrap()) return s.model.LineOf(pos);
  EnsureWrapped(s);
  auto it = std::upper_bound(s.wrapped.begin(), s.wrapped.end(), pos,
                             [](size_t p, const Row& r) { return p < r.start; });
  return it == s.wrapped.begin() ? 0 : size_t(it - s.wrapped.begin()) - 1;
}

size_t VisibleRows(EditState& s) {
  RECT fr = FormatRect(s);
  return std::max<size_t>(1, size_t(std::max<LONG>(0, fr.bottom - fr.top)) / size_t(s.lineHeight));
}

std::u16string RowText(EditState& s, const Row& row) {
  if (s.passwordChar && !s.Multiline())
    return std::u16string(row.end - row.start, s.passwordChar);
  return s.model.Text(row.start, row.end);
}

int TextWidth(EditState& s, const std::u16string& text) {
  std::vector<Run> runs =
      RunsOf(s, s.passwordChar && !s.Multiline() ? std::u16string(text.size(), s.passwordChar) : text);
  return runs.empty() ? 0 : runs.back().x + runs.back().width;
}

int RowWidth(EditState& s, const Row& row) {
  std::vector<Run> runs = RunsOf(s, RowText(s, row));
  return runs.empty() ? 0 : runs.back().x + runs.back().width;
}

int RowOrigin(EditState& s, const Row& row) {
  RECT fr = FormatRect(s);
  LONG style = s.Style();
  int spare = (fr.right - fr.left) - RowWidth(s, row);
  if (spare <= 0) return fr.left;
  if (style & ES_CENTER) return fr.left + spare / 2;
  if ((style & ES_RIGHT) || s.RtlReading()) return fr.left + spare;
  return fr.left;
}

int InRow(const EditState& s, int x, int width, int rowWidth) {
  return s.Mirrored() ? rowWidth - x - width : x;
}

int CaretX(EditState& s, const Row& row, size_t pos) {
  std::vector<Run> runs = RunsOf(s, RowText(s, row));
  size_t n = row.end - row.start, i = std::min(pos, row.end) - row.start;
  int x = 0;
  if (n && i < n)
    x = EdgeOf(runs, i, true);
  else if (n)
    x = EdgeOf(runs, n - 1, false);
  int width = runs.empty() ? 0 : runs.back().x + runs.back().width;
  return RowOrigin(s, row) + InRow(s, x, 0, width) - s.xOffset;
}

size_t PosFromX(EditState& s, const Row& row, int x) {
  std::vector<Run> runs = RunsOf(s, RowText(s, row));
  if (runs.empty()) return row.start;
  int width = runs.back().x + runs.back().width;
  int local = InRow(s, x - RowOrigin(s, row) + s.xOffset, 0, width);
  const Run& first = runs.front();
  const Run& last = runs.back();
  if (local < 0) return row.start + (first.rtl ? first.start + first.length : first.start);
  if (local >= last.x + last.width)
    return row.start + (last.rtl ? last.start : last.start + last.length);
  for (const Run& r : runs) {
    if (local >= r.x + r.width) continue;
    int within = local - r.x;
    return row.start + NearestIn(r, r.rtl ? r.width - within : within);
  }
  return row.end;
}

POINT PosToPoint(EditState& s, size_t pos) {
  size_t row = RowOf(s, pos);
  RECT fr = FormatRect(s);
  int y = fr.top + (int(row) - int(s.firstRow)) * s.lineHeight;
  return POINT{CaretX(s, RowAt(s, row), pos), y};
}

size_t PointToPos(EditState& s, POINT pt) {
  RECT fr = FormatRect(s);
  long row = long(s.firstRow) + (pt.y < fr.top ? -1 : (pt.y - fr.top) / s.lineHeight);
  row = std::clamp<long>(row, 0, long(RowCount(s)) - 1);
  return PosFromX(s, RowAt(s, size_t(row)), pt.x);
}

void InvalidateLayout(EditState& s) { s.wrapValid = false; }

void UpdateMetrics(EditState& s) {
  MeasureDc dc(s);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc.get(), &tm);
  s.lineHeight = std::max<int>(1, tm.tmHeight);
  InvalidateLayout(s);
}

}  // namespace talix::user::controls::edit
