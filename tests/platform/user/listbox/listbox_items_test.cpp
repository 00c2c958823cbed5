// List box items: sorted and positional insertion, texts and data, finding, deleting,
// and the LB_ERR answers.
#include "listbox_fixture.h"

namespace talix::testing {
namespace {

using Strings = std::vector<std::u16string>;

TEST_F(ListBoxTest, SortedListInsertsIgnoringCaseAndInsertStringKeepsThePlace) {
  HWND list = List(LBS_SORT);
  Add(list, {u"pear", u"Apple", u"banana", u"apple", u"Cherry"});
  EXPECT_EQ(Texts(list), (Strings{u"Apple", u"apple", u"banana", u"Cherry", u"pear"}));
  EXPECT_EQ(SendMessageW(list, LB_ADDSTRING, 0, LPARAM(u"avocado")), 2);  // where it went
  EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 0, LPARAM(u"zz")), 0);   // no sorting
  EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, WPARAM(-1), LPARAM(u"end")), 7);
  EXPECT_EQ(Text(list, 0), u"zz");
  EXPECT_EQ(Text(list, 7), u"end");
  EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 99, LPARAM(u"x")), LB_ERR);
}

TEST_F(ListBoxTest, UnsortedListKeepsTheOrderGiven) {
  HWND list = List(0);
  Add(list, {u"b", u"a", u"c"});
  EXPECT_EQ(Texts(list), (Strings{u"b", u"a", u"c"}));
}

struct FindCase {
  UINT msg;
  int after;
  const char16_t* what;
  LRESULT found;
};

TEST_F(ListBoxTest, FindingByPrefixOrWholeTextWrapsAroundIgnoringCase) {
  HWND list = List(0);
  Add(list, {u"alpha", u"beta", u"Alphabet", u"gamma", u"ALPHA"});
  const FindCase cases[] = {
      {LB_FINDSTRING, -1, u"alp", 0},       {LB_FINDSTRING, 0, u"alp", 2},
      {LB_FINDSTRING, 2, u"ALP", 4},        {LB_FINDSTRING, 4, u"alp", 0},  // wraps
      {LB_FINDSTRING, -1, u"delta", LB_ERR}, {LB_FINDSTRINGEXACT, 0, u"alpha", 4},
      {LB_FINDSTRINGEXACT, -1, u"alph", LB_ERR}, {LB_FINDSTRINGEXACT, 3, u"BETA", 1},
  };
  for (const FindCase& c : cases)
    EXPECT_EQ(SendMessageW(list, c.msg, WPARAM(c.after), LPARAM(c.what)), c.found)
        << "after " << c.after;
  EXPECT_EQ(SendMessageW(list, LB_SELECTSTRING, WPARAM(-1), LPARAM(u"gam")), 3);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
}

TEST_F(ListBoxTest, TextsDataAndDeletionAnswerAsDocumented) {
  HWND list = List(0);
  Add(list, {u"one", u"two", u"three"});
  EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, 2, 0), 5);
  EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, 3, 0), LB_ERR);
  EXPECT_EQ(SendMessageW(list, LB_SETITEMDATA, 1, 0x1234), TRUE);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 1, 0), 0x1234);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 9, 0), LB_ERR);
  SendMessageW(list, LB_SETCURSEL, 2, 0);
  EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 0, 0), 2);  // the count left
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1) << "the selection moves with its item";
  EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 0, 0), 0x1234);
  EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 5, 0), LB_ERR);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, SelectionMessagesFitTheSelectionMode) {
  HWND single = List(0);
  HWND multi = List(LBS_MULTIPLESEL);
  for (HWND l : {single, multi}) Add(l, {u"a", u"b", u"c", u"d"});
  EXPECT_EQ(SendMessageW(single, LB_SETSEL, TRUE, 1), LB_ERR);
  EXPECT_EQ(SendMessageW(single, LB_GETSELCOUNT, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageW(single, LB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(SendMessageW(single, LB_SETCURSEL, WPARAM(-1), 0), LB_ERR);  // and nothing selected
  EXPECT_EQ(SendMessageW(single, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageW(multi, LB_SETCURSEL, 1, 0), LB_ERR);
  EXPECT_EQ(SendMessageW(multi, LB_SETSEL, TRUE, 1), 0);
  EXPECT_EQ(SendMessageW(multi, LB_SETSEL, TRUE, 3), 0);
  EXPECT_EQ(Selected(multi), (std::vector<int>{1, 3}));
  int items[4] = {};
  EXPECT_EQ(SendMessageW(multi, LB_GETSELITEMS, 4, LPARAM(items)), 2);
  EXPECT_EQ(items[1], 3);
  SendMessageW(multi, LB_SELITEMRANGEEX, 3, 1);  // reversed: deselects 1..3
  EXPECT_EQ(SendMessageW(multi, LB_GETSELCOUNT, 0, 0), 0);
  SendMessageW(multi, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 2));
  EXPECT_EQ(Selected(multi), (std::vector<int>{0, 1, 2}));
  SendMessageW(multi, LB_SETSEL, FALSE, -1);
  EXPECT_TRUE(Selected(multi).empty());
  EXPECT_TRUE(TakeNotifications().empty()) << "messages never notify";
}

TEST_F(ListBoxTest, OwnerDataListSortsThroughTheOwnerAndReportsDeletions) {
  HWND list = List(LBS_OWNERDRAWFIXED | LBS_SORT);
  for (ULONG_PTR data : {30u, 10u, 20u}) SendMessageW(list, LB_ADDSTRING, 0, LPARAM(data));
  EXPECT_GT(Record().compares, 0);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 0, 0), 10);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 2, 0), 30);
  EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, WPARAM(-1), LPARAM(20)), 1) << "found by data";
  SendMessageW(list, LB_DELETESTRING, 1, 0);
  DestroyWindow(list);
  EXPECT_EQ(Record().deleted, (std::vector<ULONG_PTR>{20, 10, 30}));
}

}  // namespace
}  // namespace talix::testing
