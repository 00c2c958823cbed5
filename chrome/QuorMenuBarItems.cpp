// CQuorMenuBarCtrl's owner-drawn popup items: the conversion of the menu, measuring and
// drawing in the skin's colours and font.
#include "chrome/QuorMenuBarCtrl.h"

#include "chrome/QuorMenuBarFont.h"
#include "chrome/QuorMenuBarPaint.h"

#include <string>

namespace {

constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 8;
constexpr COLORREF kMarkColour = 0x00CDCDCD;

struct ItemInfo {
  UINT type = 0, state = 0;
  HMENU submenu = nullptr;
  ULONG_PTR data = 0;
  std::u16string text;
};

// An item read by command id (submenus searched too), its text included.
bool ReadItem(HMENU menu, UINT id, UINT mask, ItemInfo* item) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = mask | MIIM_STRING;
  if (!GetMenuItemInfoW(menu, id, FALSE, &info)) return false;
  std::u16string text(size_t(info.cch) + 1, u'\0');
  info.dwTypeData = text.data();
  info.cch += 1;
  if (!GetMenuItemInfoW(menu, id, FALSE, &info)) return false;
  text.resize(info.cch);
  *item = ItemInfo{info.fType, info.fState, info.hSubMenu, info.dwItemData, text};
  return true;
}

// The item's background: the highlight only for a chosen-able item under the cursor.
DWORD BackgroundOf(const CQuorMenuBarSkinDef& def, const DRAWITEMSTRUCT& draw,
                   const ItemInfo& item) {
  const bool highlighted =
      (draw.itemState & ODS_SELECTED) && draw.itemID != 0 && !(draw.itemState & ODS_GRAYED);
  if (!highlighted) return def.m_clrItem;
  return item.data == 0 ? def.m_clrItemSelected : def.m_clrSubItemSelected;
}

// The check mark (or the radio bullet) in light grey on the item's background.
void DrawMark(HDC dc, const RECT& r, bool radio, COLORREF background) {
  const int cx = GetSystemMetrics(SM_CXMENUCHECK), cy = GetSystemMetrics(SM_CYMENUCHECK);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP mask = CreateBitmap(cx, cy, 1, 1, nullptr);
  if (mem && mask) {
    HGDIOBJ old = SelectObject(mem, mask);
    RECT all{0, 0, cx, cy};
    DrawFrameControl(mem, &all, DFC_MENU, radio ? DFCS_MENUBULLET : DFCS_MENUCHECK);
    const COLORREF oldText = SetTextColor(dc, kMarkColour);
    const COLORREF oldBack = SetBkColor(dc, background);
    const int mid = r.top + (r.bottom - r.top) / 2;
    BitBlt(dc, r.left + 2, mid - cy / 2, cx, cy, mem, 0, 0, SRCCOPY);
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    SelectObject(mem, old);
  }
  if (mask) DeleteObject(mask);
  if (mem) DeleteDC(mem);
}

// The text after the check column: the part before a tab at the left, the part after it
// right-aligned 4 pixels before the item's end.
void DrawItemText(HDC dc, const RECT& r, const std::u16string& text, HFONT font, COLORREF colour) {
  HGDIOBJ oldFont = SelectObject(dc, font);
  const COLORREF oldColour = SetTextColor(dc, colour);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  RECT area{r.left + GetSystemMetrics(SM_CXMENUCHECK) + 4, r.top, r.right - 4, r.bottom};
  const UINT flags = DT_SINGLELINE | DT_VCENTER;
  const size_t tab = text.find(u'\t');
  DrawTextW(dc, text.c_str(), int(tab == std::u16string::npos ? text.size() : tab), &area, flags);
  if (tab != std::u16string::npos) {
    RECT right = area;
    DrawTextW(dc, text.c_str() + tab + 1, int(text.size() - tab - 1), &right, flags | DT_RIGHT);
  }
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColour);
  SelectObject(dc, oldFont);
}

