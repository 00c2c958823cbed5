// The shell's path functions the library calls. Paths are Windows-form, of at most
// MAX_PATH characters with the terminator; buffers that receive a path must hold MAX_PATH.
//
// - PathAppendW joins with one backslash (leading backslashes of the second part are
//   dropped), then resolves "." and ".." components (".." never climbs above the root
//   or the start of a relative path); FALSE and the buffer unchanged when the result
//   would not fit MAX_PATH or an argument is null.
// - PathRemoveFileSpecW removes the last component and its backslash, keeping a root
//   ("C:\", "\", "\\server\share"); TRUE when something was removed.
// - PathIsRelativeW: FALSE for "\..." and "X:..." paths, TRUE otherwise (null included).
// - PathUnquoteSpacesW removes one pair of enclosing double quotes.
// - PathCompactPathW fits a path into `dx` pixels of the DC's font: the middle components
//   become "...", then the file name is cut with "..." at its end.
#pragma once

#include <win/types.h>

WINBASEAPI BOOL PathAppendW(LPWSTR pszPath, LPCWSTR pszMore);
WINBASEAPI BOOL PathRemoveFileSpecW(LPWSTR pszPath);
WINBASEAPI BOOL PathFileExistsW(LPCWSTR pszPath);
WINBASEAPI BOOL PathIsRelativeW(LPCWSTR pszPath);
WINBASEAPI BOOL PathUnquoteSpacesW(LPWSTR lpsz);
WINBASEAPI BOOL PathCompactPathW(HDC hDC, LPWSTR pszPath, UINT dx);

inline BOOL PathAppend(LPWSTR path, LPCWSTR more) { return PathAppendW(path, more); }
inline BOOL PathRemoveFileSpec(LPWSTR path) { return PathRemoveFileSpecW(path); }
inline BOOL PathFileExists(LPCWSTR path) { return PathFileExistsW(path); }
inline BOOL PathIsRelative(LPCWSTR path) { return PathIsRelativeW(path); }
inline BOOL PathUnquoteSpaces(LPWSTR path) { return PathUnquoteSpacesW(path); }
inline BOOL PathCompactPath(HDC dc, LPWSTR path, UINT dx) { return PathCompactPathW(dc, path, dx); }
