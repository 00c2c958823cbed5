// The rules of mirrored DCs (win/gdi.h, "Mirrored device contexts") as tables: every
// way a picture, a pattern or an icon reaches a DC, with LAYOUT_RTL on the source, the
// destination or both, LAYOUT_BITMAPORIENTATIONPRESERVED and NOMIRRORBITMAP; and text
// output, with and without right-to-left reading order. Each row names the documented
// rule it checks.
#include "icon_fixture.h"

#include <cstdlib>
#include <string>

namespace talix::gdi::testing {
namespace {

constexpr int kSrcW = 8, kDstW = 16, kCx = 4;
constexpr int kSrcX = 1, kDstX = 3;  // logical places of the copied run
constexpr uint32_t kUntouched = 0x00ABCDEF;
constexpr uint32_t kBrush = 0x00403020;  // RGB(0x40, 0x30, 0x20) as a pixel

enum class Op { BitBlt, StretchBlt, AlphaBlend, TransparentBlt, PatBlt, DrawIconEx };

struct Row {
  const char* rule;  // the documented rule the row checks
  Op op;
  DWORD srcLayout, dstLayout;
  DWORD flags;       // NOMIRRORBITMAP for the copies, DI_NOMIRROR for icons
  bool reflected;    // the picture shows flipped
};

const Row kRows[] = {
    {"BitBlt: LTR to LTR is a plain copy", Op::BitBlt, 0, 0, 0, false},
    {"SetLayout: an RTL destination mirrors place and picture", Op::BitBlt, 0, LAYOUT_RTL, 0, true},
    {"Mirroring in Win32: an RTL source is read mirrored into an LTR DC", Op::BitBlt, LAYOUT_RTL, 0, 0, true},
    {"Mirroring in Win32: RTL to RTL maps logical pixels one to one", Op::BitBlt, LAYOUT_RTL, LAYOUT_RTL, 0, false},
    {"BitBlt: NOMIRRORBITMAP keeps the picture's orientation", Op::BitBlt, 0, LAYOUT_RTL, NOMIRRORBITMAP, false},
    {"SetLayout: LAYOUT_BITMAPORIENTATIONPRESERVED disables reflection", Op::BitBlt, 0,
     LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED, 0, false},
    {"SetLayout: StretchBlt into an RTL DC reflects", Op::StretchBlt, 0, LAYOUT_RTL, 0, true},
    {"SetLayout: StretchBlt between RTL DCs does not", Op::StretchBlt, LAYOUT_RTL, LAYOUT_RTL, 0, false},
    {"SetLayout: StretchBlt with LAYOUT_BITMAPORIENTATIONPRESERVED", Op::StretchBlt, 0,
     LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED, 0, false},
    {"StretchBlt: NOMIRRORBITMAP", Op::StretchBlt, 0, LAYOUT_RTL, NOMIRRORBITMAP, false},
    {"AlphaBlend copies as StretchBlt does: RTL destination", Op::AlphaBlend, 0, LAYOUT_RTL, 0, true},
    {"AlphaBlend: RTL source into LTR", Op::AlphaBlend, LAYOUT_RTL, 0, 0, true},
    {"AlphaBlend: RTL to RTL", Op::AlphaBlend, LAYOUT_RTL, LAYOUT_RTL, 0, false},
    {"AlphaBlend: LAYOUT_BITMAPORIENTATIONPRESERVED", Op::AlphaBlend, 0,
     LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED, 0, false},
    {"TransparentBlt copies as StretchBlt does: RTL destination", Op::TransparentBlt, 0, LAYOUT_RTL, 0, true},
    {"TransparentBlt: RTL to RTL", Op::TransparentBlt, LAYOUT_RTL, LAYOUT_RTL, 0, false},
    {"Window Layout and Mirroring: PatBlt lands at the mirrored place", Op::PatBlt, 0, LAYOUT_RTL, 0, false},
    {"PatBlt: LTR", Op::PatBlt, 0, 0, 0, false},
    {"DrawIconEx: drawn mirrored into an RTL DC by default", Op::DrawIconEx, 0, LAYOUT_RTL, 0, true},
    {"DrawIconEx: DI_NOMIRROR draws it unmirrored", Op::DrawIconEx, 0, LAYOUT_RTL, DI_NOMIRROR, false},
    {"DrawIconEx: LAYOUT_BITMAPORIENTATIONPRESERVED keeps it unmirrored", Op::DrawIconEx, 0,
     LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED, 0, false},
    {"DrawIconEx: LTR", Op::DrawIconEx, 0, 0, 0, false},
};

// Distinct source pixels, none equal to the untouched colour or the brush.
std::vector<uint32_t> SourceRow() {
  std::vector<uint32_t> row;
  for (int x = 0; x < kSrcW; ++x) row.push_back(0x00100000u * uint32_t(x + 1) + 0x11u * uint32_t(x));
  return row;
}

// Draws the row's operation: kCx pixels of the source from logical x kSrcX (the icon
// from its left edge) to logical x kDstX of the destination.
bool Draw(const Row& row, HDC dst, HDC src, HICON icon) {
  const DWORD rop = SRCCOPY | row.flags;
  switch (row.op) {
    case Op::BitBlt: return BitBlt(dst, kDstX, 0, kCx, 1, src, kSrcX, 0, rop);
    case Op::StretchBlt: return StretchBlt(dst, kDstX, 0, kCx, 1, src, kSrcX, 0, kCx, 1, rop);
    case Op::AlphaBlend:
      return AlphaBlend(dst, kDstX, 0, kCx, 1, src, kSrcX, 0, kCx, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0});
    case Op::TransparentBlt:
      return TransparentBlt(dst, kDstX, 0, kCx, 1, src, kSrcX, 0, kCx, 1, kUntouched);
    case Op::PatBlt: {
      HBRUSH brush = CreateSolidBrush(RGB(0x40, 0x30, 0x20));
      HGDIOBJ old = SelectObject(dst, brush);
      const BOOL done = PatBlt(dst, kDstX, 0, kCx, 1, PATCOPY);
      SelectObject(dst, old);
      DeleteObject(brush);
      return done;
    }
    case Op::DrawIconEx:
      return DrawIconEx(dst, kDstX, 0, icon, kCx, 1, 0, nullptr, DI_NORMAL | row.flags);
  }
  return false;
}

// The destination as the rules say it must look: the run at the mirrored place in an RTL
// destination; its pixels taken from the source's device columns (mirrored for an RTL
// source), in reverse order when the picture is reflected.
std::vector<uint32_t> Expected(const Row& row, const std::vector<uint32_t>& source) {
  std::vector<uint32_t> out(kDstW, kUntouched);
  const bool dstRtl = row.dstLayout & LAYOUT_RTL, srcRtl = row.srcLayout & LAYOUT_RTL;
  const int first = dstRtl ? kDstW - kDstX - kCx : kDstX;
  const int from = row.op == Op::DrawIconEx ? 0 : srcRtl ? kSrcW - kSrcX - kCx : kSrcX;
  for (int k = 0; k < kCx; ++k) {
    const int s = from + (row.reflected ? kCx - 1 - k : k);
    out[size_t(first + k)] = row.op == Op::PatBlt ? kBrush : source[size_t(s)];
  }
  return out;
}

HICON OpaqueIcon(const std::vector<uint32_t>& pixels) {
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = MonoBitmap(kCx, 1, std::vector<int>(kCx, 0));
  info.hbmColor = ColorBitmap(kCx, 1, pixels);
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  return icon;
}

TEST(MirroredDc, EveryWayIntoADcFollowsTheDocumentedRules) {
  const std::vector<uint32_t> source = SourceRow();
  MemoryDc src(kSrcW, 1);
  MemoryDc dst(kDstW, 1);
  WritePixels(src.bitmap(), kSrcW, 1, source);
  HICON icon = OpaqueIcon(std::vector<uint32_t>(source.begin(), source.begin() + kCx));
  ASSERT_NE(icon, nullptr);
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.rule);
    WritePixels(dst.bitmap(), kDstW, 1, std::vector<uint32_t>(kDstW, kUntouched));
    ASSERT_NE(SetLayout(src.dc(), row.srcLayout), GDI_ERROR);
    ASSERT_NE(SetLayout(dst.dc(), row.dstLayout), GDI_ERROR);
    ASSERT_TRUE(Draw(row, dst.dc(), src.dc(), icon));
    std::vector<uint32_t> got = ReadPixels(dst.bitmap());
    for (uint32_t& p : got) p &= 0xFFFFFF;
    EXPECT_EQ(got, Expected(row, source));
  }
  DestroyIcon(icon);
}

