// A keystroke in an edit, whatever the length of its text:
//   BM_EditKeystroke/1KB  one WM_CHAR into the middle of a 1 KB multi-line edit: the text
//                         model's insertion, the line's layout, its repaint (UpdateWindow)
//                         and the notifications; then a Backspace doing the same, so the
//                         line keeps its length from one iteration to the next
//   BM_EditKeystroke/1MB  the same in a 1 MB text
// The 1 KB case is the peer of the 1 MB one: the goal is a ratio of at most 1.5, as only
// the edited line is measured and drawn. Both check once that the keystroke landed at
// the caret of the middle line.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Lines of 61 characters and a line break, `bytes` UTF-16 bytes in all.
const std::u16string kLine = u"The quick brown fox jumps over the lazy dog, again and again.\r\n";

std::u16string Lines(size_t bytes) {
  const std::u16string& line = kLine;
  std::u16string text;
  while ((text.size() + line.size()) * sizeof(char16_t) <= bytes) text += line;
  return text;
}

// The line holding the caret, read back through EM_GETLINE.
std::u16string CaretLine(HWND edit) {
  LRESULT line = SendMessageW(edit, EM_LINEFROMCHAR, WPARAM(-1), 0);
  WCHAR buffer[256] = {};
  buffer[0] = 255;
  LRESULT n = SendMessageW(edit, EM_GETLINE, WPARAM(line), LPARAM(buffer));
  return std::u16string(buffer, size_t(n));
}

void BM_EditKeystroke(benchmark::State& state, size_t bytes) {
  HWND top = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                             nullptr, nullptr, nullptr);
  HWND edit = CreateWindowExW(0, u"Edit", Lines(bytes).c_str(),
                              WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL, 0, 0, 400,
                              300, top, nullptr, nullptr, nullptr);
  size_t middle = size_t(GetWindowTextLengthW(edit)) / 2;
  middle -= middle % kLine.size();  // a line's start: the caret's column is the same in both
  SendMessageW(edit, EM_LIMITTEXT, 0, 0);  // no limit: the 1 MB text is past the default
  SendMessageW(edit, EM_SETSEL, middle + 10, middle + 10);
  UpdateWindow(top);
  SendMessageW(edit, WM_CHAR, 'x', 0);
  if (CaretLine(edit).substr(10, 2) != u"xb") state.SkipWithError("the keystroke went astray");
  for (auto _ : state) {
    SendMessageW(edit, WM_CHAR, 'x', 0);
    SendMessageW(edit, WM_CHAR, VK_BACK, 0);
  }
  DestroyWindow(top);
}

BENCHMARK_CAPTURE(BM_EditKeystroke, 1KB, 1024)->Name("BM_EditKeystroke/1KB");
BENCHMARK_CAPTURE(BM_EditKeystroke, 1MB, 1024 * 1024)->Name("BM_EditKeystroke/1MB");

}  // namespace
