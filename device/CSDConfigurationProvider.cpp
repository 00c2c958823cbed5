#include "device/CSDConfigurationProvider.h"

#include "frame/KVNLReader.h"
#include "outside/device_config.h"

namespace {

constexpr DWORD kContext = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

std::u16string UIManufacturer() {
  CKVNL2InfoReader reader;
  if (reader.ReadKVNL(nullptr) != 0) return {};
  const WCHAR* maker = reader.GetUIManufacturer();
  return maker ? std::u16string(maker) : std::u16string();  // copied before the module goes
}

// The strings of a one-dimensional array of BSTR; the array is destroyed.
bool TakeStrings(SAFEARRAY* array, std::vector<std::u16string>* out) {
  out->clear();
  if (!array) return false;
  LONG lower = 0, upper = -1;
  VARTYPE type = VT_EMPTY;
  bool ok = SafeArrayGetDim(array) == 1 && SUCCEEDED(SafeArrayGetVartype(array, &type)) &&
            type == VT_BSTR && SUCCEEDED(SafeArrayGetLBound(array, 1, &lower)) &&
            SUCCEEDED(SafeArrayGetUBound(array, 1, &upper));
  for (LONG i = lower; ok && i <= upper; ++i) {
    BSTR text = nullptr;
    if (FAILED(SafeArrayGetElement(array, &i, &text))) {
      ok = false;
      break;
    }
    out->emplace_back(text ? std::u16string(text, SysStringLen(text)) : std::u16string());
    SysFreeString(text);
  }
  SafeArrayDestroy(array);
  if (!ok) out->clear();
  return ok;
}

class ScopedBstr {
 public:
  explicit ScopedBstr(const std::u16string& text) : value_(SysAllocStringLen(text.data(), UINT(text.size()))) {}
  ~ScopedBstr() { SysFreeString(value_); }
  ScopedBstr(const ScopedBstr&) = delete;
  ScopedBstr& operator=(const ScopedBstr&) = delete;
  BSTR get() const { return value_; }

 private:
  BSTR value_;
};

}  // namespace

CCSDConfigurationProvider::CCSDConfigurationProvider() {
  std::u16string maker = UIManufacturer();
  HRESULT created = CoCreateInstance(CLSID_CSDDeviceConfiguration, nullptr, kContext,
                                     IID_ICSDDeviceQuery, reinterpret_cast<void**>(&m_pQuery));
  if (created == CO_E_NOTINITIALIZED && SUCCEEDED(CoInitialize(nullptr))) {
    m_bUninitialize = true;
    created = CoCreateInstance(CLSID_CSDDeviceConfiguration, nullptr, kContext, IID_ICSDDeviceQuery,
                               reinterpret_cast<void**>(&m_pQuery));
  }
  bool ready = SUCCEEDED(created) && m_pQuery &&
               SUCCEEDED(m_pQuery->QueryInterface(IID_ICSDDeviceSetup, reinterpret_cast<void**>(&m_pSetup))) &&
               m_pSetup;
  if (ready && !maker.empty()) ready = SUCCEEDED(m_pSetup->SetUIManufacturer(ScopedBstr(maker).get()));
  if (ready) ready = SUCCEEDED(m_pQuery->Start());
  if (!ready) Release();
}

CCSDConfigurationProvider::~CCSDConfigurationProvider() {
  Release();
  if (m_bUninitialize) CoUninitialize();
}

void CCSDConfigurationProvider::Release() {
  if (m_pSetup) m_pSetup->Release();
  if (m_pQuery) m_pQuery->Release();
  m_pSetup = nullptr;
  m_pQuery = nullptr;
}

bool CCSDConfigurationProvider::ExpandQuery(const std::u16string& query, std::vector<std::u16string>* types) {
  SAFEARRAY* array = nullptr;
  if (!m_pQuery || FAILED(m_pQuery->ExpandQuery(ScopedBstr(query).get(), &array))) return false;
  return TakeStrings(array, types);
}

bool CCSDConfigurationProvider::TypesOfName(const std::u16string& name, std::vector<std::u16string>* types) {
  SAFEARRAY* array = nullptr;
  if (!m_pQuery || FAILED(m_pQuery->TypesOfName(ScopedBstr(name).get(), 0, &array))) return false;
  return TakeStrings(array, types);
}

bool CCSDConfigurationProvider::TypeProperty(const std::u16string& type, const std::u16string& property,
                                             std::u16string* value) {
  BSTR answer = nullptr;
  if (!m_pQuery ||
      FAILED(m_pQuery->TypeProperty(ScopedBstr(type).get(), ScopedBstr(property).get(), &answer)))
    return false;
  *value = answer ? std::u16string(answer, SysStringLen(answer)) : std::u16string();
  SysFreeString(answer);
  return true;
}