// ---- Text ----

// Text is drawn with the committed Liberation Sans (the text tests' private fontconfig
// configuration), set before the first font of this executable is made.
const bool kPrivateFonts = [] {
  setenv("FONTCONFIG_FILE", TALIX_SOURCE_DIR "/tests/platform/text/data/fonts.conf", 1);
  return true;
}();

constexpr int kTextW = 64, kTextH = 24;
constexpr int kTextX = 5;  // logical left of the text's box
constexpr uint32_t kPaper = 0x00FFFFFF;
// Asymmetric glyphs, so that reflected text cannot pass for readable text; the trailing
// "!" is a neutral that right-to-left reading order moves before the letters.
const char16_t kText[] = u"Lb!";
constexpr UINT kTextLength = 3;

enum class TextOp { ExtTextOutW, DrawTextW };

struct TextRow {
  const char* rule;  // the documented rule the row checks
  TextOp op;
  UINT readingOrder;  // ETO_RTLREADING or DT_RTLREADING, or 0
};

const TextRow kTextRows[] = {
    {"Mirroring in Win32: ExtTextOutW into an RTL DC puts the text's box at the mirrored "
     "place and keeps the glyphs readable",
     TextOp::ExtTextOutW, 0},
    {"ExtTextOutW: ETO_RTLREADING orders the text right to left; the layout still only "
     "mirrors the box",
     TextOp::ExtTextOutW, ETO_RTLREADING},
    {"Mirroring in Win32: DrawTextW into an RTL DC, its rectangle at the mirrored place, the "
     "text readable",
     TextOp::DrawTextW, 0},
    {"DrawTextW: DT_RTLREADING orders the text right to left; the layout still only mirrors "
     "the box",
     TextOp::DrawTextW, DT_RTLREADING},
};

