// HtmlHelpW as a recorder: every call is kept for the host API (talix/host_help.h), and
// the display commands keep one hidden help window, as the help viewer keeps its own
// window for the caller to find, bring forward or close.
#include <talix/host_help.h>
#include <win/help.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

constexpr const WCHAR* kHelpClass = u"TalixHelpViewer";

struct HelpState {
  std::mutex mutex;
  std::vector<talix::host::HelpCall> calls;
  std::atomic<HWND> window{nullptr};  // made and closed on callers' threads
};

HelpState& State() {
  static HelpState state;
  return state;
}

bool IsDisplayCommand(UINT command) {
  return command == HH_DISPLAY_TOPIC || command == HH_DISPLAY_TOC ||
         command == HH_DISPLAY_INDEX || command == HH_DISPLAY_SEARCH ||
         command == HH_HELP_CONTEXT || command == HH_TP_HELP_CONTEXTMENU ||
         command == HH_TP_HELP_WM_HELP;
}

// The part of a help path before "::" (a topic inside the file) or ">" (a window name).
std::u16string FileOfHelpPath(const WCHAR* path) {
  std::u16string file = path ? path : u"";
  size_t cut = std::min(file.find(u"::"), file.find(u'>'));
  return cut == std::u16string::npos ? file : file.substr(0, cut);
}

HWND OpenHelpWindow() {
  HWND existing = State().window;
  if (existing && IsWindow(existing)) return existing;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = kHelpClass;
  RegisterClassExW(&wc);  // fails harmlessly when a window of it is still registered
  HWND window = CreateWindowExW(0, kHelpClass, u"Help", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                nullptr, nullptr, nullptr, nullptr);
  State().window = window;
  return window;
}

void CloseHelpWindow() {
  HWND window = State().window.exchange(nullptr);
  if (window && IsWindow(window)) DestroyWindow(window);
  UnregisterClassW(kHelpClass, nullptr);
}

}  // namespace

HWND HtmlHelpW(HWND hwndCaller, LPCWSTR pszFile, UINT uCommand, DWORD_PTR dwData) {
  HWND result = nullptr;
  if (uCommand == HH_CLOSE_ALL) {
    CloseHelpWindow();
  } else if (IsDisplayCommand(uCommand)) {
    std::u16string file = FileOfHelpPath(pszFile);
    if (!file.empty() && GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES)
      result = OpenHelpWindow();
  }
  std::lock_guard<std::mutex> lock(State().mutex);
  State().calls.push_back(talix::host::HelpCall{hwndCaller, pszFile ? pszFile : u"", uCommand,
                                                dwData, result});
  return result;
}

namespace talix::host {

std::vector<HelpCall> HelpCalls() {
  std::lock_guard<std::mutex> lock(State().mutex);
  return State().calls;
}

void ResetHelpCalls() {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().calls.clear();
}

HWND HelpWindow() {
  HWND window = State().window;
  return window && IsWindow(window) ? window : nullptr;
}

}  // namespace talix::host
