// The rules of mirrored DCs (win/gdi.h, "Mirrored device contexts") as one table: every
// way a picture, a pattern or an icon reaches a DC, with LAYOUT_RTL on the source, the
// destination or both, LAYOUT_BITMAPORIENTATIONPRESERVED and NOMIRRORBITMAP. Each row
// names the documented rule it checks.
#include "icon_fixture.h"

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
