// The clipboard of the process: formats in the order they were set, each with the
// GlobalAlloc memory the clipboard now owns; the thread and window that have it open;
// the owner; a sequence number that counts changes.
//
// The state is guarded by its own lock, which is never held while a message is sent or
// the host bridge is called.
#include "platform/user/window/window_object.h"

#include <talix/host_clipboard.h>
#include <win/clipboard.h>
#include <win/memory.h>
#include <win/sync.h>
#include <win/wstr.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct Entry {
  UINT format = 0;
  HANDLE data = nullptr;
};

struct Clipboard {
  std::mutex mutex;
  std::vector<Entry> entries;  // in the order they were set
  DWORD openThread = 0;        // 0: closed
  HWND openWindow = nullptr;
  HWND owner = nullptr;
  DWORD sequence = 1;
  bool changedWhileOpen = false;
  talix::host::ClipboardBridge* bridge = nullptr;
};

Clipboard& Board() {
  static auto* board = new Clipboard;
  return *board;
}

bool OpenHereLocked(const Clipboard& board) {
  return board.openThread != 0 && board.openThread == GetCurrentThreadId();
}

// Takes every entry out, for freeing outside the lock.
std::vector<Entry> TakeEntriesLocked(Clipboard& board) {
  std::vector<Entry> out;
  out.swap(board.entries);
  ++board.sequence;
  board.changedWhileOpen = true;
  return out;
}

void FreeEntries(const std::vector<Entry>& entries) {
  for (const Entry& entry : entries)
    if (entry.data) GlobalFree(entry.data);
}

HGLOBAL TextMemory(const WCHAR* text) {
  size_t bytes = (wcslen(text) + 1) * sizeof(WCHAR);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return nullptr;
  std::memcpy(GlobalLock(memory), text, bytes);
  GlobalUnlock(memory);
  return memory;
}

// The text of the clipboard (for the host bridge), empty with `has` false when none.
std::u16string TextOfLocked(const Clipboard& board, bool* has) {
  *has = false;
  for (const Entry& entry : board.entries) {
    if (entry.format != CF_UNICODETEXT || !entry.data) continue;
    const auto* text = static_cast<const WCHAR*>(GlobalLock(entry.data));
    if (!text) return {};
    size_t limit = GlobalSize(entry.data) / sizeof(WCHAR);
    std::u16string out(text, std::find(text, text + limit, u'\0'));
    GlobalUnlock(entry.data);
    *has = true;
    return out;
  }
  return {};
}

// An owner window that goes away leaves the data behind, with no owner.
void ForgetWindow(HWND hwnd) {
  std::lock_guard<std::mutex> lock(Board().mutex);
  if (Board().owner == hwnd) Board().owner = nullptr;
  if (Board().openWindow == hwnd) Board().openWindow = nullptr;
}

[[maybe_unused]] const bool g_observer = [] {
  talix::user::AddWindowGoneObserver(ForgetWindow);
  return true;
}();

}  // namespace

BOOL OpenClipboard(HWND newOwner) {
  std::lock_guard<std::mutex> lock(Board().mutex);
  Clipboard& board = Board();
  if (board.openThread && !OpenHereLocked(board)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!board.openThread) board.changedWhileOpen = false;
  board.openThread = GetCurrentThreadId();
  board.openWindow = newOwner;
  return TRUE;
}

BOOL CloseClipboard(void) {
  talix::host::ClipboardBridge* bridge = nullptr;
  std::u16string text;
  bool hasText = false;
  {
    std::lock_guard<std::mutex> lock(Board().mutex);
    Clipboard& board = Board();
    if (!OpenHereLocked(board)) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return FALSE;
    }
    board.openThread = 0;
    board.openWindow = nullptr;
    if (board.changedWhileOpen && board.bridge) {
      bridge = board.bridge;
      text = TextOfLocked(board, &hasText);
    }
  }
  if (bridge) bridge->ClipboardChanged(hasText ? text.c_str() : nullptr);
  return TRUE;
}

