#include "platform/ole/class_table.h"

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace talix::ole {
namespace {

struct BuiltInClass {
  CLSID clsid;
  std::u16string progId;
  ObjectMaker maker;
};

struct Table {
  std::mutex mutex;
  std::vector<BuiltInClass> classes;
};

Table& Classes() {
  static Table table;
  return table;
}

}  // namespace

void RegisterBuiltInClass(const CLSID& clsid, const WCHAR* progId, ObjectMaker maker) {
  Table& table = Classes();
  std::lock_guard<std::mutex> lock(table.mutex);
  std::erase_if(table.classes, [&](const BuiltInClass& c) { return IsEqualGUID(c.clsid, clsid); });
  if (maker) table.classes.push_back({clsid, progId ? progId : u"", maker});
}

ObjectMaker FindBuiltInClass(const CLSID& clsid) {
  Table& table = Classes();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (const BuiltInClass& c : table.classes)
    if (IsEqualGUID(c.clsid, clsid)) return c.maker;
  return nullptr;
}

bool FindBuiltInProgId(const WCHAR* progId, CLSID* clsid) {
  Table& table = Classes();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (const BuiltInClass& c : table.classes) {
    if (!c.progId.empty() && _wcsicmp(c.progId.c_str(), progId) == 0) {
      *clsid = c.clsid;
      return true;
    }
  }
  return false;
}

std::u16string ClassesRootDefault(const std::u16string& subKey) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  WCHAR value[MAX_PATH + 1] = {};
  DWORD type = 0, bytes = sizeof value - sizeof(WCHAR);
  LONG status = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
  RegCloseKey(key);
  return status == ERROR_SUCCESS && type == REG_SZ ? std::u16string(value) : std::u16string();
}

}  // namespace talix::ole