// Draws the row's text with its box's left edge at logical x kTextX; `width` is the box's
// width, which DrawTextW gets as its rectangle so that its alignment cannot move the text.
bool DrawRowText(const TextRow& row, HDC dc, int width) {
  if (row.op == TextOp::ExtTextOutW)
    return ExtTextOutW(dc, kTextX, 2, row.readingOrder, nullptr, kText, kTextLength, nullptr);
  RECT box{kTextX, 2, kTextX + width, kTextH};
  return DrawTextW(dc, kText, int(kTextLength), &box,
                   DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | row.readingOrder) != 0;
}

// The row's text, `width` wide, drawn on white paper in a DC of the given layout.
std::vector<uint32_t> TextPicture(const TextRow& row, DWORD layout, HFONT font, int width) {
  MemoryDc dc(kTextW, kTextH);
  WritePixels(dc.bitmap(), kTextW, kTextH, std::vector<uint32_t>(size_t(kTextW) * kTextH, kPaper));
  EXPECT_NE(SetLayout(dc.dc(), layout), GDI_ERROR);
  HGDIOBJ old = SelectObject(dc.dc(), font);
  SetBkMode(dc.dc(), TRANSPARENT);
  EXPECT_TRUE(DrawRowText(row, dc.dc(), width));
  SelectObject(dc.dc(), old);
  std::vector<uint32_t> pixels = ReadPixels(dc.bitmap());
  for (uint32_t& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

// Moves every column of a picture `shift` columns to the right (paper where nothing moves in).
std::vector<uint32_t> Shifted(const std::vector<uint32_t>& picture, int shift) {
  std::vector<uint32_t> out(picture.size(), kPaper);
  for (int y = 0; y < kTextH; ++y)
    for (int x = 0; x < kTextW; ++x)
      if (x - shift >= 0 && x - shift < kTextW)
        out[size_t(y * kTextW + x)] = picture[size_t(y * kTextW + x - shift)];
  return out;
}

// Every column of a picture in reverse order, as reflected glyphs would show.
std::vector<uint32_t> Reflected(const std::vector<uint32_t>& picture) {
  std::vector<uint32_t> out(picture.size());
  for (int y = 0; y < kTextH; ++y)
    for (int x = 0; x < kTextW; ++x)
      out[size_t(y * kTextW + x)] = picture[size_t(y * kTextW + kTextW - 1 - x)];
  return out;
}

HFONT TestFont() {
  return CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                     u"Liberation Sans");
}

// The same text in a left-to-right DC, with its box moved to the mirrored place by hand:
// the box [kTextX, kTextX + width) of logical columns covers surface columns
// [kTextW - kTextX - width, kTextW - kTextX), and what lies in it is not reflected.
TEST(MirroredDc, TextKeepsItsGlyphsAndTakesTheMirroredPlace) {
  HFONT font = TestFont();
  ASSERT_NE(font, nullptr);
  SIZE extent{};
  {
    MemoryDc measure(1, 1);
    HGDIOBJ old = SelectObject(measure.dc(), font);
    ASSERT_TRUE(GetTextExtentPoint32W(measure.dc(), kText, int(kTextLength), &extent));
    SelectObject(measure.dc(), old);
  }
  ASSERT_GT(extent.cx, 0);
  ASSERT_LT(kTextX + extent.cx, kTextW);
  const int width = int(extent.cx), shift = kTextW - 2 * kTextX - width;
  const std::vector<uint32_t> paper(size_t(kTextW) * kTextH, kPaper);
  for (const TextRow& row : kTextRows) {
    SCOPED_TRACE(row.rule);
    const std::vector<uint32_t> ltr = TextPicture(row, 0, font, width);
    ASSERT_NE(ltr, paper) << "the text left no ink";
    const std::vector<uint32_t> expected = Shifted(ltr, shift);
    ASSERT_NE(expected, Reflected(ltr)) << "the text must not read the same when reflected";
    if (row.readingOrder) {
      const TextRow plainOrder{row.rule, row.op, 0};
      EXPECT_NE(ltr, TextPicture(plainOrder, 0, font, width)) << "right-to-left reading changes the order";
    }
    EXPECT_EQ(TextPicture(row, LAYOUT_RTL, font, width), expected);
  }
  DeleteObject(font);
}

// Window Layout and Mirroring: DCs not associated with a window do not inherit a layout;
// a memory DC made from a mirrored DC starts left to right like any other.
TEST(MirroredDc, MemoryDcsStartLeftToRightWhateverTheyAreMadeFrom) {
  MemoryDc mirrored(4, 1);
  ASSERT_NE(SetLayout(mirrored.dc(), LAYOUT_RTL), GDI_ERROR);
  EXPECT_EQ(GetLayout(mirrored.dc()), DWORD(LAYOUT_RTL));
  for (HDC reference : {HDC(nullptr), mirrored.dc()}) {
    HDC memory = CreateCompatibleDC(reference);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(GetLayout(memory), 0u);
    DeleteDC(memory);
  }
}

}  // namespace
}  // namespace talix::gdi::testing
