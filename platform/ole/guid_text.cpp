// GUIDs as text ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}") and programmatic identifiers.
#include <windows.h>
#include <win/com.h>

#include "platform/ole/class_table.h"

#include <string>

namespace {

int HexDigit(WCHAR c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Reads `digits` hex digits at text[at]; false on anything else.
bool ReadHex(std::u16string_view text, size_t at, int digits, uint32_t* value) {
  if (at + digits > text.size()) return false;
  *value = 0;
  for (int i = 0; i < digits; ++i) {
    int digit = HexDigit(text[at + i]);
    if (digit < 0) return false;
    *value = (*value << 4) | static_cast<uint32_t>(digit);
  }
  return true;
}

bool ParseBracedGuid(std::u16string_view text, GUID* guid) {
  if (text.size() != 38 || text[0] != u'{' || text[37] != u'}') return false;
  for (size_t dash : {9, 14, 19, 24})
    if (text[dash] != u'-') return false;
  uint32_t value = 0;
  if (!ReadHex(text, 1, 8, &value)) return false;
  guid->Data1 = value;
  if (!ReadHex(text, 10, 4, &value)) return false;
  guid->Data2 = static_cast<WORD>(value);
  if (!ReadHex(text, 15, 4, &value)) return false;
  guid->Data3 = static_cast<WORD>(value);
  const size_t byteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text, byteAt[i], 2, &value)) return false;
    guid->Data4[i] = static_cast<BYTE>(value);
  }
  return true;
}

// HKEY_CLASSES_ROOT\<ProgID>\CLSID's default value.
bool ProgIdFromRegistry(LPCWSTR progId, CLSID* clsid) {
  std::u16string text = talix::ole::ClassesRootDefault(std::u16string(progId) + u"\\CLSID");
  GUID parsed{};
  if (!ParseBracedGuid(text, &parsed)) return false;
  *clsid = parsed;
  return true;
}

}  // namespace

HRESULT CLSIDFromString(LPCWSTR lpsz, CLSID* pclsid) {
  if (!lpsz || !pclsid) return E_INVALIDARG;
  GUID parsed{};
  if (ParseBracedGuid(lpsz, &parsed)) {
    *pclsid = parsed;
    return S_OK;
  }
  *pclsid = GUID_NULL;
  if (lpsz[0] != u'{' && CLSIDFromProgID(lpsz, pclsid) == S_OK) return S_OK;
  return CO_E_CLASSSTRING;
}

HRESULT CLSIDFromProgID(LPCWSTR lpszProgID, CLSID* lpclsid) {
  if (!lpszProgID || !lpclsid) return E_INVALIDARG;
  if (talix::ole::FindBuiltInProgId(lpszProgID, lpclsid)) return S_OK;
  if (*lpszProgID && ProgIdFromRegistry(lpszProgID, lpclsid)) return S_OK;
  return CO_E_CLASSSTRING;
}

int StringFromGUID2(REFGUID rguid, LPWSTR lpsz, int cchMax) {
  if (!lpsz || cchMax < 39) return 0;
  swprintf(lpsz, 39, u"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", rguid.Data1, rguid.Data2,
           rguid.Data3, rguid.Data4[0], rguid.Data4[1], rguid.Data4[2], rguid.Data4[3], rguid.Data4[4],
           rguid.Data4[5], rguid.Data4[6], rguid.Data4[7]);
  return 39;
}
