// The host folder for temporary files of tests, fuzz targets and benchmarks: TMPDIR when
// it is set, /tmp otherwise. Header only.
#pragma once

#include <cstdlib>
#include <string>

namespace talix::testing {

inline std::string TempFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

}  // namespace talix::testing
