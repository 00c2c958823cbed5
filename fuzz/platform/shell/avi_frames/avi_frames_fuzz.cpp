// The progress dialog's AVI reader over arbitrary bytes. Properties: a stream it accepts
// has a size within its limits, a format holding the header and its palette, and every
// frame lies wholly inside the input; a rejected stream leaves nothing behind.
#include "platform/shell/avi_frames.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  talix::shell::AviFrames frames;
  if (!talix::shell::ReadAviFrames(data, size, &frames)) {
    Check(frames.frames.empty() && frames.format.empty() && frames.frameBytes == 0);
    return 0;
  }
  Check(frames.width > 0 && frames.width <= 4096 && frames.height > 0 && frames.height <= 4096);
  BITMAPINFOHEADER header;
  Check(frames.format.size() >= sizeof header);
  std::memcpy(&header, frames.format.data(), sizeof header);
  size_t stride = (size_t(frames.width) * header.biBitCount + 31) / 32 * 4;
  Check(frames.frameBytes == stride * size_t(frames.height));
  if (header.biBitCount == 8)
    Check(frames.format.size() >= header.biSize + 4 * (header.biClrUsed ? header.biClrUsed : 256));
  Check(!frames.frames.empty() && frames.frameMilliseconds > 0);
  for (const uint8_t* frame : frames.frames)
    Check(frame >= data && frame <= data + size && size_t(data + size - frame) >= frames.frameBytes);
  return 0;
}
