#include "bench/common/first_difference.h"

#include <cstdlib>

namespace talix::bench {

std::string FirstDifference(Bytes ours, Bytes peer, int tolerance) {
  if (ours.size != peer.size)
    return "ours has " + std::to_string(ours.size) + " bytes, the peer " +
           std::to_string(peer.size);
  size_t first = ours.size, largestAt = 0;
  int largest = 0;
  for (size_t i = 0; i < ours.size; ++i) {
    const int difference = std::abs(int(ours.data[i]) - int(peer.data[i]));
    if (difference > tolerance && first == ours.size) first = i;
    if (difference > largest) largest = difference, largestAt = i;
  }
  if (first == ours.size) return {};
  return "byte " + std::to_string(first) + ": ours " + std::to_string(ours.data[first]) +
         ", the peer " + std::to_string(peer.data[first]) + " (tolerance " +
         std::to_string(tolerance) + "; largest difference " + std::to_string(largest) +
         " at byte " + std::to_string(largestAt) + ")";
}

}  // namespace talix::bench
