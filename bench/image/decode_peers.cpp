#include "bench/image/decode_peers.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <cstdio>

namespace talix::bench {

namespace {

// Draws one frame of `gif` over `canvas` (packed B, G, R rows of the logical screen).
void DrawGifFrame(const GifFileType* gif, int i, std::vector<uint8_t>& canvas) {
  const SavedImage& image = gif->SavedImages[i];
  const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
  GraphicsControlBlock control{};
  DGifSavedExtensionToGCB(const_cast<GifFileType*>(gif), i, &control);
  const GifImageDesc& d = image.ImageDesc;
  for (int y = 0; y < d.Height && d.Top + y < gif->SHeight; ++y)
    for (int x = 0; x < d.Width && d.Left + x < gif->SWidth; ++x) {
      const int index = image.RasterBits[size_t(y) * d.Width + x];
      if (index == control.TransparentColor || !map || index >= map->ColorCount) continue;
      uint8_t* p = canvas.data() + (size_t(d.Top + y) * gif->SWidth + d.Left + x) * 3;
      p[0] = map->Colors[index].Blue, p[1] = map->Colors[index].Green, p[2] = map->Colors[index].Red;
    }
}

}  // namespace

std::vector<uint8_t> LibpngDecode(const std::string& host) {
  FILE* file = std::fopen(host.c_str(), "rb");
  if (!file) return {};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> pixels;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return {};
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_set_bgr(png);
  png_read_update_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  pixels.resize(rowBytes * height);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels.data() + y * rowBytes;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return pixels;
}

std::vector<uint8_t> LibjpegDecode(const std::string& host) {
  FILE* file = std::fopen(host.c_str(), "rb");
  if (!file) return {};
  jpeg_decompress_struct jpeg{};
  jpeg_error_mgr error;
  jpeg.err = jpeg_std_error(&error);
  jpeg_create_decompress(&jpeg);
  jpeg_stdio_src(&jpeg, file);
  jpeg_read_header(&jpeg, TRUE);
  jpeg.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&jpeg);
  std::vector<JSAMPLE> pixels(size_t(jpeg.output_width) * 3 * jpeg.output_height);
  while (jpeg.output_scanline < jpeg.output_height) {
    JSAMPROW row = pixels.data() + size_t(jpeg.output_scanline) * jpeg.output_width * 3;
    jpeg_read_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_decompress(&jpeg);
  jpeg_destroy_decompress(&jpeg);
  std::fclose(file);
  return pixels;
}

std::vector<uint8_t> GiflibSlurpComposite(const std::string& host) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(host.c_str(), &error);
  if (!gif || DGifSlurp(gif) != GIF_OK) {
    if (gif) DGifCloseFile(gif, &error);
    return {};
  }
  const size_t screen = size_t(gif->SWidth) * gif->SHeight * 3;
  std::vector<uint8_t> frames, canvas(screen, 0xFF);
  frames.reserve(screen * size_t(gif->ImageCount));
  for (int i = 0; i < gif->ImageCount; ++i) {
    DrawGifFrame(gif, i, canvas);
    frames.insert(frames.end(), canvas.begin(), canvas.end());
  }
  DGifCloseFile(gif, &error);
  return frames;
}

}  // namespace talix::bench
