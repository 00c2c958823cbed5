// CreateCaret and its family: one caret per thread, drawn by inversion, blinking on a
// window timer of the caret's window whose procedure toggles the caret (the window
// procedure never sees it).
//
// State: `hideLevel` counts HideCaret calls not yet matched (a new caret starts at 1);
// `drawn` says whether the caret's pixels are inverted on screen now. Inverting twice
// restores the pixels, so every change first takes the caret off (if drawn), then puts it
// back where it now belongs.
#include "platform/user/caret/caret.h"

#include "platform/kernel/handle_table.h"
#include "platform/user/window/window_object.h"

#include <win/caret.h>
#include <win/gdi.h>
#include <win/paint.h>
#include <win/sync.h>
#include <win/sysmetrics.h>
#include <win/user.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace talix::user {
namespace {

// A window timer id no application picks by chance: the caret's blink.
constexpr UINT_PTR kBlinkTimerId = 0x7A11CA7E7ull;
constexpr UINT kDefaultBlinkMs = 530;
std::atomic<UINT> g_blinkMs{kDefaultBlinkMs};

struct Caret {
  HWND hwnd = nullptr;
  HBITMAP bitmap = nullptr;  // null: solid; (HBITMAP)1: grey; else the caller's shape
  int width = 0;
  int height = 0;
  POINT pos{};
  int hideLevel = 1;
  bool drawn = false;
  bool hiddenForPaint = false;
  uint32_t handle = 0;  // counts the caret among the live handles
};

struct CaretTable {
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<Caret>> byThread;
  HandleTable<Caret> handles{HandleKind::Caret};
};

CaretTable& Carets() {
  static auto* table = new CaretTable;
  return *table;
}

std::shared_ptr<Caret> ThreadCaret() {
  std::lock_guard<std::mutex> lock(Carets().mutex);
  auto it = Carets().byThread.find(GetCurrentThreadId());
  return it == Carets().byThread.end() ? nullptr : it->second;
}

// The thread's caret when it belongs to `hwnd` (or to any window when hwnd is null).
std::shared_ptr<Caret> CaretOf(HWND hwnd) {
  std::shared_ptr<Caret> caret = ThreadCaret();
  return caret && (!hwnd || caret->hwnd == hwnd) ? caret : nullptr;
}

void InvertWithBitmap(HDC hdc, const Caret& caret) {
  BITMAP info{};
  if (!GetObjectW(caret.bitmap, sizeof(info), &info)) return;
  HDC memory = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(memory, caret.bitmap);
  BitBlt(hdc, caret.pos.x, caret.pos.y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCINVERT);
  SelectObject(memory, old);
  DeleteDC(memory);
}

// Inverts the caret's pixels in its window: draws it, or takes it off again.
void Invert(const Caret& caret) {
  HDC hdc = GetDC(caret.hwnd);
  if (!hdc) return;
  if (!caret.bitmap) {
    PatBlt(hdc, caret.pos.x, caret.pos.y, caret.width, caret.height, DSTINVERT);
  } else if (caret.bitmap == reinterpret_cast<HBITMAP>(1)) {
    HGDIOBJ old = SelectObject(hdc, GetSysColorBrush(COLOR_GRAYTEXT));
    PatBlt(hdc, caret.pos.x, caret.pos.y, caret.width, caret.height, PATINVERT);
    SelectObject(hdc, old);
  } else {
    InvertWithBitmap(hdc, caret);
  }
  ReleaseDC(caret.hwnd, hdc);
}

void SetDrawn(Caret& caret, bool drawn) {
  if (caret.drawn == drawn) return;
  Invert(caret);
  caret.drawn = drawn;
}

void CALLBACK Blink(HWND, UINT, UINT_PTR, DWORD) {
  std::shared_ptr<Caret> caret = ThreadCaret();
  if (caret && caret->hideLevel == 0 && !caret->hiddenForPaint) SetDrawn(*caret, !caret->drawn);
}

// Shows a visible caret at once and starts its blink period from now.
void RestartBlink(Caret& caret) {
  if (caret.hideLevel != 0 || caret.hiddenForPaint) return;
  SetDrawn(caret, true);
  UINT ms = g_blinkMs.load();
  if (ms == INFINITE)
    KillTimer(caret.hwnd, kBlinkTimerId);
  else
    SetTimer(caret.hwnd, kBlinkTimerId, ms, Blink);
}

// Takes the thread's caret away: off the screen, no more blinking, no longer counted.
bool DestroyThreadCaret(bool windowAlive) {
  std::shared_ptr<Caret> caret;
  {
    std::lock_guard<std::mutex> lock(Carets().mutex);
    auto it = Carets().byThread.find(GetCurrentThreadId());
    if (it == Carets().byThread.end()) return false;
    caret = it->second;
    Carets().byThread.erase(it);
    Carets().handles.Take(caret->handle);
  }
  if (windowAlive) {
    SetDrawn(*caret, false);
    KillTimer(caret->hwnd, kBlinkTimerId);
  }
  return true;
}

// A caret goes with its window (whose timers go too).
void ForgetCaretOfWindow(HWND hwnd) {
  std::lock_guard<std::mutex> lock(Carets().mutex);
  for (auto it = Carets().byThread.begin(); it != Carets().byThread.end(); ++it) {
    if (it->second->hwnd != hwnd) continue;
    Carets().handles.Take(it->second->handle);
    Carets().byThread.erase(it);
    return;
  }
}

[[maybe_unused]] const bool g_observer = [] {
  AddWindowGoneObserver(ForgetCaretOfWindow);
  return true;
}();

bool OwnedByThisThread(HWND hwnd) {
  std::shared_ptr<Window> window = GetWindowObject(hwnd);
  return window && !window->destroying && window->threadId == GetCurrentThreadId();
}

}  // namespace

