// ThemeInstanceScope: the library's resource instance set to a module (the theme module
// unless told otherwise) for the life of a scope, and the previous one put back after.
// Controls load their skins inside one.
#pragma once

#include "frame/LibraryExports.h"
#include "frame/QuorLib.h"

class ThemeInstanceScope {
 public:
  ThemeInstanceScope() : ThemeInstanceScope(TALIX_GetCommonSKX()) {}
  explicit ThemeInstanceScope(HINSTANCE module) : saved_(CQuorLib::GetResourceInstance()) {
    CQuorLib::SetResourceInstance(module);
  }
  ~ThemeInstanceScope() { CQuorLib::SetResourceInstance(saved_); }
  ThemeInstanceScope(const ThemeInstanceScope&) = delete;
  ThemeInstanceScope& operator=(const ThemeInstanceScope&) = delete;

 private:
  HINSTANCE saved_;
};