void DrawArrow(HDC dc, const RECT& r, DWORD colour) {
  const int mid = r.top + (r.bottom - r.top) / 2;
  const POINT corners[] = {{r.right - 8, mid}, {r.right - 11, mid + 3}, {r.right - 11, mid - 3}};
  talix::chrome::PolygonArgb(dc, corners, 3, colour);
}

}  // namespace

void CQuorMenuBarCtrl::SetMenuItemsToOwnerDrawn(HMENU menu, int level) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, UINT(i), TRUE, &info)) continue;
    // Radio items keep their bullet and separators stay out of keyboard and mouse choice.
    const UINT kept = info.fType & (MFT_RADIOCHECK | MFT_SEPARATOR);
    MENUITEMINFOW owner{};
    owner.cbSize = sizeof(owner);
    owner.fMask = MIIM_FTYPE | MIIM_DATA;
    owner.fType = MFT_OWNERDRAW | kept;
    owner.dwItemData = ULONG_PTR(level);
    SetMenuItemInfoW(menu, UINT(i), TRUE, &owner);
    if (info.hSubMenu) SetMenuItemsToOwnerDrawn(info.hSubMenu, 1);
  }
}

LRESULT CQuorMenuBarCtrl::OnMeasureItem(HWND, UINT, WPARAM wParam, LPARAM lParam) {
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
  if (!m_pSkin || wParam != 0 || !measure || measure->CtlType != ODT_MENU) return 1;
  if (measure->itemID == 0) {
    measure->itemHeight = kSeparatorHeight;
    measure->itemWidth = 0;
    return 1;
  }
  ItemInfo item;
  if (!ReadItem(m_hMenu, measure->itemID, MIIM_FTYPE, &item)) return 1;
  HDC dc = GetDC(nullptr);
  if (!dc) return 1;
  HGDIOBJ oldFont = SelectObject(dc, m_pSkin->GetFont());
  RECT extent{0, 0, 0, 0};
  DrawTextW(dc, item.text.c_str(), int(item.text.size()), &extent,
            DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
  SelectObject(dc, oldFont);
  ReleaseDC(nullptr, dc);
  measure->itemHeight = kItemHeight;
  measure->itemWidth =
      UINT(GetSystemMetrics(SM_CXMENUCHECK) + int((extent.right - extent.left) * 1.2) + 8);
  return 1;
}

LRESULT CQuorMenuBarCtrl::OnDrawItem(HWND, UINT, WPARAM wParam, LPARAM lParam) {
  auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
  if (!m_pSkin || wParam != 0 || !draw) return 1;
  ItemInfo item;
  const UINT mask = MIIM_STATE | MIIM_SUBMENU | MIIM_DATA | MIIM_FTYPE;
  if (draw->CtlType == ODT_MENU &&
      ReadItem(reinterpret_cast<HMENU>(draw->hwndItem), draw->itemID, mask, &item)) {
    const CQuorMenuBarSkinDef& def = m_pSkin->GetSkinDef();
    const HDC dc = draw->hDC;
    const RECT& r = draw->rcItem;
    const bool grayed = (draw->itemState & ODS_GRAYED) != 0;
    const DWORD background = BackgroundOf(def, *draw, item);
    talix::chrome::FillArgb(dc, r, background);
    const int mid = r.top + (r.bottom - r.top) / 2;
    if (draw->itemID != 0) {
      const bool radio = (item.type & MFT_RADIOCHECK) != 0;
      if (item.state & MFS_CHECKED)
        DrawMark(dc, r, radio, talix::chrome::ArgbToColorRef(background));
      const COLORREF text = grayed ? def.m_crDisabledText : def.m_crText;
      DrawItemText(dc, r, item.text, m_pSkin->GetFont(), text);
    } else {
      talix::chrome::LineArgb(dc, POINT{r.left, mid}, POINT{r.right, mid}, def.m_clrSeparator);
    }
    if (item.submenu) DrawArrow(dc, r, grayed ? def.m_clrDisabledArrow : def.m_clrArrow);
  }
  // The platform's own drawing of the item (its submenu arrow) must not show.
  ExcludeClipRect(draw->hDC, draw->rcItem.left, draw->rcItem.top, draw->rcItem.right,
                  draw->rcItem.bottom);
  return 1;
}
