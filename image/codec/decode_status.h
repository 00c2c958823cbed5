// Why a reader refused a picture: a kind that code can test and a short reason that a
// person can read ("truncated pixel data", "unsupported depth 2", libpng's or libjpeg's
// own message). The image store's callers still see only its QUOError codes; tools that
// explain a failure ask LastDecodeFailure.
#pragma once

#include <win/types.h>

#include <string>

namespace talix::image {

enum class DecodeError { kNone, kBadHeader, kTruncated, kTooLarge, kUnsupported, kCorrupt, kOutOfMemory };

struct DecodeStatus {
  DecodeError error = DecodeError::kNone;
  std::string reason;
  bool ok() const { return error == DecodeError::kNone; }
};

inline DecodeStatus Decoded() { return {}; }
inline DecodeStatus Refused(DecodeError error, std::string reason) { return {error, std::move(reason)}; }

// The reason the last picture load on this thread was refused by a reader, or "" when the
// last load succeeded or failed before any reader ran (a bad argument, a missing file).
TALIX_EXPORT const char* LastDecodeFailure();
// Kept for LastDecodeFailure: every load starts by forgetting the previous reason.
void ForgetDecodeFailure();
void RecordDecodeFailure(const DecodeStatus& status);

}  // namespace talix::image
