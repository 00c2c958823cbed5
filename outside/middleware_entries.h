// Every operation entry of the middleware modules as an index, with its name, so a loaded
// module can resolve all of its entries once and a call finds its entry without a lookup.
#pragma once

#include "outside/middleware.h"

namespace talix::outside {

enum BrmEntry : int {
#define BRM_ENTRY_INDEX(name, params, args) k##name,
  BRM_ALL_FUNCTIONS(BRM_ENTRY_INDEX)
#undef BRM_ENTRY_INDEX
  kBrmEntryCount
};

inline const char* BrmEntryName(BrmEntry entry) {
  static const char* const kNames[] = {
#define BRM_ENTRY_NAME(name, params, args) #name,
    BRM_ALL_FUNCTIONS(BRM_ENTRY_NAME)
#undef BRM_ENTRY_NAME
  };
  return kNames[entry];
}

}  // namespace talix::outside
