// BSTR: a 32-bit byte length, the UTF-16 text, and a terminator; the handed-out pointer
// is the text's.
#include <win/oleauto.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kPrefix = sizeof(uint32_t);

BSTR AllocateBytes(const void* data, UINT bytes) {
  auto* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(WCHAR)));
  if (!block) return nullptr;
  uint32_t length = bytes;
  std::memcpy(block, &length, kPrefix);
  if (data) std::memcpy(block + kPrefix, data, bytes);
  else std::memset(block + kPrefix, 0, bytes);
  std::memset(block + kPrefix + bytes, 0, sizeof(WCHAR));
  return reinterpret_cast<BSTR>(block + kPrefix);
}

}  // namespace

BSTR SysAllocString(const OLECHAR* psz) {
  if (!psz) return nullptr;
  UINT length = 0;
  while (psz[length]) ++length;
  return SysAllocStringLen(psz, length);
}

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
  if (ui > (UINT32_MAX - kPrefix - sizeof(WCHAR)) / sizeof(WCHAR)) return nullptr;
  return AllocateBytes(strIn, ui * static_cast<UINT>(sizeof(WCHAR)));
}

BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) {
  if (len > UINT32_MAX - kPrefix - sizeof(WCHAR)) return nullptr;
  return AllocateBytes(psz, len);
}

void SysFreeString(BSTR bstrString) {
  if (bstrString) std::free(reinterpret_cast<char*>(bstrString) - kPrefix);
}

UINT SysStringByteLen(BSTR bstr) {
  if (!bstr) return 0;
  uint32_t length = 0;
  std::memcpy(&length, reinterpret_cast<char*>(bstr) - kPrefix, kPrefix);
  return length;
}

UINT SysStringLen(BSTR pbstr) { return SysStringByteLen(pbstr) / sizeof(WCHAR); }
