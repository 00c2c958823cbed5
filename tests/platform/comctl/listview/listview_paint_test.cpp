// Drawing the list view: the selection's colours by mode and focus, cut rows' faded
// images, the custom-draw stages and their answers, owner-drawn rows (also when the
// style comes after creation), and only the rows shown being drawn.
#include "listview_fixture.h"

#include "tests/support/dib_surface.h"

#include <talix/host_capture.h>

namespace talix::testing {
namespace {

class ListViewPaintTest : public ListViewTest {
 protected:
  // Columns 80, 70, 90 and `rows` rows with empty texts (only fills and images show).
  HWND Blank(DWORD style, DWORD exStyle, int rows = 4) {
    HWND list = List(LVS_REPORT | style);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, exStyle);
    SendMessageW(list, LVM_SETBKCOLOR, 0, RGB(10, 20, 30));
    SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, RGB(40, 50, 60));
    Column(list, 0, u"a", 80);
    Column(list, 1, u"b", 70);
    Column(list, 2, u"c", 90);
    for (int i = 0; i < rows; ++i) AddRow(list, u"");
    return list;
  }
  // The list's pixel at client x, y as a COLORREF.
  static COLORREF Pixel(HWND list, int x, int y) {
    host::CapturedImage image;
    EXPECT_TRUE(host::CaptureWindow(list, &image));
    uint32_t p = image.At(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  static int RowMiddle(HWND list, int index) {
    RECT r = ItemRect(list, index);
    return (r.top + r.bottom) / 2;
  }
};

TEST_F(ListViewPaintTest, SelectionColoursFollowModeAndFocus) {
  const COLORREF textBk = RGB(40, 50, 60), bk = RGB(10, 20, 30);
  const COLORREF high = GetSysColor(COLOR_HIGHLIGHT), face = GetSysColor(COLOR_3DFACE);
  struct Case {
    DWORD style, exStyle;
    bool focus;
    COLORREF label, otherColumn;
  };
  for (const Case& c : {Case{0, LVS_EX_FULLROWSELECT, true, high, high}, Case{0, 0, true, high, textBk},
                        Case{LVS_SHOWSELALWAYS, LVS_EX_FULLROWSELECT, false, face, face},
                        Case{LVS_SHOWSELALWAYS, 0, false, face, textBk}, Case{0, 0, false, textBk, textBk}}) {
    HWND list = Blank(c.style, c.exStyle);
    SetState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
    SetFocus(c.focus ? list : parent_);
    Pump();
    int y = RowMiddle(list, 1);
    EXPECT_EQ(Pixel(list, 40, y), c.label) << "style " << c.style << " ex " << c.exStyle << " focus " << c.focus;
    EXPECT_EQ(Pixel(list, 200, y), c.otherColumn) << "style " << c.style << " ex " << c.exStyle;
    EXPECT_EQ(Pixel(list, 40, RowMiddle(list, 2)), textBk) << "an unselected row";
    EXPECT_EQ(Pixel(list, 270, y), bk) << "right of the columns";
    EXPECT_EQ(Pixel(list, 40, RowMiddle(list, 3) + 30), bk) << "below the rows";
    DestroyWindow(list);
  }
}

TEST_F(ListViewPaintTest, GridLinesRunAlongTheLastPixelsOfRowsAndColumns) {
  const COLORREF face = GetSysColor(COLOR_3DFACE), textBk = RGB(40, 50, 60);
  HWND list = Blank(0, LVS_EX_GRIDLINES, 3);
  Pump();
  RECT row = ItemRect(list, 1);
  int y = RowMiddle(list, 1);
  EXPECT_EQ(Pixel(list, 79, y), face) << "column 0's last pixel";
  EXPECT_EQ(Pixel(list, 149, y), face) << "column 1's last pixel";
  EXPECT_EQ(Pixel(list, 78, y), textBk);
  EXPECT_EQ(Pixel(list, 40, row.bottom - 1), face) << "row 1's last pixel row";
  EXPECT_EQ(Pixel(list, 40, row.bottom - 2), textBk);
  EXPECT_EQ(Pixel(list, 40, ItemRect(list, 2).bottom + 5), RGB(10, 20, 30)) << "no lines below the rows";
}

TEST_F(ListViewPaintTest, CutRowsDrawTheirImageHalfFadedIntoTheBackground) {
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
  DibSurface red(16, 16, 0xFF0000);
  HBITMAP picture = CreateCompatibleBitmap(red.dc(), 16, 16);
  {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture);
    BitBlt(dc, 0, 0, 16, 16, red.dc(), 0, 0, SRCCOPY);
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  ASSERT_EQ(ImageList_AddMasked(images, picture, RGB(0, 0, 255)), 0);
  DeleteObject(picture);
  HWND list = Blank(0, 0, 0);  // the list owns the image list and destroys it
  SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(images));
  AddRow(list, u"", 0, 0, 0);
  AddRow(list, u"", 0, 1, 0);
  SetState(list, 1, LVIS_CUT, LVIS_CUT);
  Pump();
  RECT icon = ItemRect(list, 0, LVIR_ICON);
  ASSERT_EQ(icon.right - icon.left, 16);
  EXPECT_EQ(Pixel(list, icon.left + 8, RowMiddle(list, 0)), RGB(255, 0, 0));
  // The expected fade: the same image drawn the same way over the row's colour.
  DibSurface model(16, 16, 0x28323C);
  ImageList_DrawEx(images, 0, model.dc(), 0, 0, 0, 0, CLR_NONE, RGB(40, 50, 60), ILD_TRANSPARENT | ILD_BLEND50);
  uint32_t faded = model.At(8, 8);
  EXPECT_NE(faded, 0xFF0000u);
  EXPECT_EQ(Pixel(list, icon.left + 8, RowMiddle(list, 1)),
            RGB((faded >> 16) & 0xFF, (faded >> 8) & 0xFF, faded & 0xFF));
}

TEST_F(ListViewPaintTest, CustomDrawStagesComeInOrderAndTheirAnswersAreHeld) {
  HWND list = Blank(0, 0, 3);
  Record().customDraw = [](NMLVCUSTOMDRAW& cd) -> LRESULT {
    switch (cd.nmcd.dwDrawStage) {
      case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      case CDDS_ITEMPREPAINT:
        if (cd.nmcd.dwItemSpec == 1) cd.clrTextBk = RGB(200, 0, 0);
        return cd.nmcd.dwItemSpec == 2 ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
      case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        if (cd.iSubItem == 1) cd.clrTextBk = RGB(0, 200, 0);
        return cd.iSubItem == 2 ? CDRF_SKIPDEFAULT : CDRF_DODEFAULT;
    }
    return CDRF_DODEFAULT;
  };
  Record().stages.clear();
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  std::vector<std::pair<DWORD, int>> stages;
  for (const NMLVCUSTOMDRAW& cd : Record().stages)
    stages.emplace_back(cd.nmcd.dwDrawStage, (cd.nmcd.dwDrawStage & CDDS_SUBITEM) ? cd.iSubItem : int(cd.nmcd.dwItemSpec));
  const DWORD item = CDDS_ITEMPREPAINT, sub = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
  EXPECT_EQ(stages, (std::vector<std::pair<DWORD, int>>{{CDDS_PREPAINT, 0}, {item, 0}, {item, 1}, {item, 2},
                                                         {sub, 0}, {sub, 1}, {sub, 2}, {CDDS_POSTPAINT, 0}}));
  EXPECT_EQ(Pixel(list, 40, RowMiddle(list, 1)), RGB(200, 0, 0)) << "row 1's colour";
  EXPECT_EQ(Pixel(list, 100, RowMiddle(list, 2)), RGB(0, 200, 0)) << "row 2, cell 1's colour";
  EXPECT_EQ(Pixel(list, 200, RowMiddle(list, 2)), RGB(10, 20, 30)) << "row 2, cell 2 skipped";
  Record().customDraw = nullptr;
}

TEST_F(ListViewPaintTest, OwnerDrawnRowsComeFromTheParentOnlyForTheRowsShown) {
  Record().rowHeight = 25;
  HWND list = List(LVS_ICON, 300, 200);  // the report and owner-draw styles come later
  SetWindowLongW(list, GWL_STYLE, (GetWindowLongW(list, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_REPORT | LVS_OWNERDRAWFIXED);
  ASSERT_FALSE(Record().measures.empty());
  EXPECT_EQ(Record().measures.back().CtlType, UINT(ODT_LISTVIEW));
  EXPECT_EQ(Record().measures.back().CtlID, UINT(kListViewId));
  Column(list, 0, u"a", 120);
  Column(list, 1, u"b", 100);
  for (int i = 0; i < 1000; ++i) AddRow(list, u"x", 500 + i);
  SendMessageW(list, LVM_ENSUREVISIBLE, 600, FALSE);
  SetState(list, 600, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SetFocus(list);
  Pump();
  Record().drawItems.clear();
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  int page = int(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
  RECT client;
  GetClientRect(list, &client);
  int header = ItemRect(list, int(SendMessageW(list, LVM_GETTOPINDEX, 0, 0))).top;
  bool partial = (client.bottom - header) % 25 != 0;
  ASSERT_EQ(Record().drawItems.size(), size_t(page + (partial ? 1 : 0))) << "the rows shown, no others";
  const DRAWITEMSTRUCT& last = Record().drawItems[size_t(page - 1)];
  EXPECT_EQ(last.CtlType, UINT(ODT_LISTVIEW));
  EXPECT_EQ(last.CtlID, UINT(kListViewId));
  EXPECT_EQ(last.itemID, 600u);
  EXPECT_EQ(last.itemAction, UINT(ODA_DRAWENTIRE));
  EXPECT_EQ(last.itemState, UINT(ODS_SELECTED | ODS_FOCUS));
  EXPECT_EQ(last.hwndItem, list);
  EXPECT_EQ(last.itemData, 1100u);
  EXPECT_EQ(last.rcItem.left, 0);
  EXPECT_EQ(last.rcItem.right, 220) << "the columns' width";
  EXPECT_EQ(last.rcItem.bottom - last.rcItem.top, 25);
  EXPECT_EQ(last.rcItem.top, header + (page - 1) * 25);
  Record().rowHeight = 0;
}

TEST_F(ListViewPaintTest, MakingFillingAndDestroyingLeavesNoObjects) {
  size_t windows = host::LiveWindowCount(), gdi = host::LiveHandles(HandleKind::GdiObject);
  for (int round = 0; round < 100; ++round) {
    HWND list = Blank(0, LVS_EX_FULLROWSELECT, 30);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(ImageList_Create(16, 16, ILC_COLOR32, 1, 1)));
    SetState(list, 3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateWindow(list);
    DestroyWindow(list);
  }
  Pump();
  EXPECT_EQ(host::LiveWindowCount(), windows);
  EXPECT_EQ(host::LiveHandles(HandleKind::GdiObject), gdi);
}

}  // namespace
}  // namespace talix::testing
