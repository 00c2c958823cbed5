#include "frame_fixture.h"

#include "frame/LibraryExports.h"
#include "frame/QuorLib.h"

#include <filesystem>

namespace frametest {

HINSTANCE FrameTest::theme_ = nullptr;
std::vector<Message>* FrameTest::received_ = nullptr;

namespace {

const WCHAR kFrameClass[] = u"TalixFrameTestFrame";
const WCHAR kViewClass[] = u"TalixFrameTestView";
const WCHAR kViewProp[] = u"TalixFrameTestView";

void Register(const WCHAR* name, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = proc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = name;
  ASSERT_NE(RegisterClassExW(&wc), 0);
}

}  // namespace

void FrameTest::SetUpTestSuite() {
  if (theme_) return;
  const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  ASSERT_EQ(talix::host::LoadRegistryFile((bin / "demo.reg").string()), "");
  theme_ = TALIX_GetCommonSKX();
  ASSERT_TRUE(theme_) << "the theme module was not found beside the library";
  ASSERT_TRUE(TALIX_GetCommonWDP()) << "the language module was not found beside the library";
  CQuorLib::Init(GetModuleHandleW(nullptr), theme_);
}

LRESULT CALLBACK FrameTest::FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
    case WM_COMMAND:
    case WM_SYSCOMMAND:
      if (received_) received_->push_back({msg, wParam, lParam});
      if (msg == WM_CLOSE) return 0;  // the test destroys the frame
      break;
    case WM_SIZE:
      if (HWND view = static_cast<HWND>(GetPropW(hwnd, kViewProp)))
        SetWindowPos(view, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
      break;
    case WM_DESTROY:
      RemovePropW(hwnd, kViewProp);
      break;
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void FrameTest::SetUp() {
  ASSERT_TRUE(theme_);
  talix::testing::MakeSharedSystemObjects();
  talix::host::ResetInput();
  talix::host::ResetModalScript();
  talix::host::MouseMove(1270, 1000);
  CQuorLib::m_dwLayout = 0;
  CQuorLib::SetResourceInstance(theme_);
  Register(kFrameClass, FrameProc);
  Register(kViewClass, DefWindowProcW);
  skin_.SetSkinDef(TestSkinDef());
  Settle();
  counts_ = talix::testing::LiveCounts::Now();
  hooks_ = talix::host::LiveHandles(talix::HandleKind::Hook);
  gdiplus_ = talix::host::LiveHandles(talix::HandleKind::GdiplusObject);
  menus_ = talix::host::LiveHandles(talix::HandleKind::Menu);
  received_ = &messages_;
}

void FrameTest::TearDown() {
  Settle();
  received_ = nullptr;
  talix::host::ResetInput();
  talix::host::ResetModalScript();
  UnregisterClassW(kFrameClass, nullptr);
  UnregisterClassW(kViewClass, nullptr);
  counts_.ExpectUnchanged();
  EXPECT_EQ(talix::host::LiveHandles(talix::HandleKind::Hook), hooks_) << "hooks leaked";
  EXPECT_EQ(talix::host::LiveHandles(talix::HandleKind::GdiplusObject), gdiplus_)
      << "GDI+ objects leaked";
  EXPECT_EQ(talix::host::LiveHandles(talix::HandleKind::Menu), menus_) << "menus leaked";
}

CQuorWindowBackgroundSkinDef FrameTest::TestSkinDef(bool menuBar) {
  return CQuorWindowBackgroundSkinDef{menuBar ? TRUE : FALSE, kBody, kCaptionActive,
                                      kCaptionInactive, kMenuLine1, kMenuLine2, kFooterLine,
                                      kFooterTop, kFooterBottom, kFrame, kText};
}

Framed FrameTest::MakeFramed(DWORD flags, const char16_t* title, int x, int y, int width,
                             int height, CAPTIONAPPICONDATA* icon, WNDPROC viewProc,
                             HMENU menu) {
  Framed framed;
  framed.frame = CreateWindowExW(0, kFrameClass, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y,
                                 width, height, nullptr, menu, nullptr, nullptr);
  EXPECT_TRUE(framed.frame);
  RECT client{};
  GetClientRect(framed.frame, &client);
  framed.view = CreateWindowExW(0, kViewClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, client.right,
                                client.bottom, framed.frame, nullptr, nullptr, nullptr);
  EXPECT_TRUE(framed.view);
  SetPropW(framed.frame, kViewProp, framed.view);
  if (viewProc) SetWindowLongPtrW(framed.view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(viewProc));
  framed.ctrl = std::make_unique<Ctrl>();
  framed.ctrl->SetSkin(&skin_);
  EXPECT_EQ(framed.ctrl->SubclassWindow(framed.view, framed.frame, icon, flags), 1);
  SetActiveWindow(framed.frame);
  Settle();
  return framed;
}

Framed FrameTest::MakeDialog(DWORD flags, const char16_t* title) {
  Framed framed;
  framed.frame = CreateWindowExW(0, kFrameClass, title,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 150, 120, 300,
                                 200, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(framed.frame);
  CreateWindowExW(0, u"Button", u"Cancel", WS_CHILD | WS_VISIBLE, 200, 150, 80, 24,
                  framed.frame, reinterpret_cast<HMENU>(IDCANCEL), nullptr, nullptr);
  framed.view = framed.frame;
  framed.ctrl = std::make_unique<Ctrl>();
  framed.ctrl->SetSkin(&skin_);
  EXPECT_EQ(framed.ctrl->SubclassWindow(framed.frame, framed.frame, nullptr,
                                        flags | Ctrl::CAPTION_ISDIALOG),
            1);
  SetActiveWindow(framed.frame);
  Settle();
  return framed;
}

void FrameTest::Destroy(Framed& framed) {
  framed.ctrl.reset();
  if (framed.frame && IsWindow(framed.frame)) DestroyWindow(framed.frame);
  framed.frame = framed.view = nullptr;
  Settle();
}

std::vector<Message> FrameTest::Take(UINT msg) {
  std::vector<Message> taken;
  for (const Message& m : messages_)
    if (m.msg == msg) taken.push_back(m);
  messages_.clear();
  return taken;
}

RECT FrameTest::InView(const CQuorCaptionButtonCtrl* button, HWND view) {
  RECT r{};
  GetWindowRect(button->m_hWnd, &r);
  MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

POINT FrameTest::OnScreen(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  return p;
}

}  // namespace frametest
