#include "image/codec/jpeg_reader.h"

#include "image/codec/jpeg_error.h"

#include <string>

namespace talix::image {
namespace {

// libjpeg's own tables, Huffman state and row buffers, whatever the picture's size.
constexpr long kJpegFixedMemory = 4L << 20;

// The decoding steps that may jump; kept free of objects with destructors. A refusal of
// our own leaves its reason in *reason; libjpeg's errors leave theirs in error->message.
bool DecodeWithJump(jpeg_decompress_struct* jpeg, JpegErrorJump* error, const uint8_t* data,
                    size_t size, Picture* out, const char** reason) {
  if (setjmp(error->jump)) return false;
  jpeg_create_decompress(jpeg);
  jpeg_mem_src(jpeg, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(jpeg, TRUE) != JPEG_HEADER_OK) return *reason = "no picture in the file", false;
  if (jpeg->jpeg_color_space == JCS_CMYK || jpeg->jpeg_color_space == JCS_YCCK)
    return *reason = "unsupported colour space (CMYK)", false;
  if (!FrameSizeAllowed(jpeg->image_width, jpeg->image_height)) return *reason = "too large", false;
  // A progressive file keeps every coefficient of the picture (two bytes for each of up
  // to four components per pixel); nothing needs more, so libjpeg refuses to go past it.
  jpeg->mem->max_memory_to_use = long(8 * int64_t(jpeg->image_width) * jpeg->image_height) + kJpegFixedMemory;
  jpeg->out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(jpeg);
  if (!out->Allocate(int(jpeg->output_width), int(jpeg->output_height))) return *reason = "out of memory", false;
  while (jpeg->output_scanline < jpeg->output_height) {
    JSAMPROW row = out->Pixel(0, int(jpeg->output_scanline));
    if (jpeg_read_scanlines(jpeg, &row, 1) != 1) return *reason = "truncated pixel data", false;
  }
  jpeg_finish_decompress(jpeg);
  return true;
}

DecodeError KindOf(const std::string& reason) {
  if (reason.find("too large") != std::string::npos) return DecodeError::kTooLarge;
  if (reason.find("nsupported") != std::string::npos) return DecodeError::kUnsupported;
  if (reason.find("memory") != std::string::npos) return DecodeError::kOutOfMemory;
  if (reason.find("truncated") != std::string::npos || reason.find("premature") != std::string::npos)
    return DecodeError::kTruncated;
  return DecodeError::kCorrupt;
}

}  // namespace

DecodeStatus DecodeJpeg(const uint8_t* data, size_t size, Picture* out) {
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return Refused(DecodeError::kBadHeader, "not a JPEG file");
  jpeg_decompress_struct jpeg{};
  JpegErrorJump error;
  jpeg.err = InstallJpegErrorJump(&error);
  const char* reason = nullptr;
  const bool ok = DecodeWithJump(&jpeg, &error, data, size, out, &reason);
  jpeg_destroy_decompress(&jpeg);
  if (ok) return Decoded();
  const std::string text = reason ? reason : error.message;
  // A file cut short reads as an end marker; libjpeg's error then names a later symptom.
  if (error.endedEarly) return Refused(DecodeError::kTruncated, "truncated: " + text);
  return Refused(KindOf(text), text);
}

}  // namespace talix::image
