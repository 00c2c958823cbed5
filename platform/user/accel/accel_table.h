// Accelerator tables: arrays of ACCEL in a handle table of kind Accelerator.
#pragma once

#include "platform/kernel/handle_table.h"
#include "platform/kernel/module/byte_view.h"

#include <win/menu.h>

#include <vector>

namespace talix::user::accel {

struct AcceleratorTable {
  std::vector<ACCEL> entries;
};

// The entries behind a handle (a copy), or false with ERROR_INVALID_ACCEL_HANDLE.
bool AcceleratorEntries(HACCEL table, std::vector<ACCEL>* out);

// The entries of an RT_ACCELERATOR resource: whole 8-byte records up to the one marked
// last (or the end), flags limited to the ACCEL ones. Empty when no whole record is there.
TALIX_EXPORT std::vector<ACCEL> ParseAcceleratorResource(ByteView view);

}  // namespace talix::user::accel
