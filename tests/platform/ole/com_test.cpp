// The COM runtime: per-thread initialisation counts, class identifiers as text and
// programmatic identifiers, creation from built-in classes and from a registered
// in-process server module.
#include <talix/host_registry.h>
#include <windows.h>
#include <win/com.h>

#include "platform/ole/class_table.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

constexpr CLSID kServerClass = {0x6A1F2B3C, 0x4D5E, 0x4F60, {0x81, 0x72, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8}};
constexpr CLSID kBuiltInClass = {0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x00}};

class ComTest : public ::testing::Test {
 protected:
  void SetUp() override { talix::host::ResetRegistry(); }
  void TearDown() override {
    talix::host::ResetRegistry();
    talix::ole::RegisterBuiltInClass(kBuiltInClass, nullptr, nullptr);
  }
};

TEST_F(ComTest, InitialisationIsCountedPerThread) {
  IUnknown* object = nullptr;
  EXPECT_EQ(CoCreateInstance(kServerClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)), CO_E_NOTINITIALIZED);
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
  std::thread other([] {
    IUnknown* elsewhere = nullptr;
    EXPECT_EQ(CoCreateInstance(kServerClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&elsewhere)), CO_E_NOTINITIALIZED);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK) << "a thread of its own";
    CoUninitialize();
  });
  other.join();
  CoUninitialize();
  EXPECT_EQ(CoCreateInstance(kServerClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)), REGDB_E_CLASSNOTREG) << "still once";
  CoUninitialize();
  EXPECT_EQ(CoCreateInstance(kServerClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&object)), CO_E_NOTINITIALIZED);
  CoUninitialize();  // one too many: harmless
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
}

struct GuidCase {
  const char16_t* text;
  HRESULT status;
};

TEST_F(ComTest, ClassIdentifiersAsText) {
  const GuidCase cases[] = {
    {u"{6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7E8}", S_OK},
    {u"{6a1f2b3c-4d5e-4f60-8172-93a4b5c6d7e8}", S_OK},
    {u"6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7E8", CO_E_CLASSSTRING},
    {u"{6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7E}", CO_E_CLASSSTRING},
    {u"{6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7EG}", CO_E_CLASSSTRING},
    {u"{6A1F2B3C+4D5E-4F60-8172-93A4B5C6D7E8}", CO_E_CLASSSTRING},
    {u"", CO_E_CLASSSTRING},
  };
  for (const GuidCase& c : cases) {
    CLSID parsed{};
    EXPECT_EQ(CLSIDFromString(c.text, &parsed), c.status);
    if (c.status == S_OK) {
      EXPECT_TRUE(IsEqualGUID(parsed, kServerClass));
    }
  }
  WCHAR text[39];
  EXPECT_EQ(StringFromGUID2(kServerClass, text, 39), 39);
  EXPECT_EQ(std::u16string(text), u"{6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7E8}");
  EXPECT_EQ(StringFromGUID2(kServerClass, text, 38), 0);
}

// A built-in class for the test: objects that count themselves.
int gBuiltInObjects = 0;
class BuiltIn : public IUnknown {
 public:
  BuiltIn() { ++gBuiltInObjects; }
  virtual ~BuiltIn() { --gBuiltInObjects; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    *ppv = IsEqualGUID(riid, IID_IUnknown) ? this : nullptr;
    if (!*ppv) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    ULONG left = --references_;
    if (!left) delete this;
    return left;
  }

 private:
  ULONG references_ = 1;
};

HRESULT MakeBuiltIn(REFIID riid, void** ppv) {
  BuiltIn* object = new BuiltIn;
  HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}

TEST_F(ComTest, BuiltInClassesByIdentifierAndProgId) {
  talix::ole::RegisterBuiltInClass(kBuiltInClass, u"Talix.TestObject.1", MakeBuiltIn);
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromProgID(u"talix.testobject.1", &clsid), S_OK) << "names compared without case";
  EXPECT_TRUE(IsEqualGUID(clsid, kBuiltInClass));
  EXPECT_EQ(CLSIDFromString(u"Talix.TestObject.1", &clsid), S_OK) << "a ProgID is taken too";
  EXPECT_EQ(CLSIDFromProgID(u"Talix.Nothing", &clsid), CO_E_CLASSSTRING);
  IUnknown* object = nullptr;
  ASSERT_EQ(CoCreateInstance(kBuiltInClass, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
  EXPECT_EQ(gBuiltInObjects, 1);
  EXPECT_EQ(OleRun(object), S_OK);
  EXPECT_EQ(OleRun(nullptr), E_INVALIDARG);
  IUnknown* other = nullptr;
  EXPECT_EQ(CoCreateInstance(kBuiltInClass, nullptr, CLSCTX_ALL, IID_IClassFactory, reinterpret_cast<void**>(&other)),
            E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(CoCreateInstance(kBuiltInClass, object, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&other)),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(CoCreateInstance(kBuiltInClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&other)), REGDB_E_CLASSNOTREG) << "in-process only";
  object->Release();
  EXPECT_EQ(gBuiltInObjects, 0);
  CoUninitialize();
}

std::string BinaryFolder() {
  char path[4096];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string self(path, length > 0 ? static_cast<size_t>(length) : 0);
  return self.substr(0, self.find_last_of('/'));
}

std::string RegString(const std::string& host) {
  std::string out = "Z:";
  for (char c : host) out += c == '/' ? std::string("\\\\") : std::string(1, c);
  return out;
}

TEST_F(ComTest, RegisteredInProcessServerModule) {
  std::string module = BinaryFolder() + "/oletest/TestServer.dll";
  std::string reg = "Windows Registry Editor Version 5.00\r\n\r\n"
                    "[HKEY_CLASSES_ROOT\\CLSID\\{6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7E8}\\InprocServer32]\r\n"
                    "@=\"" + RegString(module) + "\"\r\n\r\n"
                    "[HKEY_CLASSES_ROOT\\Talix.TestServer\\CLSID]\r\n"
                    "@=\"{6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7E8}\"\r\n"
                    "[HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32]\r\n"
                    "@=\"Z:\\\\no\\\\such\\\\Server.dll\"\r\n";
  ASSERT_EQ(talix::host::SeedRegistry(reg), "");
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"Talix.TestServer", &clsid), S_OK);
  EXPECT_TRUE(IsEqualGUID(clsid, kServerClass));
  IUnknown* object = nullptr;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&object)), S_OK);
  void* server = dlopen(module.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(server, nullptr) << "loaded from the registered path";
  auto live = reinterpret_cast<int (*)()>(dlsym(server, "TestServerLiveObjects"));
  EXPECT_EQ(live(), 1);
  object->Release();
  EXPECT_EQ(live(), 0);
  dlclose(server);
  CLSID missing{};
  ASSERT_EQ(CLSIDFromString(u"{11111111-2222-3333-4444-555555555555}", &missing), S_OK);
  EXPECT_EQ(CoCreateInstance(missing, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
            CO_E_DLLNOTFOUND);
  CoUninitialize();
}

}  // namespace