BOOL EmptyClipboard(void) {
  std::vector<Entry> freed;
  HWND previousOwner = nullptr;
  {
    std::lock_guard<std::mutex> lock(Board().mutex);
    Clipboard& board = Board();
    if (!OpenHereLocked(board)) {
      SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
      return FALSE;
    }
    previousOwner = board.owner;
    board.owner = board.openWindow;
    freed = TakeEntriesLocked(board);
  }
  if (previousOwner && IsWindow(previousOwner))
    SendMessageW(previousOwner, WM_DESTROYCLIPBOARD, 0, 0);
  FreeEntries(freed);
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  HANDLE replaced = nullptr;
  {
    std::lock_guard<std::mutex> lock(Board().mutex);
    Clipboard& board = Board();
    if (!OpenHereLocked(board) || !board.owner || !format) {
      SetLastError(OpenHereLocked(board) ? ERROR_INVALID_PARAMETER : ERROR_CLIPBOARD_NOT_OPEN);
      return nullptr;
    }
    auto it = std::find_if(board.entries.begin(), board.entries.end(),
                           [&](const Entry& e) { return e.format == format; });
    if (it != board.entries.end()) {
      replaced = it->data != data ? it->data : nullptr;
      it->data = data;
    } else {
      board.entries.push_back(Entry{format, data});
    }
    ++board.sequence;
    board.changedWhileOpen = true;
  }
  if (replaced) GlobalFree(replaced);
  return data;
}

HANDLE GetClipboardData(UINT format) {
  std::lock_guard<std::mutex> lock(Board().mutex);
  const Clipboard& board = Board();
  if (!OpenHereLocked(board)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  for (const Entry& entry : board.entries)
    if (entry.format == format) return entry.data;
  return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  std::lock_guard<std::mutex> lock(Board().mutex);
  const auto& entries = Board().entries;
  return std::any_of(entries.begin(), entries.end(),
                     [&](const Entry& e) { return e.format == format; });
}

int CountClipboardFormats(void) {
  std::lock_guard<std::mutex> lock(Board().mutex);
  return static_cast<int>(Board().entries.size());
}

UINT EnumClipboardFormats(UINT format) {
  std::lock_guard<std::mutex> lock(Board().mutex);
  const Clipboard& board = Board();
  if (!OpenHereLocked(board)) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return 0;
  }
  SetLastError(ERROR_SUCCESS);
  auto it = board.entries.begin();
  if (format) {
    it = std::find_if(board.entries.begin(), board.entries.end(),
                      [&](const Entry& e) { return e.format == format; });
    if (it != board.entries.end()) ++it;
  }
  return it == board.entries.end() ? 0 : it->format;
}

HWND GetClipboardOwner(void) {
  std::lock_guard<std::mutex> lock(Board().mutex);
  return Board().owner;
}

HWND GetOpenClipboardWindow(void) {
  std::lock_guard<std::mutex> lock(Board().mutex);
  return Board().openWindow;
}

DWORD GetClipboardSequenceNumber(void) {
  std::lock_guard<std::mutex> lock(Board().mutex);
  return Board().sequence;
}

namespace talix::host {

void SetClipboardBridge(ClipboardBridge* bridge) {
  std::lock_guard<std::mutex> lock(Board().mutex);
  Board().bridge = bridge;
}

bool SetClipboardTextFromHost(const WCHAR* text) {
  HGLOBAL memory = text ? TextMemory(text) : nullptr;
  if (text && !memory) return false;
  std::vector<Entry> freed;
  {
    std::lock_guard<std::mutex> lock(Board().mutex);
    Clipboard& board = Board();
    if (board.openThread) {
      if (memory) GlobalFree(memory);
      return false;
    }
    freed = TakeEntriesLocked(board);
    board.owner = nullptr;
    if (memory) board.entries.push_back(Entry{CF_UNICODETEXT, memory});
  }
  FreeEntries(freed);
  return true;
}

}  // namespace talix::host
