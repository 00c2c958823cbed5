// The frames of an "AVI" resource as the progress dialog plays them: one video stream of
// uncompressed DIB frames (8-bit with a palette, or 24/32-bit), all of one size.
//
// Every read is checked against the data's size: a truncated or malformed file gives no
// frames, never a read past its end. Compressed streams, audio and OpenDML extensions are
// not supported (no frames).
#pragma once

#include <win/gdi.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace talix::shell {

struct AviFrames {
  std::vector<uint8_t> format;         // BITMAPINFOHEADER with its palette, as SetDIBitsToDevice takes it
  std::vector<const uint8_t*> frames;  // each points into the data given to ReadAviFrames
  size_t frameBytes = 0;               // bytes of one frame's pixels
  int width = 0, height = 0;
  unsigned frameMilliseconds = 100;

  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(format.data()); }
};

// False (and `out` empty) unless the data holds a playable stream.
bool ReadAviFrames(const uint8_t* data, size_t size, AviFrames* out);

}  // namespace talix::shell
