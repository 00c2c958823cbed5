#include "platform/user/animate/window_fade.h"

#include <unordered_map>

namespace talix::user {
namespace {

std::unordered_map<HWND, BYTE>& Fades() {
  static std::unordered_map<HWND, BYTE> fades;  // few entries: the windows fading now
  return fades;
}

}  // namespace

BYTE FadeAlphaLocked(HWND hwnd) {
  auto it = Fades().find(hwnd);
  return it == Fades().end() ? 255 : it->second;
}

void SetFadeAlphaLocked(HWND hwnd, BYTE alpha) {
  if (alpha == 255) Fades().erase(hwnd);
  else Fades()[hwnd] = alpha;
}

}  // namespace talix::user
