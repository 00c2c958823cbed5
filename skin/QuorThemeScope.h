// CQuorThemeScope: while it lives, the library's resource instance is the theme module, so
// that skins made in the meantime load their pictures from the theme; the previous
// instance comes back when it ends.
#pragma once

#include "frame/LibraryExports.h"
#include "frame/QuorLib.h"

class CQuorThemeScope {
 public:
  CQuorThemeScope() : m_hSaved(CQuorLib::GetResourceInstance()) {
    CQuorLib::SetResourceInstance(TALIX_GetCommonSKX());
  }
  ~CQuorThemeScope() { CQuorLib::SetResourceInstance(m_hSaved); }
  CQuorThemeScope(const CQuorThemeScope&) = delete;
  CQuorThemeScope& operator=(const CQuorThemeScope&) = delete;

 private:
  HINSTANCE m_hSaved;
};
