// Fuzzes menu templates, standard (version 0) and extended (version 1).
//
// Properties:
// - the reader never reads past the template (the input is copied to exactly its size);
// - a refused template leaves no menu behind, and destroying an accepted one frees every
//   submenu (live menu handles return to where they were);
// - round trip: an accepted menu, read back item by item and written out as an extended
//   template, loads through LoadMenuIndirectW to the same items, states, ids, texts and
//   submenus; help ids of the menus come back too.
#include "platform/user/menu/menu_template.h"

#include <talix/host_handles.h>
#include <win/menu.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "menutemplate fuzz: %s\n", what);
  std::abort();
}

struct DumpedItem {
  UINT type = 0, state = 0, id = 0;
  std::u16string text;
  bool popup = false;
  std::vector<DumpedItem> children;
  DWORD childHelpId = 0;
  bool operator==(const DumpedItem&) const = default;
};

DWORD HelpId(HMENU menu) {
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_HELPID;
  if (!GetMenuInfo(menu, &info)) Fail("GetMenuInfo failed");
  return info.dwContextHelpID;
}

std::vector<DumpedItem> Dump(HMENU menu) {
  std::vector<DumpedItem> items;
  int count = GetMenuItemCount(menu);
  if (count < 0) Fail("GetMenuItemCount failed");
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &info)) Fail("GetMenuItemInfoW failed");
    DumpedItem item;
    item.type = info.fType, item.state = info.fState, item.id = info.wID;
    std::vector<WCHAR> text(info.cch + 1);
    info.dwTypeData = text.data();
    info.cch = UINT(text.size());
    if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &info)) Fail("GetMenuItemInfoW failed");
    item.text = text.data();
    if (info.hSubMenu) {
      item.popup = true;
      item.children = Dump(info.hSubMenu);
      item.childHelpId = HelpId(info.hSubMenu);
    }
    items.push_back(std::move(item));
  }
  return items;
}

class ExtendedWriter {
 public:
  std::vector<uint8_t> Write(const std::vector<DumpedItem>& items, DWORD helpId) {
    Put16(1);
    Put16(4);
    Put32(helpId);
    WriteLevel(items);
    return bytes_;
  }

 private:
  void WriteLevel(const std::vector<DumpedItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
      const DumpedItem& item = items[i];
      Align();
      Put32(item.type);
      Put32(item.state);
      Put32(item.id);
      Put16((item.popup ? 0x01 : 0) | (i + 1 == items.size() ? 0x80 : 0));
      for (char16_t c : item.text) Put16(c);
      Put16(0);
      if (!item.popup) continue;
      Align();
      Put32(item.childHelpId);
      WriteLevel(item.children);
    }
  }
  void Align() {
    while (bytes_.size() % 4) bytes_.push_back(0);
  }
  void Put16(uint16_t v) { bytes_.insert(bytes_.end(), {uint8_t(v), uint8_t(v >> 8)}); }
  void Put32(uint32_t v) { Put16(uint16_t(v)), Put16(uint16_t(v >> 16)); }
  std::vector<uint8_t> bytes_;
};

// An extended level must hold at least one item, so a round trip needs each submenu
// non-empty; the reader gives no other kind.
bool EverySubmenuHasItems(const std::vector<DumpedItem>& items) {
  for (const DumpedItem& item : items)
    if (item.popup && (item.children.empty() || !EverySubmenuHasItems(item.children))) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  size_t menusBefore = talix::host::LiveHandles(talix::HandleKind::Menu);
  std::vector<uint8_t> bytes(data, data + size);
  HMENU menu = talix::user::menu::BuildMenuFromTemplate(talix::ByteView(bytes.data(), bytes.size()));
  if (!menu) {
    if (talix::host::LiveHandles(talix::HandleKind::Menu) != menusBefore) Fail("a refused template left menus");
    return 0;
  }
  std::vector<DumpedItem> items = Dump(menu);
  DWORD helpId = HelpId(menu);
  if (!items.empty()) {
    if (!EverySubmenuHasItems(items)) Fail("a submenu without items");
    std::vector<uint8_t> written = ExtendedWriter().Write(items, helpId);
    HMENU again = LoadMenuIndirectW(written.data());
    if (!again) Fail("a written template does not load");
    if (Dump(again) != items || HelpId(again) != helpId) Fail("a written template loads to another menu");
    DestroyMenu(again);
  }
  DestroyMenu(menu);
  if (talix::host::LiveHandles(talix::HandleKind::Menu) != menusBefore) Fail("destroying a menu left submenus");
  return 0;
}
