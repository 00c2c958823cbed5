// Path logic of the phone folders: the phone browser's namespace root, the temp mirror
// (local copies of phone files laid out as <mirror>\<device>\<drive letter>\<folders>),
// and the mappings from mirror and data-layer paths into the phone browser.
//
// Every test here works on canonical paths: separators are backslashes, "." and ".."
// components are resolved first, and a path whose ".." climbs above its root is refused
// (no result). A root is a prefix of a path only on a component boundary, so "C:\Data"
// contains "C:\Data\x" but not "C:\Database". Results are whole strings with no length
// limit; callers with 260-character buffers refuse what does not fit.
#pragma once

#include "frame/talix_export.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace talix::filedlg {

// "::{20D04FE0-...}\::{6C41A9D2-...}": the phone browser under My Computer (81 characters).
TALIX_LIB_API extern const std::u16string_view kPhoneBrowserRoot;
// The folder of the temp mirror inside the temporary folder.
TALIX_LIB_API extern const std::u16string_view kTempMirrorFolderName;

// Backslashes only, "." and ".." resolved, no trailing backslash except after a bare root
// ("C:\", "\", "\\server\share\"). Empty input or a ".." above the root gives nothing.
TALIX_LIB_API std::optional<std::u16string> CanonicalPath(std::u16string_view path);

// Length of a canonical path's root: "X:\" 3, "X:" 2, "\\server\share\" through its
// backslash, "\" 1, a relative path 0.
TALIX_LIB_API size_t PathRootLength(std::u16string_view path);

// True when `root` (compared without case) begins `path` and ends on a component boundary.
TALIX_LIB_API bool HasPathPrefix(std::u16string_view path, std::u16string_view root);

// The long form of an existing file or folder (GetLongPathNameW of any length); for a
// missing file in an existing folder, the folder's long form with the name appended.
TALIX_LIB_API std::optional<std::u16string> LongPathOf(std::u16string_view canonical);

// The long form of the temporary folder with "CFD Temp Folder" appended; computed on first
// use and kept for the life of the process (ResetTempMirrorRoot forgets it, for tests).
TALIX_LIB_API std::u16string TempMirrorRoot();
TALIX_LIB_API void ResetTempMirrorRoot();

// The canonical long form of a path inside the temp mirror whose file or folder exists;
// nothing for any other path.
TALIX_LIB_API std::optional<std::u16string> MirrorLongPath(std::u16string_view path);
inline bool IsPhonePath(std::u16string_view path) { return MirrorLongPath(path).has_value(); }

// <mirror>\Phone1\C\Images\a.jpg -> <browser root>\Phone1\C:\Images\a.jpg. A drive
// component longer than one character keeps its text; the bare mirror root maps to the
// browser root. Empty for a path that is not a phone path.
TALIX_LIB_API std::u16string MirrorToBrowser(std::u16string_view path);

// <data-layer root>\A\B -> <browser root>\A\B (one separator between them). Empty when the
// root is empty or does not contain the path.
TALIX_LIB_API std::u16string DataLayerToBrowser(std::u16string_view path, std::u16string_view dataLayerRoot);

}  // namespace talix::filedlg
