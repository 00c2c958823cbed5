// Counted start-up: every GdiplusStartup hands out a fresh token and GDI+ stays started
// while any token is live. Shutting down a token that was never handed out, or one
// already shut down, changes nothing, so one caller's extra shut-down cannot stop GDI+
// under another.
#include "platform/gdiplus/objects.h"

#include <mutex>
#include <set>

namespace talix::gdiplus {
namespace {

struct Tokens {
  std::mutex mutex;
  std::set<ULONG_PTR> live;
  ULONG_PTR next = 0x6770;  // any start; tokens are never reused
};

Tokens& StartupTokens() {
  static Tokens tokens;
  return tokens;
}

Status WINAPI HookNotification(ULONG_PTR* token) {
  if (!token) return InvalidParameter;
  *token = 0;
  return Ok;
}

void WINAPI UnhookNotification(ULONG_PTR) {}

}  // namespace

bool Started() {
  Tokens& tokens = StartupTokens();
  std::lock_guard<std::mutex> lock(tokens.mutex);
  return !tokens.live.empty();
}

}  // namespace talix::gdiplus

using namespace talix::gdiplus;

Status WINAPI Gdiplus::GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                                      GdiplusStartupOutput* output) {
  if (!token || !input) return InvalidParameter;
  if (input->GdiplusVersion != 1) return UnsupportedGdiplusVersion;
  // Without the background thread the caller must run the notification hooks itself.
  if (input->SuppressBackgroundThread) {
    if (!output) return InvalidParameter;
    output->NotificationHook = HookNotification;
    output->NotificationUnhook = UnhookNotification;
  }
  Tokens& tokens = StartupTokens();
  std::lock_guard<std::mutex> lock(tokens.mutex);
  *token = ++tokens.next;
  tokens.live.insert(*token);
  return Ok;
}

void WINAPI Gdiplus::GdiplusShutdown(ULONG_PTR token) {
  Tokens& tokens = StartupTokens();
  std::lock_guard<std::mutex> lock(tokens.mutex);
  tokens.live.erase(token);
}
