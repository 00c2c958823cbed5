// COM initialisation, counted per thread, and object creation: built-in classes first,
// then in-process servers named by HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32.
#include <windows.h>
#include <win/com.h>

#include "platform/ole/class_table.h"

#include <string>

namespace {

struct ThreadState {
  int count = 0;
  DWORD model = 0;
};
thread_local ThreadState tThread;

// The in-process server's class object for the class, or an error.
HRESULT ServerClassFactory(REFCLSID rclsid, IClassFactory** factory) {
  WCHAR clsidText[40] = {};
  StringFromGUID2(rclsid, clsidText, 40);
  std::u16string path = talix::ole::ClassesRootDefault(std::u16string(u"CLSID\\") + clsidText + u"\\InprocServer32");
  if (path.empty()) return REGDB_E_CLASSNOTREG;
  // Kept loaded for the life of the process: objects may outlive any caller's release.
  HMODULE module = LoadLibraryW(path.c_str());
  if (!module) return CO_E_DLLNOTFOUND;
  auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(
      reinterpret_cast<void (*)()>(GetProcAddress(module, "DllGetClassObject")));
  if (!getClassObject) return CO_E_ERRORINDLL;
  return getClassObject(rclsid, IID_IClassFactory, reinterpret_cast<void**>(factory));
}

}  // namespace

HRESULT CoInitializeEx(LPVOID, DWORD dwCoInit) {
  ThreadState& state = tThread;
  if (state.count > 0 && state.model != dwCoInit) return RPC_E_CHANGED_MODE;
  state.model = dwCoInit;
  return state.count++ == 0 ? S_OK : S_FALSE;
}

HRESULT CoInitialize(LPVOID pvReserved) { return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize(void) {
  if (tThread.count > 0) --tThread.count;
}

HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (tThread.count == 0) return CO_E_NOTINITIALIZED;
  if (pUnkOuter) return CLASS_E_NOAGGREGATION;
  if (!(dwClsContext & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER))) return REGDB_E_CLASSNOTREG;
  if (talix::ole::ObjectMaker maker = talix::ole::FindBuiltInClass(rclsid)) return maker(riid, ppv);
  IClassFactory* factory = nullptr;
  HRESULT hr = ServerClassFactory(rclsid, &factory);
  if (FAILED(hr)) return hr;
  if (!factory) return CLASS_E_CLASSNOTAVAILABLE;
  hr = factory->CreateInstance(nullptr, riid, ppv);
  factory->Release();
  return hr;
}

HRESULT OleRun(LPUNKNOWN pUnknown) {
  // In-process objects run as soon as they exist.
  return pUnknown ? S_OK : E_INVALIDARG;
}
