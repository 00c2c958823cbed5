// Fuzzes accelerator tables: the RT_ACCELERATOR resource reader, CreateAcceleratorTableW
// and CopyAcceleratorTableW, and TranslateAcceleratorW's matching.
//
// Properties:
// - the resource reader takes exactly the whole 8-byte records up to the first marked
//   last (a model reads them independently) and keeps only the ACCEL flag bits;
// - a table made from entries copies back as the same entries, a short copy copies a
//   prefix, and destroying the table returns the live count to where it was;
// - a key or character message is translated exactly when the model finds a matching
//   entry (no modifier keys are down), and then the window receives that entry's
//   WM_COMMAND with 1 in the high word.
//
// Input: the resource bytes, then (after a 0xFF 0xFF 0xFF 0xFF marker, if any) pairs of
// probe bytes: message kind and key.
#include "platform/user/accel/accel_table.h"

#include <talix/host_handles.h>
#include <win/menu.h>
#include <win/user.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "acceltable fuzz: %s\n", what);
  std::abort();
}

constexpr BYTE kAccelFlags = FVIRTKEY | FNOINVERT | FSHIFT | FCONTROL | FALT;

std::vector<ACCEL> ModelResource(const uint8_t* data, size_t size) {
  std::vector<ACCEL> entries;
  for (size_t at = 0; at + 8 <= size; at += 8) {
    ACCEL a{};
    a.fVirt = BYTE(data[at] & kAccelFlags);
    a.key = WORD(data[at + 2] | data[at + 3] << 8);
    a.cmd = WORD(data[at + 4] | data[at + 5] << 8);
    entries.push_back(a);
    if (data[at] & 0x80) break;
  }
  return entries;
}

bool SameEntries(const ACCEL* a, const ACCEL* b, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (a[i].fVirt != b[i].fVirt || a[i].key != b[i].key || a[i].cmd != b[i].cmd) return false;
  return true;
}

WPARAM g_command;
int g_commands;

LRESULT CALLBACK RecordCommands(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    g_command = wParam;
    ++g_commands;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND ProbeWindow() {
  static HWND window = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordCommands;
    wc.lpszClassName = u"AccelFuzzProbe";
    RegisterClassW(&wc);
    return CreateWindowExW(0, u"AccelFuzzProbe", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }();
  if (!window) Fail("no probe window");
  return window;
}

// The entry a message with no modifier keys down selects, if any.
std::optional<WORD> ModelMatch(const std::vector<ACCEL>& entries, bool virtualKey, WORD key) {
  for (const ACCEL& e : entries) {
    if (((e.fVirt & FVIRTKEY) != 0) != virtualKey || e.key != key || (e.fVirt & FALT)) continue;
    if (virtualKey && (e.fVirt & (FSHIFT | FCONTROL))) continue;
    return e.cmd;
  }
  return std::nullopt;
}

void Probe(HACCEL table, const std::vector<ACCEL>& entries, uint8_t kind, uint8_t key) {
  bool virtualKey = kind & 1;
  MSG msg{};
  msg.hwnd = ProbeWindow();
  msg.message = virtualKey ? WM_KEYDOWN : WM_CHAR;
  msg.wParam = key;
  g_commands = 0;
  int translated = TranslateAcceleratorW(msg.hwnd, table, &msg);
  std::optional<WORD> expected = ModelMatch(entries, virtualKey, key);
  if ((translated != 0) != expected.has_value()) Fail("translation differs from the model");
  if (expected && (g_commands != 1 || g_command != MAKEWPARAM(*expected, 1))) Fail("wrong command sent");
  if (!expected && g_commands) Fail("a command without a match");
}

void CheckTable(const std::vector<ACCEL>& entries, const uint8_t* probes, size_t probeBytes) {
  size_t before = talix::host::LiveHandles(talix::HandleKind::Accelerator);
  std::vector<ACCEL> copy = entries;
  HACCEL table = CreateAcceleratorTableW(copy.data(), int(copy.size()));
  if (!table) Fail("CreateAcceleratorTableW failed");
  if (CopyAcceleratorTableW(table, nullptr, 0) != int(entries.size())) Fail("wrong entry count");
  std::vector<ACCEL> back(entries.size());
  int shortCount = int(entries.size() / 2);
  if (CopyAcceleratorTableW(table, back.data(), shortCount) != shortCount ||
      !SameEntries(back.data(), entries.data(), size_t(shortCount)))
    Fail("a short copy is not a prefix");
  if (CopyAcceleratorTableW(table, back.data(), int(back.size())) != int(entries.size()) ||
      !SameEntries(back.data(), entries.data(), entries.size()))
    Fail("entries do not copy back");
  for (size_t i = 0; i + 1 < probeBytes; i += 2) Probe(table, entries, probes[i], probes[i + 1]);
  if (!DestroyAcceleratorTable(table) || DestroyAcceleratorTable(table)) Fail("destroy not exactly once");
  if (talix::host::LiveHandles(talix::HandleKind::Accelerator) != before) Fail("a table leaked");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 2048) return 0;
  static const uint8_t kMarker[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  size_t resourceSize = size;
  for (size_t i = 0; i + 4 <= size; ++i)
    if (std::memcmp(data + i, kMarker, 4) == 0) {
      resourceSize = i;
      break;
    }
  const uint8_t* probes = data + std::min(size, resourceSize + 4);
  size_t probeBytes = size - size_t(probes - data);
  std::vector<uint8_t> resource(data, data + resourceSize);  // exactly sized for the sanitizer
  std::vector<ACCEL> entries = talix::user::accel::ParseAcceleratorResource(
      talix::ByteView(resource.data(), resource.size()));
  std::vector<ACCEL> model = ModelResource(resource.data(), resource.size());
  if (entries.size() != model.size() || !SameEntries(entries.data(), model.data(), model.size()))
    Fail("resource reader differs from the model");
  if (!entries.empty()) CheckTable(entries, probes, probeBytes);
  return 0;
}
