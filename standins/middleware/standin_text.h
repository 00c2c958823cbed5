// Text and path helpers of the middleware stand-in: UTF-8 <-> UTF-16 and the mapping of
// the Windows-form paths callers pass ("Z:\dir\file" is "/dir/file") to host paths.
#pragma once

#include <string>
#include <string_view>

namespace brm {

std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);
// Null gives an empty text.
std::u16string TextOf(const char16_t* text);
// ASCII letters compared without case; the names this module compares are ASCII.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);

// A PC folder as the caller gives it: "Z:\a\b", "Z:/a/b" or "/a/b". Any other drive, a
// relative path or a "." or ".." component gives an empty result.
std::string HostFolderOf(std::u16string_view pcFolder);

// A phone folder in the middleware's form, "\\C:\Images" (one leading backslash is also
// taken): the components below the phone's files folder, "C/Images". Empty components,
// "." and ".." give false.
bool PhoneFolderComponents(std::u16string_view phoneFolder, std::string* relative);

// A file name: not empty, no separator, not "." or "..".
bool IsPlainFileName(std::u16string_view name);

}  // namespace brm
