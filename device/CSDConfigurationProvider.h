// CCSDConfigurationProvider: one instance of the device configuration component, made for
// one use and released after it. It starts COM on the thread when the host has not (and
// ends it again), gives the component the variant's user-interface manufacturer, and
// starts it; a provider whose set-up failed is not ready and answers nothing.
//
// Answers are lists of strings of any length (the component's arrays are copied whole).
#pragma once

#include "frame/talix_export.h"

#include <windows.h>

#include <string>
#include <vector>

class ICSDDeviceQuery;
class ICSDDeviceSetup;

class TALIX_LIB_API CCSDConfigurationProvider {
 public:
  CCSDConfigurationProvider();
  ~CCSDConfigurationProvider();
  CCSDConfigurationProvider(const CCSDConfigurationProvider&) = delete;
  CCSDConfigurationProvider& operator=(const CCSDConfigurationProvider&) = delete;

  bool IsReady() const { return m_pQuery != nullptr; }
  // Slot 4: a query (a supported list, or "<list>;IMEI:<serial>") expanded into type codes.
  // False when not ready or the component gives no list.
  bool ExpandQuery(const std::u16string& query, std::vector<std::u16string>* types);
  // Slot 6: the type codes known for a friendly name.
  bool TypesOfName(const std::u16string& name, std::vector<std::u16string>* types);
  // Slot 8: a property of a type ("PhoneType").
  bool TypeProperty(const std::u16string& type, const std::u16string& property, std::u16string* value);

 private:
  void Release();

  ICSDDeviceQuery* m_pQuery = nullptr;
  ICSDDeviceSetup* m_pSetup = nullptr;
  bool m_bUninitialize = false;
};
