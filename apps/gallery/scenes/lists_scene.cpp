// Scenes of the lists:
//  "list-view"  the skinned list view on a dark window: its header (gradient, separators,
//               titles), rows sorted by name and drawn by the window (owner-drawn rows),
//               a selected row, a cut row drawn dim, and a vertical scroll bar;
//  "list-box"   the platform's list box on a dialog-coloured window: a single-selection
//               list with a scroll bar and a multiple-selection list with three rows chosen;
//  "bar-static" bar statics on a skinned panel: a horizontal band across the top, a
//               shorter one below it and a vertical band at the side.
#include "apps/gallery/scenes/picture_skin.h"
#include "apps/gallery/scenes/scene_support.h"

#include "controls/QuorBarStaticCtrl.h"
#include "controls/QuorListViewCtrl.h"
#include "frame/QuorLib.h"
#include "frame/ResourceLoaders.h"
#include "resources/theme/theme_ids.h"
#include "skin/QuorWindowImpl.h"

#include <win/commctrl.h>

#include <array>
#include <cmath>

namespace talix::gallery {
namespace {

HFONT SceneFont(int height) {
  return CreateFontW(-int(std::lround(height * CQuorLib::GetScaleY())), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                     u"Liberation Sans");
}

// One owner-drawn row: black, or the theme's selection colour; every column's text in
// the theme's list text colour (dimmed for a cut row).
void DrawListRow(const DRAWITEMSTRUCT& item) {
  const COLORREF back = (item.itemState & ODS_SELECTED) ? KvnLoadColor(nullptr, IDS_COLOR_SELECTED_ITEM) : RGB(0, 0, 0);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(item.hDC, &item.rcItem, brush);
  DeleteObject(brush);
  const bool cut = SendMessageW(item.hwndItem, LVM_GETITEMSTATE, item.itemID, LVIS_CUT) != 0;
  SetTextColor(item.hDC, KvnLoadColor(nullptr, cut ? IDS_COLOR_UNSUPPORTED_TEXT : IDS_COLOR_TEXT));
  const int mode = SetBkMode(item.hDC, TRANSPARENT);
  HGDIOBJ font = SelectObject(item.hDC, reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
  for (int column = 0; column < 3; ++column) {
    WCHAR text[64] = {};
    LVITEMW get{};
    get.iSubItem = column;
    get.pszText = text;
    get.cchTextMax = 64;
    SendMessageW(item.hwndItem, LVM_GETITEMTEXTW, item.itemID, LPARAM(&get));
    RECT cell{LVIR_BOUNDS, column, 0, 0};
    SendMessageW(item.hwndItem, LVM_GETSUBITEMRECT, item.itemID, LPARAM(&cell));
    if (column == 0) cell.right = cell.left + int(SendMessageW(item.hwndItem, LVM_GETCOLUMNWIDTH, 0, 0));
    cell.left += int(std::lround(10 * CQuorLib::GetScaleX()));
    DrawTextW(item.hDC, text, -1, &cell, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  SelectObject(item.hDC, font);
  SetBkMode(item.hDC, mode);
}

LRESULT CALLBACK ListHostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWITEM && reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlType == ODT_LISTVIEW) {
    DrawListRow(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (msg == WM_MEASUREITEM && reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlType == ODT_LISTVIEW) {
    reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = UINT(std::lround(22 * CQuorLib::GetScaleY()));
    return TRUE;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const WCHAR* ListHostClass() {
  static const WCHAR* name = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = ListHostProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = u"TalixGalleryListHost";
    RegisterClassExW(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

HWND TopWindow(const Variant& variant, const WCHAR* cls, int width, int height) {
  RECT r = ScaledRect(0, 0, width, height);
  return CreateWindowExW(LayoutExStyle(variant), cls, u"Lists", WS_POPUP, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

HWND Child(HWND parent, const WCHAR* cls, DWORD style, RECT r) {
  return CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, parent, nullptr, nullptr, nullptr);
}

class ListViewScene : public Scene {
 public:
  const char* Name() const override { return "list-view"; }

  HWND Create(const Variant& variant) override {
    HWND window = TopWindow(variant, ListHostClass(), 360, 200);
    if (!window) return nullptr;
    font_ = SceneFont(13);
    HWND list = Child(window, WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SORTASCENDING | LVS_SHOWSELALWAYS,
                      ScaledRect(10, 10, 340, 180));
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    const char16_t* titles[] = {u"Name", u"Phone", u"Model"};
    const int widths[] = {120, 110, 90};
    for (int i = 0; i < 3; ++i) {
      LVCOLUMNW c{};
      c.mask = LVCF_TEXT | LVCF_WIDTH;
      c.pszText = const_cast<LPWSTR>(titles[i]);
      c.cx = int(std::lround(widths[i] * CQuorLib::GetScaleX()));
      SendMessageW(list, LVM_INSERTCOLUMNW, i, LPARAM(&c));
    }
    control_.SubclassWindow(list);
    AddRows(list);
    return window;
  }

  void Release() override {
    if (font_) DeleteObject(font_);
    font_ = nullptr;
  }

 private:
  static void AddRows(HWND list) {
    struct Row {
      const char16_t *name, *phone, *model;
    };
    const Row rows[] = {{u"Orvel 7", u"+1 555 0107", u"O7"},       {u"Alma", u"+1 555 0101", u"T200"},
                        {u"Zenna Z", u"+1 555 0126", u"Z1"},        {u"Dario", u"+1 555 0104", u"T310"},
                        {u"Tavrin Mini", u"+1 555 0120", u"TM"},    {u"Bea", u"+1 555 0102", u"O5"},
                        {u"Mira", u"+1 555 0113", u"Z3"},           {u"Kai", u"+1 555 0111", u"T200"},
                        {u"Noor", u"+1 555 0114", u"O7"},           {u"Ciro", u"+1 555 0103", u"Z1"}};
    for (const Row& row : rows) {
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = 0x7FFFFFFF;
      item.pszText = const_cast<LPWSTR>(row.name);
      int index = int(SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item)));
      item.iSubItem = 1;
      item.pszText = const_cast<LPWSTR>(row.phone);
      SendMessageW(list, LVM_SETITEMTEXTW, index, LPARAM(&item));
      item.iSubItem = 2;
      item.pszText = const_cast<LPWSTR>(row.model);
      SendMessageW(list, LVM_SETITEMTEXTW, index, LPARAM(&item));
    }
    SetState(list, 2, LVIS_SELECTED | LVIS_FOCUSED);  // "Ciro"
    SetState(list, 4, LVIS_CUT);                      // "Kai"
  }
  static void SetState(HWND list, int index, UINT state) {
    LVITEMW item{};
    item.state = state;
    item.stateMask = state;
    SendMessageW(list, LVM_SETITEMSTATE, index, LPARAM(&item));
  }

  HFONT font_ = nullptr;
  CQuorListViewCtrl control_;
};

class ListBoxScene : public Scene {
 public:
  const char* Name() const override { return "list-box"; }

  HWND Create(const Variant& variant) override {
    HWND window = TopWindow(variant, FaceClass(), 340, 170);
    if (!window) return nullptr;
    font_ = SceneFont(13);
    HWND single = Child(window, u"ListBox", WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT, ScaledRect(10, 10, 150, 150));
    HWND multiple = Child(window, u"ListBox", WS_BORDER | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT,
                          ScaledRect(180, 10, 150, 150));
    for (HWND list : {single, multiple}) SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    const char16_t* names[] = {u"Alma", u"Bea", u"Ciro", u"Dario", u"Kai", u"Mira", u"Noor", u"Orvel",
                               u"Tavrin", u"Zenna", u"Yael", u"Uri"};
    for (const char16_t* name : names) SendMessageW(single, LB_ADDSTRING, 0, LPARAM(name));
    for (int i = 0; i < 6; ++i) SendMessageW(multiple, LB_ADDSTRING, 0, LPARAM(names[i]));
    SendMessageW(single, LB_SETCURSEL, 3, 0);
    for (int i : {1, 2, 4}) SendMessageW(multiple, LB_SETSEL, TRUE, i);
    return window;
  }

  void Release() override {
    if (font_) DeleteObject(font_);
    font_ = nullptr;
  }

 private:
  HFONT font_ = nullptr;
};

class BarStaticScene : public Scene {
 public:
  const char* Name() const override { return "bar-static"; }

  HWND Create(const Variant& variant) override {
    background_.Load();
    horizontal_.SetSkinDef(CQuorBarStaticSkinDef{1, IDB_BAR_LEFT, IDB_BAR_MIDDLE, IDB_BAR_RIGHT});
    horizontal_.Load();
    vertical_.SetSkinDef(CQuorBarStaticSkinDef{0, IDB_BAR_TOP, IDB_BAR_CENTRE, IDB_BAR_BOTTOM});
    vertical_.Load();
    RECT main = ScaledRect(0, 0, 320, 160);
    if (!main_.Create(PanelClass(), nullptr, main, u"Bars", 0, WS_POPUP, LayoutExStyle(variant), nullptr))
      return nullptr;
    main_.SetSkin(&background_);
    Add(bars_[0], horizontal_, ScaledRect(10, 10, 300, 12));
    Add(bars_[1], horizontal_, ScaledRect(60, 40, 150, 12));
    Add(bars_[2], vertical_, ScaledRect(10, 60, 12, 90));
    Add(bars_[3], vertical_, ScaledRect(280, 40, 12, 110));
    return main_.m_hWnd;
  }

  void Release() override {
    horizontal_.Unload();
    vertical_.Unload();
    background_.Unload();
  }

 private:
  void Add(CQuorBarStaticCtrl& bar, CQuorBarStaticSkin& skin, RECT rect) {
    bar.SetSkin(&skin);
    if (bar.Create(main_.m_hWnd, rect, 0, WS_CHILD | WS_VISIBLE, 0)) bar.SizeToContent();
  }

  PictureSkin background_{PictureSkinDef{0, IDS_COLOR_ITEM_BACKGROUND, 0, false}};
  CQuorBarStaticSkin horizontal_, vertical_;
  CQuorWindowImpl<PictureSkin> main_;
  std::array<CQuorBarStaticCtrl, 4> bars_;
};

}  // namespace

std::unique_ptr<Scene> MakeListViewScene() { return std::make_unique<ListViewScene>(); }
std::unique_ptr<Scene> MakeListBoxScene() { return std::make_unique<ListBoxScene>(); }
std::unique_ptr<Scene> MakeBarStaticScene() { return std::make_unique<BarStaticScene>(); }

}  // namespace talix::gallery
