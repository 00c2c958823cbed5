// Crash reporting: a process-wide handler that passes unhandled faults to the system's
// fault-report component (System32\FaultRep.dll, function ReportFault).
#pragma once

#include "frame/talix_export.h"

#include <windows.h>

// Installs the handler unless the suite's build number (registry) is a released one
// (first part above 0), and only when the library's own file version has a second
// component above 0. 1 when installed, else 0.
TALIX_LIB_C_API int KvnInitializeWER();

namespace talix::frame {

// The suite's build number text ("SOFTWARE\<maker>" value "KelvaneBuildNumber",
// REG_SZ only) into `buffer` of `bytes` bytes, terminated. False when unreadable.
TALIX_EXPORT BOOL ReadBuildNumber(WCHAR* buffer, DWORD bytes);
// The handler KvnInitializeWER installs.
TALIX_EXPORT LONG ReportUnhandledException(EXCEPTION_POINTERS* pointers);

// Seams for hosts and tests; null restores the real source. The maker name (used for the
// build number's key) normally comes from KVNL.dll beside the library and is kept once
// read; a new source forgets the kept name. The library's minor version (the second
// component of its file version) normally comes from its version resource; -1 means
// unreadable.
using MakerNameSource = const WCHAR* (*)();
using LibraryVersionSource = int (*)();
TALIX_EXPORT void SetMakerNameSource(MakerNameSource source);
TALIX_EXPORT void SetLibraryVersionSource(LibraryVersionSource source);

}  // namespace talix::frame
