// List view items: fields and sub-items, sorted insertion, LVM_SORTITEMS(EX), deletion and
// what it shifts, states with their notifications (refusable), finding rows, and columns
// kept in the header.
#include "listview_fixture.h"

#include <win/wstr.h>

#include <algorithm>

namespace talix::testing {
namespace {

TEST_F(ListViewTest, ItemsKeepTextImageParamAndSubItems) {
  HWND list = List(LVS_REPORT);
  Column(list, 0, u"Name", 100);
  Column(list, 1, u"Number", 100);
  EXPECT_EQ(AddRow(list, u"Ada", 11, 0, 3), 0);
  EXPECT_EQ(AddRow(list, u"Bo", 12, 0), 0) << "inserted before Ada";
  SetSubText(list, 1, 1, u"555-01");
  LVITEMW sub{};
  sub.mask = LVIF_IMAGE;
  sub.iItem = 1;
  sub.iSubItem = 1;
  sub.iImage = 7;
  EXPECT_TRUE(SendMessageW(list, LVM_SETITEMW, 0, LPARAM(&sub)));

  WCHAR text[3];
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = 1;
  item.pszText = text;
  item.cchTextMax = 3;
  ASSERT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&item)));
  EXPECT_EQ(std::u16string(text), u"Ad") << "cut to the buffer, terminated";
  EXPECT_EQ(item.iImage, 3);
  EXPECT_EQ(item.lParam, 11);
  item.iSubItem = 1;
  item.cchTextMax = 3;
  ASSERT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&item)));
  EXPECT_EQ(item.iImage, 7);
  EXPECT_EQ(Text(list, 1, 1), u"555-01");
  EXPECT_EQ(Text(list, 0, 1), u"") << "a sub-item never set is empty";
  EXPECT_EQ(Text(list, 0, 5), u"");
  item.iItem = 2;
  EXPECT_FALSE(SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&item)));
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
}

TEST_F(ListViewTest, SortedStylesInsertByTextIgnoringCase) {
  struct Case {
    DWORD style;
    std::vector<std::u16string> expected;
  };
  for (const Case& c : {Case{LVS_SORTASCENDING, {u"apple", u"Banana", u"cherry", u"Date"}},
                        Case{LVS_SORTDESCENDING, {u"Date", u"cherry", u"Banana", u"apple"}}}) {
    HWND list = List(LVS_REPORT | c.style);
    Column(list, 0, u"Fruit", 100);
    std::vector<int> places;
    for (const char16_t* t : {u"cherry", u"apple", u"Date", u"Banana"}) places.push_back(AddRow(list, t));
    EXPECT_EQ(Texts(list), c.expected);
    EXPECT_EQ(places[1], c.style == LVS_SORTASCENDING ? 0 : 1) << "the index it took is returned";
    DestroyWindow(list);
  }
}

int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM sortParam) {
  EXPECT_EQ(sortParam, 99);
  return a < b ? 1 : a > b ? -1 : 0;
}

int CALLBACK ByIndexReversed(LPARAM a, LPARAM b, LPARAM) { return int(b - a); }

TEST_F(ListViewTest, SortItemsOrdersByTheCallbackAndKeepsFocusAndSelectionOnTheirRows) {
  HWND list = List(LVS_REPORT);
  Column(list, 0, u"n", 100);
  for (int i = 0; i < 5; ++i) AddRow(list, std::u16string(1, char16_t(u'a' + i)).c_str(), i * 10, i);
  SetState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);  // "b"
  ASSERT_TRUE(SendMessageW(list, LVM_SORTITEMS, 99, LPARAM(ByParamDescending)));
  EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"e", u"d", u"c", u"b", u"a"}));
  EXPECT_EQ(Focused(list), 3);
  EXPECT_EQ(Selected(list), std::vector<int>{3});
  ASSERT_TRUE(SendMessageW(list, LVM_SORTITEMSEX, 0, LPARAM(ByIndexReversed)));
  EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u"e"}));
  EXPECT_EQ(Focused(list), 1);
  EXPECT_FALSE(SendMessageW(list, LVM_SORTITEMS, 0, 0)) << "no callback";
}

TEST_F(ListViewTest, DeletingShiftsFocusSelectionAndTellsTheParent) {
  HWND list = List(LVS_REPORT);
  Column(list, 0, u"n", 100);
  for (const char16_t* t : {u"a", u"b", u"c", u"d"}) AddRow(list, t);
  SetState(list, 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SetState(list, 3, LVIS_SELECTED, LVIS_SELECTED);
  TakeHeard();
  EXPECT_TRUE(SendMessageW(list, LVM_DELETEITEM, 0, 0));
  EXPECT_FALSE(SendMessageW(list, LVM_DELETEITEM, 7, 0));
  EXPECT_EQ(Focused(list), 1);
  EXPECT_EQ(Selected(list), (std::vector<int>{1, 2}));
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 2);
  EXPECT_TRUE(SendMessageW(list, LVM_DELETEITEM, 1, 0));
  EXPECT_EQ(Focused(list), -1) << "the focused row went";
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  EXPECT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{{LVN_DELETEITEM, 0}, {LVN_DELETEITEM, 1}, {LVN_DELETEALLITEMS, -1},
                                             {LVN_DELETEITEM, 1}, {LVN_DELETEITEM, 0}}));
}

