// UTF-8 and UTF-16 text for tests, through the platform's public conversions (the
// platform's own helpers are internal to it).
#pragma once

#include <windows.h>

#include <string>

namespace talix::testing {

inline std::u16string WideFromUtf8(const std::string& text) {
  int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::u16string wide(size_t(length > 0 ? length : 0), u'\0');
  if (length > 0)
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
  return wide;
}

inline std::string Utf8FromWide(const std::u16string& text) {
  int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string narrow(size_t(length > 0 ? length : 0), '\0');
  if (length > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), narrow.data(), length, nullptr,
                        nullptr);
  return narrow;
}

}  // namespace talix::testing
