// Supported devices: an application's list of type codes (tokens separated by ";", ","
// or "|"; a token may end in "*" to match any rest; the list "*" supports everything),
// optionally a query that the device configuration component expands into type codes,
// and the counts and tests the device selection derives from the list.
#pragma once

#include "device/DeviceList.h"

#include <list>
#include <string>

namespace talix::device {

// A type against a supported list. Null or empty list or type: no match; "*": match.
// Position by position: a token matches when all characters agree, or when at the first
// difference the token has "*" and the type has not ended. So "AB-1*" matches "AB-12" and
// "AB-100", "AB-12*" does not match "AB-12".
TALIX_LIB_API bool MatchDeviceType(const WCHAR* list, const WCHAR* type);

// The list as the selection window keeps it: the current (possibly expanded) list, and the
// unexpanded one while an expansion is in force.
class TALIX_LIB_API CSDSupportedList {
 public:
  // Expands `list` through the configuration component: its answer joined by ";" with a
  // final ";" ("a;b;") becomes the current list; without an answer the list stays as given.
  void Set(const std::u16string& list);
  const std::u16string& Current() const { return m_current; }
  bool IsExpanded() const { return m_expanded; }
  const std::u16string& Unexpanded() const { return m_unexpanded; }

  // Distinct serial numbers of usable records whose type matches.
  int SupportedCount(const std::list<CSDDeviceRecord>& records) const;
  // A record shown as supported: usable, its type matches, and, for an expanded list, the
  // component lists its type for "<unexpanded list>;IMEI:<serial>".
  bool IsSupportedForDisplay(const CSDDeviceRecord& record) const;
  // The type match of the last record with this device id; false when there is none.
  bool MatchesDeviceId(const std::list<CSDDeviceRecord>& records, uint16_t deviceId) const;

 private:
  std::u16string m_current;
  std::u16string m_unexpanded;
  bool m_expanded = false;
};

}  // namespace talix::device
