// Comparing two outputs byte by byte, for the checks the benchmark pairs make before
// timing (same_output.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace talix::bench {

// A view of any output as bytes: pixels of any layout, decoded files, measured numbers.
struct Bytes {
  const uint8_t* data;
  size_t size;

  template <class T>
  Bytes(const std::vector<T>& v)  // implicit on purpose: call sites pass vectors as they are
      : data(reinterpret_cast<const uint8_t*>(v.data())), size(v.size() * sizeof(T)) {}
  Bytes(const void* d, size_t n) : data(static_cast<const uint8_t*>(d)), size(n) {}
};

// Empty when `ours` and `peer` have the same size and no byte differs by more than
// `tolerance`; otherwise a message naming the first difference beyond the tolerance and
// the largest one.
std::string FirstDifference(Bytes ours, Bytes peer, int tolerance = 0);

}  // namespace talix::bench
