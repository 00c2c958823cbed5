// The codec libraries' own decodes of whole files, the peers of the image store's loads.
// Each returns packed B, G, R rows, top row first (for an animation, every composed frame
// one after another), or nothing when the library cannot read the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace talix::bench {

std::vector<uint8_t> LibpngDecode(const std::string& host);
std::vector<uint8_t> LibjpegDecode(const std::string& host);
// giflib's whole decode (DGifSlurp), then every frame drawn over a copy of the previous
// screen, which starts white.
std::vector<uint8_t> GiflibSlurpComposite(const std::string& host);

}  // namespace talix::bench
