#include "bench/platform/text/label_peer.h"

#include <hb-ft.h>

namespace talix::bench {

namespace {

// The features DrawTextW shapes with.
const hb_feature_t kFeatures[] = {
    {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

int ToPixels(hb_position_t v) { return int((int64_t(v) + 32) >> 6); }

int WidthOf(const std::vector<RunGlyph>& run) {
  int width = 0;
  for (const RunGlyph& g : run) width += g.advance;
  return width;
}

}  // namespace

void LabelCanvas::BlendBlack(const uint8_t* coverage, int pitch, int w, int h, int x0, int y0) {
  for (int y = 0; y < h; ++y) {
    const int py = y0 + y;
    if (py < 0 || py >= height) continue;
    for (int x = 0; x < w; ++x) {
      const int px = x0 + x;
      const unsigned a = coverage[y * pitch + x];
      if (px < 0 || px >= width || !a) continue;
      uint32_t& d = pixels[size_t(py) * size_t(width) + size_t(px)];
      uint32_t out = 0;
      for (int s = 0; s < 24; s += 8) out |= ((((d >> s) & 0xFF) * (255 - a) + 127) / 255) << s;
      d = out;
    }
  }
}

UncachedLabelPeer::UncachedLabelPeer(const std::string& fontFile, int pixelSize) {
  if (FT_Init_FreeType(&library_) != 0) return;
  if (FT_New_Face(library_, fontFile.c_str(), 0, &face_) != 0) {
    face_ = nullptr;
    return;
  }
  FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixelSize));
  font_ = hb_ft_font_create_referenced(face_);
  buffer_ = hb_buffer_create();
}

UncachedLabelPeer::~UncachedLabelPeer() {
  if (buffer_) hb_buffer_destroy(buffer_);
  if (font_) hb_font_destroy(font_);
  if (library_) FT_Done_FreeType(library_);
}

std::vector<RunGlyph> UncachedLabelPeer::Shape(std::u16string_view text) {
  hb_buffer_clear_contents(buffer_);
  hb_buffer_add_utf16(buffer_, reinterpret_cast<const uint16_t*>(text.data()), int(text.size()),
                      0, int(text.size()));
  hb_buffer_guess_segment_properties(buffer_);
  hb_shape(font_, buffer_, kFeatures, sizeof kFeatures / sizeof kFeatures[0]);
  unsigned n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &n);
  std::vector<RunGlyph> run(n);
  for (unsigned i = 0; i < n; ++i) run[i] = RunGlyph{info[i].codepoint, ToPixels(pos[i].x_advance)};
  return run;
}

int UncachedLabelPeer::Draw(std::u16string_view text, int baseline, LabelCanvas& canvas) {
  const std::vector<RunGlyph> run = Shape(text);
  const int width = WidthOf(run);
  int pen = (canvas.width - width) / 2;
  for (const RunGlyph& g : run) {
    if (FT_Load_Glyph(face_, g.index, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& b = face_->glyph->bitmap;
      canvas.BlendBlack(b.buffer, b.pitch, int(b.width), int(b.rows),
                        pen + face_->glyph->bitmap_left, baseline - face_->glyph->bitmap_top);
    }
    pen += g.advance;
  }
  return width;
}

CachedLabelPeer::CachedLabelPeer(const std::string& fontFile, int pixelSize)
    : UncachedLabelPeer(fontFile, pixelSize), fontFile_(fontFile) {
  if (!UncachedLabelPeer::ok() ||
      FTC_Manager_New(library_, 1, 1, 0, &CachedLabelPeer::OpenFace, this, &manager_) != 0 ||
      FTC_SBitCache_New(manager_, &sbits_) != 0)
    return;
  scaler_.face_id = this;
  scaler_.width = 0;
  scaler_.height = FT_UInt(pixelSize);
  scaler_.pixel = 1;
}

CachedLabelPeer::~CachedLabelPeer() {
  if (manager_) FTC_Manager_Done(manager_);
}

FT_Error CachedLabelPeer::OpenFace(FTC_FaceID, FT_Library library, FT_Pointer self,
                                   FT_Face* face) {
  return FT_New_Face(library, static_cast<CachedLabelPeer*>(self)->fontFile_.c_str(), 0, face);
}

int CachedLabelPeer::Draw(std::u16string_view text, int baseline, LabelCanvas& canvas) {
  auto found = runs_.find(std::u16string(text));
  if (found == runs_.end()) found = runs_.emplace(std::u16string(text), Shape(text)).first;
  const int width = WidthOf(found->second);
  int pen = (canvas.width - width) / 2;
  for (const RunGlyph& g : found->second) {
    FTC_SBit sbit = nullptr;
    if (FTC_SBitCache_LookupScaler(sbits_, &scaler_, FT_LOAD_DEFAULT | FT_LOAD_RENDER, g.index,
                                   &sbit, nullptr) == 0 && sbit->buffer)
      canvas.BlendBlack(sbit->buffer, sbit->pitch, sbit->width, sbit->height, pen + sbit->left,
                        baseline - sbit->top);
    pen += g.advance;
  }
  return width;
}

}  // namespace talix::bench
