// The peers of DrawTextW's label: one line of text shaped with HarfBuzz, its glyphs
// rendered with FreeType (the same face, size and hinting as ours) and blended in black
// over a white 32-bit canvas, centred horizontally on a given baseline.
//   UncachedLabelPeer  shapes the string and renders every glyph on every draw.
//   CachedLabelPeer    keeps what a program drawing the same labels over and over would
//                      keep: a memo of shaped runs by string, and the rendered glyphs in
//                      FreeType's cache manager (an FTC_SBitCache).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H
#include <hb.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace talix::bench {

// White pixels 0x00RRGGBB, the label's surface.
struct LabelCanvas {
  LabelCanvas(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0xFFFFFF) {}
  // Blends `coverage` (rows of `pitch` bytes) in black with its top-left corner at (x0, y0).
  void BlendBlack(const uint8_t* coverage, int pitch, int w, int h, int x0, int y0);

  int width, height;
  std::vector<uint32_t> pixels;
};

// A glyph of a shaped run: its index and whole-pixel advance.
struct RunGlyph {
  uint32_t index;
  int advance;
};

class UncachedLabelPeer {
 public:
  UncachedLabelPeer(const std::string& fontFile, int pixelSize);
  ~UncachedLabelPeer();
  UncachedLabelPeer(const UncachedLabelPeer&) = delete;
  UncachedLabelPeer& operator=(const UncachedLabelPeer&) = delete;

  bool ok() const { return face_ != nullptr; }
  // Draws `text`; returns its width (the sum of the advances).
  int Draw(std::u16string_view text, int baseline, LabelCanvas& canvas);

 protected:
  std::vector<RunGlyph> Shape(std::u16string_view text);

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  hb_font_t* font_ = nullptr;
  hb_buffer_t* buffer_ = nullptr;
};

class CachedLabelPeer : private UncachedLabelPeer {
 public:
  CachedLabelPeer(const std::string& fontFile, int pixelSize);
  ~CachedLabelPeer();

  bool ok() const { return UncachedLabelPeer::ok() && sbits_ != nullptr; }
  int Draw(std::u16string_view text, int baseline, LabelCanvas& canvas);

 private:
  static FT_Error OpenFace(FTC_FaceID id, FT_Library library, FT_Pointer self, FT_Face* face);

  std::string fontFile_;
  FTC_Manager manager_ = nullptr;
  FTC_SBitCache sbits_ = nullptr;
  FTC_ScalerRec scaler_{};
  std::unordered_map<std::u16string, std::vector<RunGlyph>> runs_;
};

}  // namespace talix::bench
