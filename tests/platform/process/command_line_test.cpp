#include "platform/kernel/process/command_line.h"

#include <gtest/gtest.h>

namespace talix {
namespace {

struct SplitCase {
  const char16_t* line;
  std::vector<std::u16string> args;
};

TEST(SplitCommandLine, FollowsTheRulesOfTheSystemSplitter) {
  const SplitCase cases[] = {
      {u"", {}},
      {u"   ", {}},
      {u"prog", {u"prog"}},
      {u"  prog  a   b ", {u"prog", u"a", u"b"}},
      {u"\"C:\\Program Files\\x.exe\" /s", {u"C:\\Program Files\\x.exe", u"/s"}},
      // The program name takes no escapes: its backslashes and quotes only group.
      {u"C:\\a\\\"b c\" d", {u"C:\\a\\b c", u"d"}},
      {u"p \"a b\" c", {u"p", u"a b", u"c"}},
      {u"p a\\\\b", {u"p", u"a\\\\b"}},             // backslashes not before a quote stay
      {u"p a\\\\\"b c\"", {u"p", u"a\\b c"}},        // 2n backslashes: n, quote groups
      {u"p a\\\\\\\"b", {u"p", u"a\\\"b"}},          // 2n+1 backslashes: n and a quote
      {u"p \"a\"\"b\"", {u"p", u"a\"b"}},            // two quotes inside quotes
      {u"p \"\"", {u"p", u""}},                      // an empty quoted argument
      {u"p\ta\tb", {u"p", u"a", u"b"}},
      {u"p \"unterminated arg", {u"p", u"unterminated arg"}},
      {u"p trailing\\", {u"p", u"trailing\\"}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(SplitCommandLine(cases[i].line), cases[i].args);
  }
}

}  // namespace
}  // namespace talix
