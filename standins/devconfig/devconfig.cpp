// The device configuration component's stand-in: one COM class,
// CLSID_CSDDeviceConfiguration, in an in-process server module (DllGetClassObject). Its
// objects answer the query and set-up interfaces from tables the test control fills.
#include "standins/devconfig/devconfig_control.h"
#include "outside/device_config.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Tables {
  std::mutex mutex;
  std::map<std::u16string, std::vector<std::u16string>> queries, names;
  bool creatable = true;
  bool startFails = false;
  std::string manufacturer;
  std::atomic<unsigned> created{0}, live{0}, started{0};
};

Tables& State() {
  static Tables tables;
  return tables;
}

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::vector<std::u16string> Split(const std::string& text) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    parts.push_back(Wide(text.substr(start, end - start)));
    start = end + 1;
  }
  return parts;
}

HRESULT Answer(const std::map<std::u16string, std::vector<std::u16string>>& table, BSTR key, SAFEARRAY** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::lock_guard<std::mutex> lock(State().mutex);
  auto it = table.find(key ? std::u16string(key, SysStringLen(key)) : std::u16string());
  if (it == table.end()) return E_FAIL;
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, ULONG(it->second.size()));
  if (!array) return E_OUTOFMEMORY;
  for (LONG i = 0; i < LONG(it->second.size()); ++i) {
    BSTR text = SysAllocString(it->second[size_t(i)].c_str());
    SafeArrayPutElement(array, &i, text);
    SysFreeString(text);
  }
  *out = array;
  return S_OK;
}

class Configuration : public ICSDDeviceQuery, public ICSDDeviceSetup {
 public:
  Configuration() {
    ++State().created;
    ++State().live;
  }
  virtual ~Configuration() { --State().live; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_ICSDDeviceQuery))
      *ppv = static_cast<ICSDDeviceQuery*>(this);
    else if (IsEqualGUID(riid, IID_ICSDDeviceSetup))
      *ppv = static_cast<ICSDDeviceSetup*>(this);
    else
      *ppv = nullptr;
    if (!*ppv) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT Start() override {
    if (State().startFails) return E_FAIL;
    ++State().started;
    return S_OK;
  }
  HRESULT ExpandQuery(BSTR query, SAFEARRAY** types) override { return Answer(State().queries, query, types); }
  HRESULT TypesOfName(BSTR name, LONG, SAFEARRAY** types) override { return Answer(State().names, name, types); }
  HRESULT TypeProperty(BSTR, BSTR, BSTR* value) override {
    if (!value) return E_POINTER;
    *value = SysAllocString(u"Phone");
    return S_OK;
  }
  HRESULT SetUIManufacturer(BSTR manufacturer) override {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().manufacturer.clear();
    for (UINT i = 0; manufacturer && i < SysStringLen(manufacturer); ++i)
      State().manufacturer += char(manufacturer[i] < 0x80 ? manufacturer[i] : '?');
    return S_OK;
  }

  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT Reserved7() override { return E_NOTIMPL; }
  HRESULT Reserved3() override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved6() override { return E_NOTIMPL; }
  HRESULT Reserved8() override { return E_NOTIMPL; }
  HRESULT Reserved9() override { return E_NOTIMPL; }
  HRESULT Reserved10() override { return E_NOTIMPL; }
  HRESULT Reserved11() override { return E_NOTIMPL; }
  HRESULT Reserved12() override { return E_NOTIMPL; }

 private:
  std::atomic<ULONG> references_{1};
};

class Factory : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    bool known = IsEqualGUID(riid, IID_IUnknown) || IsEqualGUID(riid, IID_IClassFactory);
    *ppv = known ? this : nullptr;
    return known ? S_OK : E_NOINTERFACE;
  }
  ULONG AddRef() override { return 2; }  // one static factory
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    Configuration* object = new Configuration;
    HRESULT result = object->QueryInterface(riid, ppv);
    static_cast<ICSDDeviceQuery*>(object)->Release();
    return result;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
};

Factory gFactory;

}  // namespace

STANDIN_EXPORT HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!IsEqualGUID(rclsid, CLSID_CSDDeviceConfiguration) || !State().creatable) return CLASS_E_CLASSNOTAVAILABLE;
  return gFactory.QueryInterface(riid, ppv);
}

STANDIN_EXPORT int DevConfigStandin_Control(const char* command) {
  std::string text = command ? command : "";
  Tables& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (text == "reset") {
    state.queries.clear();
    state.names.clear();
    state.creatable = true;
    state.startFails = false;
    state.manufacturer.clear();
    state.created = 0;
    state.started = 0;
    return 0;
  }
  if (text == "uncreatable") return state.creatable = false, 0;
  if (text == "fail-start") return state.startFails = true, 0;
  size_t space = text.find(' '), equals = text.find('=');
  if (space == std::string::npos || equals == std::string::npos || equals < space) return -1;
  std::string verb = text.substr(0, space);
  std::u16string key = Wide(text.substr(space + 1, equals - space - 1));
  std::vector<std::u16string> values = Split(text.substr(equals + 1));
  if (verb == "expand") state.queries[key] = values;
  else if (verb == "name") state.names[key] = values;
  else return -1;
  return 0;
}

STANDIN_EXPORT unsigned DevConfigStandin_Count(const char* what) {
  std::string name = what ? what : "";
  if (name == "created") return State().created;
  if (name == "live") return State().live;
  if (name == "started") return State().started;
  return 0;
}

STANDIN_EXPORT const char* DevConfigStandin_Manufacturer() {
  static std::string copy;
  std::lock_guard<std::mutex> lock(State().mutex);
  copy = State().manufacturer;
  return copy.c_str();
}
