// Where benchmarks write their scratch files: TMPDIR when set, else /tmp.
#pragma once

#include <cstdlib>
#include <string>

namespace talix::bench {

inline std::string TempDir() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? std::string(dir) : std::string("/tmp");
}

}  // namespace talix::bench
