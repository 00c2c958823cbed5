// Splitting a Windows command line into arguments, by the rules of CommandLineToArgvW:
// - the first argument (the program) ends at the first blank or tab outside quotes, and
//   quotes only group (no backslash escapes);
// - later arguments: 2n backslashes before a quote give n backslashes and the quote opens
//   or closes a quoted part; 2n + 1 backslashes before a quote give n backslashes and a
//   literal quote; backslashes not before a quote are kept; inside a quoted part two
//   quotes in a row give one literal quote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talix {

std::vector<std::u16string> SplitCommandLine(std::u16string_view line);

}  // namespace talix
