// Fuzzes the wide number parsers (wcstol, wcstoul, _wcstoi64, _wcstoui64, _wtoi, _wtol)
// against the narrow C library in the "C" locale. On ASCII text both must agree on the
// value, on errno's overflow report and on where parsing stopped; on any other text the
// wide parsers must stop inside the string and read only what a number can hold.
//
// Input: byte 0 picks the base, the rest is the text (one byte per UTF-16 unit for the
// differential, two per unit for the wide-only checks).
#include <win/wstr.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text, int base) {
  std::fprintf(stderr, "wnumber fuzz: %s (base %d, text \"%s\")\n", what, base, text.c_str());
  std::abort();
}

constexpr int kBases[] = {0, 10, 16, 8, 2, 36, 1, -1, 37, 7, 20, 35};

template <typename Wide, typename Narrow>
void Compare(const std::string& text, const std::u16string& wide, int base, Wide wideParse,
             Narrow narrowParse, const char* name) {
  errno = 0;
  char* narrowEnd = nullptr;
  auto expected = narrowParse(text.c_str(), &narrowEnd, base);
  bool narrowRange = errno == ERANGE;
  errno = 0;
  WCHAR* wideEnd = nullptr;
  auto got = wideParse(wide.c_str(), &wideEnd, base);
  bool wideRange = errno == ERANGE;
  if (got != expected) Fail(name, text, base);
  if (wideRange != narrowRange) Fail("overflow report differs", text, base);
  if (wideEnd - wide.c_str() != narrowEnd - text.c_str()) Fail("end differs", text, base);
}

// The 32-bit functions: the narrow 64-bit result clamped to 32 bits, as a 32-bit long
// strtol would give it.
long long NarrowLong32(const char* s, char** end, int base) {
  long long v = std::strtoll(s, end, base);
  if (v > INT32_MAX || v < INT32_MIN) errno = ERANGE;
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v;
}

// strtoul's rule in 32 bits: the magnitude must fit, then a minus sign negates it.
unsigned long long NarrowULong32(const char* s, char** end, int base) {
  const char* p = s;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  errno = 0;
  char* magnitudeEnd = nullptr;
  unsigned long long magnitude = std::strtoull(p, &magnitudeEnd, base);
  bool digits = magnitudeEnd != p && *p != '-' && *p != '+' && *p != ' ' && !(*p >= '\t' && *p <= '\r');
  *end = const_cast<char*>(digits ? magnitudeEnd : s);
  if (!digits) {
    errno = 0;  // whatever strtoull made of the text after the sign
    return 0;
  }
  if (errno == ERANGE || magnitude > UINT32_MAX) {
    errno = ERANGE;
    return UINT32_MAX;
  }
  return negative ? (0 - magnitude) & UINT32_MAX : magnitude;
}

// A base the functions refuse converts nothing: 0, and the end is the start. (The narrow
// functions leave the end unset then, and a sanitizer's wrapper stores garbage in it, so
// they are no reference here.)
void CheckRefusedBase(const std::string& text, const std::u16string& wide, int base) {
  WCHAR* ends[4] = {};
  const bool zero = _wcstoi64(wide.c_str(), &ends[0], base) == 0 && _wcstoui64(wide.c_str(), &ends[1], base) == 0 &&
                    static_cast<LONG (*)(const WCHAR*, WCHAR**, int)>(wcstol)(wide.c_str(), &ends[2], base) == 0 &&
                    static_cast<ULONG (*)(const WCHAR*, WCHAR**, int)>(wcstoul)(wide.c_str(), &ends[3], base) == 0;
  if (!zero) Fail("a refused base converted", text, base);
  for (WCHAR* end : ends)
    if (end != wide.c_str()) Fail("a refused base moved the end", text, base);
}

void CheckAsciiDifferential(const uint8_t* data, size_t size, int base) {
  std::string text;
  // U+001C..U+001F are white space to the wide functions (Unicode's separators) and not
  // to the C locale's narrow ones; they stand for '?' here.
  for (size_t i = 0; i < size && (data[i] & 0x7F); ++i) {
    char c = static_cast<char>(data[i] & 0x7F);
    text += c >= 0x1C && c <= 0x1F ? '?' : c;
  }
  std::u16string wide(text.begin(), text.end());
  if (base < 0 || base == 1 || base > 36) return CheckRefusedBase(text, wide, base);
  Compare(text, wide, base, _wcstoi64, std::strtoll, "_wcstoi64 differs from strtoll");
  Compare(text, wide, base, _wcstoui64, std::strtoull, "_wcstoui64 differs from strtoull");
  // wcstol and wcstoul are overloaded (the C library's wchar_t ones): name the WCHAR ones.
  LONG (*wideLong)(const WCHAR*, WCHAR**, int) = wcstol;
  ULONG (*wideULong)(const WCHAR*, WCHAR**, int) = wcstoul;
  Compare(text, wide, base, wideLong, NarrowLong32, "wcstol differs from a 32-bit strtol");
  Compare(text, wide, base, wideULong, NarrowULong32, "wcstoul differs from a 32-bit strtoul");
  errno = 0;
  long long decimal = NarrowLong32(text.c_str(), nullptr, 10);
  if (_wtoi(wide.c_str()) != decimal || _wtol(wide.c_str()) != decimal)
    Fail("_wtoi/_wtol differ from a clamped strtol", text, 10);
  // Where the value fits, atoi itself is defined and must agree.
  if (errno == 0 && _wtoi(wide.c_str()) != std::atoi(text.c_str())) Fail("_wtoi differs from atoi", text, 10);
}

bool IsNumberCharacter(WCHAR c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
         c == u'+' || c == u'-';
}

// Any UTF-16 text: the end lies inside the text, and what was read after leading white
// space is only signs, digits and letters (the 0x prefix included).
void CheckWideBound(const uint8_t* data, size_t size, int base) {
  std::u16string wide;
  for (size_t i = 0; i + 1 < size; i += 2) {
    WCHAR c = static_cast<WCHAR>(data[i] | data[i + 1] << 8);
    if (!c) break;
    wide += c;
  }
  WCHAR* end = nullptr;
  static_cast<LONG (*)(const WCHAR*, WCHAR**, int)>(wcstol)(wide.c_str(), &end, base);
  size_t stop = end - wide.c_str();
  if (end < wide.c_str() || stop > wide.size()) Fail("end outside the text", "(wide)", base);
  if (stop == 0) return;
  size_t first = 0;
  while (first < stop && !IsNumberCharacter(wide[first])) ++first;
  for (size_t i = first; i < stop; ++i)
    if (!IsNumberCharacter(wide[i])) Fail("read past the number", "(wide)", base);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 256) return 0;
  int base = kBases[data[0] % (sizeof kBases / sizeof kBases[0])];
  if (data[0] & 0x80) {
    CheckWideBound(data + 1, size - 1, base);
  } else {
    CheckAsciiDifferential(data + 1, size - 1, base);
  }
  return 0;
}
