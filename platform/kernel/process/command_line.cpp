#include "platform/kernel/process/command_line.h"

namespace talix {
namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The program name: quotes group, nothing is escaped.
std::u16string TakeProgram(std::u16string_view line, size_t& i) {
  std::u16string out;
  bool quoted = false;
  for (; i < line.size() && (quoted || !IsBlank(line[i])); ++i) {
    if (line[i] == u'"') quoted = !quoted;
    else out += line[i];
  }
  return out;
}

std::u16string TakeArgument(std::u16string_view line, size_t& i) {
  std::u16string out;
  bool quoted = false;
  while (i < line.size() && (quoted || !IsBlank(line[i]))) {
    size_t slashes = 0;
    while (i < line.size() && line[i] == u'\\') ++slashes, ++i;
    if (i < line.size() && line[i] == u'"') {
      out.append(slashes / 2, u'\\');
      if (slashes % 2) {
        out += u'"';
      } else if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
        out += u'"';
        ++i;
      } else {
        quoted = !quoted;
      }
      ++i;
    } else {
      out.append(slashes, u'\\');
      if (i < line.size() && (quoted || !IsBlank(line[i]))) out += line[i++];
    }
  }
  return out;
}

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view line) {
  std::vector<std::u16string> args;
  size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (i >= line.size()) return args;
  args.push_back(TakeProgram(line, i));
  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    args.push_back(TakeArgument(line, i));
  }
  return args;
}

}  // namespace talix