void HideCaretForPaint(HWND hwnd, const gdi::Region32& update) {
  std::shared_ptr<Caret> caret = CaretOf(hwnd);
  if (!caret || !hwnd) return;
  caret->hiddenForPaint = true;
  if (!caret->drawn) return;
  gdi::Region32 outside(RECT{caret->pos.x, caret->pos.y, caret->pos.x + caret->width,
                             caret->pos.y + caret->height});
  outside.Subtract(update);
  if (outside.Empty())
    caret->drawn = false;  // the painting covers it
  else
    SetDrawn(*caret, false);
}

void ShowCaretAfterPaint(HWND hwnd) {
  std::shared_ptr<Caret> caret = CaretOf(hwnd);
  if (!caret || !hwnd || !caret->hiddenForPaint) return;
  caret->hiddenForPaint = false;
  if (caret->hideLevel == 0) SetDrawn(*caret, true);
}

}  // namespace talix::user

using namespace talix;
using namespace talix::user;

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height) {
  if (!OwnedByThisThread(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  DestroyThreadCaret(true);
  auto caret = std::make_shared<Caret>();
  caret->hwnd = hwnd;
  caret->bitmap = bitmap;
  caret->width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  caret->height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  if (bitmap && bitmap != reinterpret_cast<HBITMAP>(1)) {
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof(info), &info)) {
      caret->width = info.bmWidth;
      caret->height = info.bmHeight;
    }
  }
  std::lock_guard<std::mutex> lock(Carets().mutex);
  caret->handle = Carets().handles.Add(caret);
  if (!caret->handle) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  Carets().byThread[GetCurrentThreadId()] = caret;
  return TRUE;
}

BOOL DestroyCaret(void) {
  if (DestroyThreadCaret(true)) return TRUE;
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

BOOL ShowCaret(HWND hwnd) {
  std::shared_ptr<Caret> caret = CaretOf(hwnd);
  if (!caret || caret->hideLevel == 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (--caret->hideLevel == 0) RestartBlink(*caret);
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  std::shared_ptr<Caret> caret = CaretOf(hwnd);
  if (!caret) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (caret->hideLevel++ == 0) {
    SetDrawn(*caret, false);
    KillTimer(caret->hwnd, kBlinkTimerId);
  }
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  std::shared_ptr<Caret> caret = ThreadCaret();
  if (!caret) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (caret->pos.x == x && caret->pos.y == y) return TRUE;
  SetDrawn(*caret, false);
  caret->pos = POINT{x, y};
  RestartBlink(*caret);
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  std::shared_ptr<Caret> caret = ThreadCaret();
  if (!point || !caret) {
    SetLastError(caret ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
    return FALSE;
  }
  *point = caret->pos;
  return TRUE;
}

UINT GetCaretBlinkTime(void) { return g_blinkMs.load(); }

BOOL SetCaretBlinkTime(UINT milliseconds) {
  if (milliseconds == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  g_blinkMs.store(milliseconds);
  return TRUE;
}
