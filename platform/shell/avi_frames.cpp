#include "platform/shell/avi_frames.h"

#include <cstring>
#include <string_view>

namespace talix::shell {
namespace {

constexpr size_t kMaxFrames = 4096;

uint32_t Read32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}
bool IsFourCc(const uint8_t* at, std::string_view code) { return std::memcmp(at, code.data(), 4) == 0; }

struct Walker {
  AviFrames* out;
  int depth = 0;

  // Walks the chunks of [data, data + size); lists are entered, bounded in depth.
  bool Walk(const uint8_t* data, size_t size) {
    if (++depth > 8) return false;
    size_t at = 0;
    while (size - at >= 8) {
      uint32_t length = Read32(data + at + 4);
      if (length > size - at - 8) return false;
      const uint8_t* body = data + at + 8;
      if (IsFourCc(data + at, "LIST") || IsFourCc(data + at, "RIFF")) {
        if (length < 4 || !Walk(body + 4, length - 4)) return false;
      } else if (!Take(data + at, body, length)) {
        return false;
      }
      at += 8 + size_t(length) + (length & 1);
      if (at > size) break;
    }
    --depth;
    return true;
  }

  bool Take(const uint8_t* id, const uint8_t* body, uint32_t length) {
    if (IsFourCc(id, "avih") && length >= 4) {
      uint32_t micro = Read32(body);
      out->frameMilliseconds = micro >= 1000 && micro <= 10000000 ? micro / 1000 : 100;
    } else if (IsFourCc(id, "strf") && out->format.empty()) {
      out->format.assign(body, body + length);
    } else if (id[2] == 'd' && (id[3] == 'b' || id[3] == 'c') && out->frames.size() < kMaxFrames) {
      if (out->frameBytes == 0 || length < out->frameBytes) return true;  // checked after the walk
      out->frames.push_back(body);
    }
    return true;
  }
};

// The stream's format: an uncompressed DIB whose palette fits in the chunk.
bool CheckFormat(AviFrames* out) {
  if (out->format.size() < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER header;
  std::memcpy(&header, out->format.data(), sizeof header);
  if (header.biSize < sizeof header || header.biCompression != BI_RGB || header.biWidth <= 0 ||
      header.biWidth > 4096 || header.biHeight == 0 || header.biHeight > 4096 || header.biHeight < -4096)
    return false;
  if (header.biBitCount != 8 && header.biBitCount != 24 && header.biBitCount != 32) return false;
  size_t colours = header.biBitCount == 8 ? (header.biClrUsed ? header.biClrUsed : 256) : 0;
  if (colours > 256 || out->format.size() < header.biSize + colours * 4) return false;
  out->width = header.biWidth;
  out->height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  size_t stride = (size_t(out->width) * header.biBitCount + 31) / 32 * 4;
  out->frameBytes = stride * size_t(out->height);
  return true;
}

}  // namespace

bool ReadAviFrames(const uint8_t* data, size_t size, AviFrames* out) {
  *out = AviFrames();
  if (!data || size < 12 || !IsFourCc(data, "RIFF") || !IsFourCc(data + 8, "AVI ")) return false;
  // First pass finds the format, the second takes the frames of its size.
  Walker first{out};
  if (!first.Walk(data, size) || !CheckFormat(out)) {
    *out = AviFrames();
    return false;
  }
  out->frames.clear();
  Walker second{out};
  second.Walk(data, size);
  if (out->frames.empty()) *out = AviFrames();
  return !out->frames.empty();
}

}  // namespace talix::shell