TEST_F(ListViewTest, StateChangesAreNotifiedAroundTheChangeAndMayBeRefused) {
  HWND list = List(LVS_REPORT | LVS_SINGLESEL);
  Column(list, 0, u"n", 100);
  for (const char16_t* t : {u"a", u"b", u"c"}) AddRow(list, t);
  TakeHeard();
  const UINT sf = LVIS_SELECTED | LVIS_FOCUSED;
  SetState(list, 0, sf, sf);
  SetState(list, 2, sf, sf);
  EXPECT_EQ(TakeHeard(), (std::vector<Heard>{
                             {LVN_ITEMCHANGING, 0, 0, sf, 0}, {LVN_ITEMCHANGED, 0, 0, sf, 0},
                             // single selection: the old row is deselected, then loses the focus
                             {LVN_ITEMCHANGING, 0, 0, LVIS_FOCUSED, sf}, {LVN_ITEMCHANGED, 0, 0, LVIS_FOCUSED, sf},
                             {LVN_ITEMCHANGING, 0, 0, 0, LVIS_FOCUSED}, {LVN_ITEMCHANGED, 0, 0, 0, LVIS_FOCUSED},
                             {LVN_ITEMCHANGING, 2, 0, sf, 0}, {LVN_ITEMCHANGED, 2, 0, sf, 0}}));
  Record().refuseChanging = true;
  SetState(list, 1, LVIS_CUT, LVIS_CUT);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_CUT), 0) << "refused";
  Record().refuseChanging = false;
  SetState(list, 1, LVIS_CUT, LVIS_CUT);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_CUT | LVIS_SELECTED), LVIS_CUT);
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_CUT), 1);
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED | LVNI_FOCUSED), 2);
  EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, 2, LVNI_ABOVE), 1);
  SetState(list, -1, 0, LVIS_SELECTED);
  EXPECT_EQ(Selected(list), std::vector<int>{});
}

TEST_F(ListViewTest, FindItemByParamPrefixAndExactTextWrapping) {
  HWND list = List(LVS_REPORT);
  Column(list, 0, u"n", 100);
  for (const char16_t* t : {u"Alpha", u"beta", u"Bravo", u"al"}) AddRow(list, t, LPARAM(t[0]));
  struct Case {
    UINT flags;
    const char16_t* text;
    LPARAM param;
    int start, expected;
  };
  for (const Case& c : {Case{LVFI_PARAM, nullptr, 'B', -1, 2}, Case{LVFI_STRING, u"AL", 0, -1, 3},
                        Case{LVFI_PARTIAL, u"b", 0, 1, 2}, Case{LVFI_PARTIAL, u"al", 0, 3, -1},
                        Case{LVFI_PARTIAL | LVFI_WRAP, u"al", 0, 3, 0}}) {
    LVFINDINFOW find{c.flags, c.text, c.param, {}, 0};
    EXPECT_EQ(SendMessageW(list, LVM_FINDITEMW, WPARAM(c.start), LPARAM(&find)), c.expected)
        << "flags " << c.flags << " from " << c.start;
  }
}

TEST_F(ListViewTest, ColumnsFeedTheHeaderAndAutosizeToTheirCells) {
  HWND list = List(LVS_REPORT);
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_NE(header, nullptr);
  Column(list, 0, u"Name", 80);
  Column(list, 1, u"Phone", 60);
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 2);
  WCHAR title[16];
  HDITEMW h{};
  h.mask = HDI_TEXT | HDI_WIDTH;
  h.pszText = title;
  h.cchTextMax = 16;
  SendMessageW(header, HDM_GETITEMW, 1, LPARAM(&h));
  EXPECT_EQ(std::u16string(title), u"Phone");
  EXPECT_EQ(h.cxy, 60);
  AddRow(list, u"a much longer name than the column");
  ASSERT_TRUE(SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE));
  int width = int(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
  int text = int(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, LPARAM(u"a much longer name than the column")));
  EXPECT_EQ(width, text + 2 * kCellPaddingForTests);
  SendMessageW(header, HDM_GETITEMW, 0, LPARAM(&h));
  EXPECT_EQ(h.cxy, width) << "the header follows";
  EXPECT_TRUE(SendMessageW(list, LVM_DELETECOLUMN, 0, 0));
  EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 1);
  HWND bare = List(LVS_REPORT | LVS_NOCOLUMNHEADER);
  EXPECT_EQ(SendMessageW(bare, LVM_GETHEADER, 0, 0), 0) << "no header";
}

TEST_F(ListViewTest, ManyRowsInsertedAtRandomPlacesStayInOrder) {
  // Crosses many blocks of the row store: splits, erasures and lookups at every place.
  HWND list = List(LVS_REPORT | LVS_SORTASCENDING);
  Column(list, 0, u"n", 100);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  std::vector<int> values;
  unsigned seed = 7;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    int v = int((seed >> 8) % 100000);
    values.push_back(v);
    WCHAR text[8];
    swprintf(text, 8, u"%06d", v);
    AddRow(list, text, v);
  }
  for (int i = 0; i < 1000; ++i) SendMessageW(list, LVM_DELETEITEM, WPARAM((i * 7) % (3000 - i)), 0);
  int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  ASSERT_EQ(count, 2000);
  std::vector<std::u16string> texts = Texts(list);
  EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = 1234;
  SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&item));
  WCHAR expected[8];
  swprintf(expected, 8, u"%06d", int(item.lParam));
  EXPECT_EQ(texts[1234], std::u16string(expected)) << "row and its lParam stay together";
}

}  // namespace
}  // namespace talix::testing
