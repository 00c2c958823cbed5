#include "image/codec/decode_status.h"

namespace talix::image {
namespace {

// Per thread, as the store is used from the thread that owns it.
thread_local std::string g_lastFailure;

}  // namespace

const char* LastDecodeFailure() { return g_lastFailure.c_str(); }

void ForgetDecodeFailure() { g_lastFailure.clear(); }

void RecordDecodeFailure(const DecodeStatus& status) { g_lastFailure = status.ok() ? "" : status.reason; }

}  // namespace talix::image
