// The list view's cost must follow what it shows, not what it holds:
//   BM_ListViewPaintPage/100       repainting one page (InvalidateRect + UpdateWindow) of a
//                                  report list of three columns holding 100 rows, scrolled
//                                  to row 40
//   BM_ListViewPaintPage/100k      the same page of a list holding 100 000 rows
//   BM_ListViewInsertSorted/10x10k filling ten LVS_SORTASCENDING lists with 10 000 rows
//                                  each, in a scrambled order (list made and destroyed too)
//   BM_ListViewInsertSorted/100k   filling one such list with 100 000 rows
// The small case is the peer of the large one: the goals are a ratio of at most 1.2 for
// the page (the rows held must not matter) and 1.5 for the fill (n log n, not n squared).
// Before timing, each checks its own output: the page draws exactly the rows shown, and
// the filled list is in order.
#include "bench/common/smoke_run.h"

#include <win/commctrl.h>
#include <win/wstr.h>
#include <windows.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int g_rowsDrawn = 0;

LRESULT CALLBACK CountingParent(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
    auto* cd = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
    if (cd->dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (cd->dwDrawStage == CDDS_ITEMPREPAINT) ++g_rowsDrawn;
    return CDRF_DODEFAULT;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND MakeParent() {
  static bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = CountingParent;
    wc.lpszClassName = u"TalixListViewBenchParent";
    return RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return nullptr;
  return CreateWindowExW(0, u"TalixListViewBenchParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 420, 320, nullptr,
                         nullptr, nullptr, nullptr);
}

HWND MakeList(HWND parent, DWORD style) {
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 0, 0, 400, 300,
                              parent, nullptr, nullptr, nullptr);
  const char16_t* titles[] = {u"Name", u"Number", u"Mail"};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH;
    c.pszText = const_cast<LPWSTR>(titles[i]);
    c.cx = 120;
    SendMessageW(list, LVM_INSERTCOLUMNW, i, LPARAM(&c));
  }
  return list;
}

void AddRow(HWND list, int number) {
  WCHAR text[16];
  swprintf(text, 16, u"Contact %06d", number);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = 0x7FFFFFFF;
  item.pszText = text;
  item.lParam = number;
  int index = int(SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&item)));
  item.iSubItem = 1;
  item.pszText = const_cast<LPWSTR>(u"+1 555 0100");
  SendMessageW(list, LVM_SETITEMTEXTW, index, LPARAM(&item));
}

void BM_ListViewPaintPage(benchmark::State& state, int rows) {
  HWND parent = MakeParent();
  HWND list = MakeList(parent, 0);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < rows; ++i) AddRow(list, i);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  SendMessageW(list, LVM_ENSUREVISIBLE, 99, FALSE);
  SendMessageW(list, LVM_ENSUREVISIBLE, 40, FALSE);
  UpdateWindow(parent);
  g_rowsDrawn = 0;
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  int page = int(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
  if (SendMessageW(list, LVM_GETTOPINDEX, 0, 0) != 40 || g_rowsDrawn < page || g_rowsDrawn > page + 1)
    state.SkipWithError("the page did not draw exactly the rows shown");
  for (auto _ : state) {
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
  }
  DestroyWindow(parent);
}

// A fixed scramble of 0..count-1 (multiplication by a number prime to the count).
std::vector<int> Scrambled(int count) {
  std::vector<int> order(static_cast<size_t>(count), 0);
  for (int i = 0; i < count; ++i) order[size_t(i)] = int((int64_t(i) * 7919) % count);
  return order;
}

bool InOrder(HWND list) {
  int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  for (int i = 0; i < count; ++i) {
    item.iItem = i;
    SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&item));
    if (item.lParam != i) return false;
  }
  return true;
}

void BM_ListViewInsertSorted(benchmark::State& state, int lists, int rows) {
  if (talix::bench::SmokeRun()) rows /= 10;
  HWND parent = MakeParent();
  std::vector<int> order = Scrambled(rows);
  HWND check = MakeList(parent, LVS_SORTASCENDING);
  for (int n : order) AddRow(check, n);
  if (!InOrder(check)) state.SkipWithError("the sorted list is out of order");
  DestroyWindow(check);
  for (auto _ : state) {
    for (int l = 0; l < lists; ++l) {
      HWND list = MakeList(parent, LVS_SORTASCENDING);
      for (int n : order) AddRow(list, n);
      DestroyWindow(list);
    }
  }
  DestroyWindow(parent);
}

BENCHMARK_CAPTURE(BM_ListViewPaintPage, 100, 100)->Name("BM_ListViewPaintPage/100");
BENCHMARK_CAPTURE(BM_ListViewPaintPage, 100k, 100000)->Name("BM_ListViewPaintPage/100k");
BENCHMARK_CAPTURE(BM_ListViewInsertSorted, 10x10k, 10, 10000)->Name("BM_ListViewInsertSorted/10x10k")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListViewInsertSorted, 100k, 1, 100000)->Name("BM_ListViewInsertSorted/100k")
    ->Unit(benchmark::kMillisecond);

}  // namespace
