// The platform's built-in COM classes: each registered with its CLSID, its programmatic
// identifier and a function that makes an object and asks it for an interface.
// CoCreateInstance and CLSIDFromProgID look here before the registry.
#pragma once

#include <win/com.h>

#include <string>

namespace talix::ole {

using ObjectMaker = HRESULT (*)(REFIID riid, void** object);

// Registers (or replaces) a class; a null maker removes it. Exported for tests.
TALIX_EXPORT void RegisterBuiltInClass(const CLSID& clsid, const WCHAR* progId, ObjectMaker maker);
ObjectMaker FindBuiltInClass(const CLSID& clsid);
bool FindBuiltInProgId(const WCHAR* progId, CLSID* clsid);

// The default value (REG_SZ) of HKEY_CLASSES_ROOT\<subKey>; empty when there is none.
std::u16string ClassesRootDefault(const std::u16string& subKey);

}  // namespace talix::ole
