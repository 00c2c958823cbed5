// Fuzzes DrawTextW's layout: '&' prefixes, paragraphs, word breaking, tab expansion and
// the three ellipses, with a measuring function that gives each character a width of its
// own.
//
// Properties:
// - prefixes follow a small model: "&&" is one '&', "&x" marks x (the last mark wins), a
//   lone trailing '&' vanishes; DT_NOPREFIX keeps the text as it is;
// - without an ellipsis no character is lost: the lines hold the paragraphs' characters in
//   order, less the spaces and tabs at which lines were broken;
// - word-broken lines fit the width unless they hold a single character; ellipsised lines
//   fit unless the ellipsis alone is wider;
// - a marked character lies inside its line; tab stops are multiples of the tab width.
#include "platform/gdi/text/draw_text_layout.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using talix::gdi::LaidOutLine;
using talix::gdi::TextLayout;
using talix::gdi::TextLayoutInput;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "drawtext fuzz: %s\n", what);
  std::abort();
}

constexpr char16_t kAlphabet[] = {u'a', u'b', u'W', u' ', u'&', u'\t', u'\r', u'\n', u'\\', u'/', u'.', u'\u05d0'};
constexpr UINT kFormatBits[] = {DT_WORDBREAK, DT_SINGLELINE, DT_EXPANDTABS, DT_NOPREFIX,
                                DT_END_ELLIPSIS, DT_PATH_ELLIPSIS, DT_WORD_ELLIPSIS};

int Advance(char16_t c) { return c == u'\t' ? 3 : 1 + c % 5; }

std::vector<int> MeasureUnits(std::u16string_view text) {
  std::vector<int> advances;
  for (char16_t c : text) advances.push_back(Advance(c));
  return advances;
}

int Width(std::u16string_view text) {
  int width = 0;
  for (int a : MeasureUnits(text)) width += a;
  return width;
}

// The prefix rule, written out character by character.
std::u16string ModelStrip(const std::u16string& text, int* prefix) {
  std::u16string out;
  *prefix = -1;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == u'&' && i + 1 == text.size()) break;
    if (text[i] == u'&' && text[i + 1] == u'&') {
      out += u'&';
      i += 2;
    } else if (text[i] == u'&') {
      *prefix = static_cast<int>(out.size());
      out += text[i + 1];
      i += 2;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::u16string Without(std::u16string_view text, std::u16string_view drop) {
  std::u16string out;
  for (char16_t c : text)
    if (drop.find(c) == std::u16string_view::npos) out += c;
  return out;
}

void CheckPrefixes(const TextLayoutInput& in, std::u16string* shown) {
  int prefix = -1, modelPrefix = -1;
  std::u16string stripped = talix::gdi::StripPrefixes(in.text, &prefix);
  std::u16string model = ModelStrip(in.text, &modelPrefix);
  if (stripped != model || prefix != modelPrefix) Fail("prefix stripping differs from the model");
  *shown = in.format & DT_NOPREFIX ? in.text : stripped;
}

void CheckLine(const TextLayoutInput& in, const LaidOutLine& line) {
  if (line.prefix < -1 || line.prefix >= int(line.text.size())) Fail("marked character outside its line");
  bool ellipsis = in.format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
  if (ellipsis && line.width > std::max(in.width, Width(talix::gdi::kEllipsis))) Fail("ellipsised line too wide");
  bool wrapped = (in.format & DT_WORDBREAK) && !(in.format & DT_SINGLELINE);
  if (wrapped && !ellipsis && line.width > in.width && line.text.size() > 1) Fail("word-broken line too wide");
  if (in.format & DT_EXPANDTABS)
    for (int stop : line.tabStops)
      if (stop % in.tabWidth) Fail("tab stop off the grid");
}

void CheckNothingLost(const TextLayoutInput& in, const std::u16string& shown, const TextLayout& layout) {
  if (in.format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) return;
  std::u16string joined;
  for (const LaidOutLine& line : layout.lines) joined += line.text;
  bool single = in.format & DT_SINGLELINE;
  std::u16string_view breaks = single ? u" \t" : u" \t\r\n";
  if (Without(joined, breaks) != Without(shown, breaks)) Fail("characters lost or reordered");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > 300) return 0;
  TextLayoutInput in;
  for (size_t bit = 0; bit < 7; ++bit)
    if (data[0] & (1u << bit)) in.format |= kFormatBits[bit];
  in.width = data[1];
  in.tabWidth = 1 + data[2] % 16;
  in.measure = MeasureUnits;
  for (size_t i = 3; i < size; ++i) in.text += kAlphabet[data[i] % (sizeof kAlphabet / sizeof kAlphabet[0])];
  std::u16string shown;
  CheckPrefixes(in, &shown);
  TextLayout layout = talix::gdi::LayoutText(in);
  if (layout.lines.empty()) Fail("no line");
  for (const LaidOutLine& line : layout.lines) CheckLine(in, line);
  CheckNothingLost(in, shown, layout);
  return 0;
}
