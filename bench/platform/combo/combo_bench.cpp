// Dropping a combo box's list down, whatever the number of its items:
//   BM_ComboDropDown/10    CB_SHOWDROPDOWN of a drop-down list holding 10 items: the list
//                          placed and shown, its visible rows painted (UpdateWindow), then
//                          closed again
//   BM_ComboDropDown/1000  the same with 1000 items
// The 10-item case is the peer of the 1000-item one: the list shows 10 rows in both, so
// the goal is a ratio of at most 2, as only the shown items are measured and drawn. Both
// check once that the list showed from its first item with the same rows.
#include <windows.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kShownRows = 10;

// What the dropped list shows: its top item and the rows that fit.
struct Shown {
  LRESULT top;
  int rows;
  bool operator==(const Shown& other) const { return top == other.top && rows == other.rows; }
};

Shown ShownRows(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  GetComboBoxInfo(combo, &info);
  RECT client{};
  GetClientRect(info.hwndList, &client);
  const LRESULT height = SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0);
  return Shown{SendMessageW(info.hwndList, LB_GETTOPINDEX, 0, 0),
               height > 0 ? int(client.bottom / height) : 0};
}

void BM_ComboDropDown(benchmark::State& state, int items) {
  HWND top = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                             nullptr, nullptr, nullptr);
  HWND combo = CreateWindowExW(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10,
                               10, 200, 30, top, nullptr, nullptr, nullptr);
  for (int i = 0; i < items; ++i) {
    const std::u16string text = u"Item " + std::u16string(1, char16_t(u'0' + i % 10));
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  const LRESULT itemHeight = SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
  const LRESULT field = SendMessageW(combo, CB_GETITEMHEIGHT, WPARAM(-1), 0) + 6;
  SetWindowPos(combo, nullptr, 0, 0, 200, int(field + itemHeight * kShownRows + 2),
               SWP_NOMOVE | SWP_NOZORDER);
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  const Shown shown = ShownRows(combo);
  SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  if (!(shown == Shown{0, kShownRows})) state.SkipWithError("the list did not show its first rows");
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  GetComboBoxInfo(combo, &info);
  for (auto _ : state) {
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    UpdateWindow(info.hwndList);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  }
  DestroyWindow(top);
}

BENCHMARK_CAPTURE(BM_ComboDropDown, 10, 10)->Name("BM_ComboDropDown/10");
BENCHMARK_CAPTURE(BM_ComboDropDown, 1000, 1000)->Name("BM_ComboDropDown/1000");

}  // namespace
