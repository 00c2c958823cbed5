// The device configuration component: a COM class outside the library that expands
// supported-device queries into type codes and knows the type codes of friendly names.
// The library calls its operations by their place in the interfaces; the unused places
// are declared so the order stays that of the component.
#pragma once

#include <win/oleauto.h>

// {3E7D15B8-A24C-4F61-9B08-C5D2E74A9F13}
inline constexpr CLSID CLSID_CSDDeviceConfiguration = {
    0x3E7D15B8, 0xA24C, 0x4F61, {0x9B, 0x08, 0xC5, 0xD2, 0xE7, 0x4A, 0x9F, 0x13}};
// {A8E4C36D-1F72-4D05-B69A-3E8B7C21D5F0}: the query interface.
inline constexpr IID IID_ICSDDeviceQuery = {
    0xA8E4C36D, 0x1F72, 0x4D05, {0xB6, 0x9A, 0x3E, 0x8B, 0x7C, 0x21, 0xD5, 0xF0}};
// {D25F8C07-4B19-4E6A-8C3D-72A1F0B9E846}: the set-up interface.
inline constexpr IID IID_ICSDDeviceSetup = {
    0xD25F8C07, 0x4B19, 0x4E6A, {0x8C, 0x3D, 0x72, 0xA1, 0xF0, 0xB9, 0xE8, 0x46}};

class TALIX_EXPORT ICSDDeviceQuery : public IUnknown {
 public:
  virtual HRESULT Start() = 0;                                                   // slot 3
  virtual HRESULT ExpandQuery(BSTR query, SAFEARRAY** types) = 0;                // slot 4
  virtual HRESULT Reserved5() = 0;                                               // slot 5
  virtual HRESULT TypesOfName(BSTR name, LONG flags, SAFEARRAY** types) = 0;     // slot 6
  virtual HRESULT Reserved7() = 0;                                               // slot 7
  virtual HRESULT TypeProperty(BSTR type, BSTR property, BSTR* value) = 0;       // slot 8

 protected:
  ~ICSDDeviceQuery() = default;
};

class TALIX_EXPORT ICSDDeviceSetup : public IUnknown {
 public:
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  virtual HRESULT Reserved6() = 0;
  virtual HRESULT Reserved7() = 0;
  virtual HRESULT Reserved8() = 0;
  virtual HRESULT Reserved9() = 0;
  virtual HRESULT Reserved10() = 0;
  virtual HRESULT Reserved11() = 0;
  virtual HRESULT Reserved12() = 0;
  virtual HRESULT SetUIManufacturer(BSTR manufacturer) = 0;                      // slot 13

 protected:
  ~ICSDDeviceSetup() = default;
};
