// Time limits for the tests' waits. A wait that runs out fails with a message naming what
// it waited for, instead of hanging until CTest kills the whole executable without a word.
// Every limit is stretched by TimeScale(), since sanitized builds run several times slower.
// Header only.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#ifndef __has_feature
#define __has_feature(x) 0
#endif

namespace talix::testing {

// The build's factor, from the sanitizers it was compiled with (GCC and clang name them
// differently): ThreadSanitizer slows a run most, AddressSanitizer a few times.
constexpr double BuildTimeScale() {
#if defined(__SANITIZE_THREAD__) || __has_feature(thread_sanitizer)
  return 5;
#elif defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
  return 3;
#else
  return 1;
#endif
}

// TALIX_TEST_TIME_SCALE from the environment when it is a positive number (for a slow or
// loaded machine), otherwise the build's factor.
inline double TimeScale() {
  if (const char* text = std::getenv("TALIX_TEST_TIME_SCALE")) {
    double value = std::strtod(text, nullptr);
    if (value > 0) return value;
  }
  return BuildTimeScale();
}

inline std::chrono::milliseconds Scaled(std::chrono::milliseconds limit) {
  return std::chrono::milliseconds(static_cast<long long>(limit.count() * TimeScale()));
}

// Calls `done` every `step` until it returns true (then true) or the scaled `limit` has
// passed (then false).
inline bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                      std::chrono::milliseconds step = std::chrono::milliseconds(1)) {
  auto deadline = std::chrono::steady_clock::now() + Scaled(limit);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(step);
  }
  return true;
}

// Ends the process with a message when a wait that the test cannot go on without runs out
// (another thread still holds the test's state, so failing and continuing is unsafe).
[[noreturn]] inline void AbortWaiting(const char* what, std::chrono::milliseconds limit) {
  std::fprintf(stderr, "FAILED: gave up after %lld ms waiting for %s\n",
               static_cast<long long>(Scaled(limit).count()), what);
  std::fflush(stderr);
  std::abort();
}

// PollUntil, ending the process with a message naming `what` when the limit passes.
inline void AwaitOrAbort(const std::function<bool()>& done, std::chrono::milliseconds limit,
                         const char* what) {
  if (!PollUntil(done, limit)) AbortWaiting(what, limit);
}

}  // namespace talix::testing
