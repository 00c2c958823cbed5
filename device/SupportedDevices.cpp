#include "device/SupportedDevices.h"

#include "device/CSDConfigurationProvider.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

namespace talix::device {
namespace {

bool IsListSeparator(char16_t c) { return c == u';' || c == u',' || c == u'|'; }

bool TokenMatches(std::u16string_view token, std::u16string_view type) {
  size_t n = std::max(token.size(), type.size());
  for (size_t i = 0; i < n; ++i) {
    if (i < token.size() && i < type.size() && token[i] == type[i]) continue;
    if (i >= type.size()) return false;  // the type has ended first
    return i < token.size() && token[i] == u'*';
  }
  return true;
}

}  // namespace

bool MatchDeviceType(const WCHAR* list, const WCHAR* type) {
  if (!list || !type) return false;
  std::u16string_view tokens(list);
  if (tokens == u"*") return true;
  if (tokens.empty() || !*type) return false;
  std::u16string_view wanted(type);
  size_t start = 0;
  while (start <= tokens.size()) {
    size_t end = start;
    while (end < tokens.size() && !IsListSeparator(tokens[end])) ++end;
    std::u16string_view token = tokens.substr(start, end - start);
    if (!token.empty() && TokenMatches(token, wanted)) return true;
    start = end + 1;
  }
  return false;
}

void CSDSupportedList::Set(const std::u16string& list) {
  m_current = list;
  m_unexpanded.clear();
  m_expanded = false;
  CCSDConfigurationProvider provider;
  std::vector<std::u16string> types;
  if (!provider.IsReady() || !provider.ExpandQuery(list, &types)) return;
  std::u16string joined;
  for (const std::u16string& type : types) joined += type + u";";
  m_current = joined;
  m_unexpanded = list;
  m_expanded = true;
}

int CSDSupportedList::SupportedCount(const std::list<CSDDeviceRecord>& records) const {
  std::set<std::u16string> serials;
  for (const CSDDeviceRecord& record : records)
    if (!record.unusable && MatchDeviceType(m_current.c_str(), record.type.c_str())) serials.insert(record.serial);
  return static_cast<int>(serials.size());
}

bool CSDSupportedList::IsSupportedForDisplay(const CSDDeviceRecord& record) const {
  if (record.unusable || !MatchDeviceType(m_current.c_str(), record.type.c_str())) return false;
  if (!m_expanded) return true;
  if (record.serial.empty() || record.type.empty()) return false;
  CCSDConfigurationProvider provider;
  std::vector<std::u16string> types;
  if (!provider.ExpandQuery(m_unexpanded + u";IMEI:" + record.serial, &types)) return false;
  for (const std::u16string& type : types)
    if (type == record.type) return true;
  return false;
}

bool CSDSupportedList::MatchesDeviceId(const std::list<CSDDeviceRecord>& records, uint16_t deviceId) const {
  const CSDDeviceRecord* last = nullptr;
  for (const CSDDeviceRecord& record : records)
    if (record.deviceId == deviceId) last = &record;
  return last && MatchDeviceType(m_current.c_str(), last->type.c_str());
}

}  // namespace talix::device
