// Fixture of the edit tests: the native control fixture's parent, focus given by a
// click, input typed through the injected keyboard, and counts of carets and clipboard
// memory checked at the end besides windows and GDI objects.
#pragma once

#include "tests/platform/user/controls/controls_fixture.h"

#include <string>
#include <vector>

namespace talix::testing {

class EditTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    carets_ = host::LiveHandles(HandleKind::Caret);
    EmptyTheClipboard();
    memory_ = host::LiveHandles(HandleKind::Memory);
  }
  void TearDown() override {
    EmptyTheClipboard();
    ControlTest::TearDown();
    EXPECT_EQ(host::LiveHandles(HandleKind::Caret), carets_) << "carets leaked";
    EXPECT_EQ(host::LiveHandles(HandleKind::Memory), memory_) << "memory leaked";
  }
  static void EmptyTheClipboard() {
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
  }

  // An edit at 20, 20 of the parent, focused, its notifications cleared.
  HWND Edit(DWORD style, const char16_t* text = u"", int cx = 200, int cy = 24, DWORD exStyle = 0) {
    HWND edit = CreateWindowExW(exStyle, u"Edit", text, WS_CHILD | WS_VISIBLE | style, 20, 20, cx,
                                cy, parent_, reinterpret_cast<HMENU>(intptr_t(kId)), nullptr, nullptr);
    EXPECT_NE(edit, nullptr);
    SetFocus(edit);
    Pump();
    TakeCommands();
    return edit;
  }
  static void Type(const char16_t* text) {
    host::TypeText(text);
    Pump();
  }
  static void Keys(const std::vector<UINT>& held, UINT key) {
    for (UINT k : held) host::KeyDown(k);
    host::KeyPress(key);
    for (UINT k : held) host::KeyUp(k);
    Pump();
  }
  static std::u16string TextOf(HWND hwnd) {
    std::vector<WCHAR> buffer(size_t(GetWindowTextLengthW(hwnd)) + 1);
    GetWindowTextW(hwnd, buffer.data(), int(buffer.size()));
    return buffer.data();
  }
  static std::pair<DWORD, DWORD> Selection(HWND hwnd) {
    DWORD start = 0, end = 0;
    SendMessageW(hwnd, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    return {start, end};
  }
  static POINT Caret() {
    POINT pt{-1, -1};
    GetCaretPos(&pt);
    return pt;
  }
  // Width of `text` in the edit's default font, measured apart from the edit.
  static int Width(const std::u16string& text) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(hdc, text.c_str(), int(text.size()), &size);
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return size.cx;
  }
  static std::vector<int> Codes(const std::vector<Notification>& list) {
    std::vector<int> out;
    for (const Notification& n : list) out.push_back(n.code);
    return out;
  }
  static std::u16string Clipboard() {
    std::u16string text = u"<none>";
    OpenClipboard(nullptr);
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      text = static_cast<const WCHAR*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
  }

  static constexpr int kId = 31;

 private:
  size_t carets_ = 0, memory_ = 0;
};

}  // namespace talix::testing
