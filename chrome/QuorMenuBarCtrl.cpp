// CQuorMenuBarCtrl: making the bar and its buttons, the window procedure, painting and
// the Alt accelerators.
#include "chrome/QuorMenuBarCtrl.h"

#include "skin/QuorPaintCycle.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// An item's text read by position: length first, then the text. False when either read
// fails.
bool ReadItemText(HMENU menu, int position, std::u16string* text) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_STRING;
  if (!GetMenuItemInfoW(menu, UINT(position), TRUE, &info)) return false;
  std::u16string buffer(size_t(info.cch) + 1, u'\0');
  info.dwTypeData = buffer.data();
  info.cch += 1;
  if (!GetMenuItemInfoW(menu, UINT(position), TRUE, &info)) return false;
  buffer.resize(info.cch);
  *text = buffer;
  return true;
}

// The character after the first single "&" ("&&" is a literal ampersand); null when
// there is none.
WCHAR* MnemonicOf(std::u16string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return &text[i + 1];
    ++i;
  }
  return nullptr;
}

}  // namespace

CQuorMenuBarCtrl::CQuorMenuBarCtrl() { m_pfnWndProc = &CQuorMenuBarCtrl::WindowProc; }

CQuorMenuBarCtrl::~CQuorMenuBarCtrl() {
  DetachFromMenuLoop();
  for (int i = 0; m_ppButtons && i < m_nItems; ++i) delete m_ppButtons[i];
  delete[] m_ppButtons;
  m_ppButtons = nullptr;
  m_pActiveButton = nullptr;
  CQuorMenuBarSkin* skin = m_pSkin;
  m_pSkin = nullptr;
  delete skin;
  if (m_hAccel) DestroyAcceleratorTable(m_hAccel);
}

HWND CQuorMenuBarCtrl::Create(HMENU menu, HWND parent, POINT pos, HWND commandTarget) {
  RECT client{0, 0, 0, 0};
  GetClientRect(parent, &client);
  RECT bar{pos.x, pos.y, pos.x + (client.right - client.left), pos.y + kHeight};
  HWND hwnd = Base::Create(u"Static", parent, bar, u"QuorMenuBarCtrl", kBarId,
                           WS_CHILD | WS_VISIBLE, 0, nullptr);
  m_hCommandTarget = commandTarget ? commandTarget : parent;
  if (!hwnd) return nullptr;
  auto* skin = new CQuorMenuBarSkin;
  skin->Load();
  SetSkin(skin);
  m_hMenu = menu;
  m_nItems = std::max(GetMenuItemCount(menu), 0);
  m_ppButtons = new CQuorMenuBarButtonCtrl*[size_t(m_nItems)]();
  MakeButtons(hwnd);
  return hwnd;
}

void CQuorMenuBarCtrl::MakeButtons(HWND hwnd) {
  RECT running{5, 5, 5, 0};
  for (int i = 0; i < m_nItems; ++i) {
    auto* button = new CQuorMenuBarButtonCtrl;
    m_ppButtons[i] = button;
    std::u16string text;
    if (ReadItemText(m_hMenu, i, &text)) {
      if (WCHAR* key = MnemonicOf(text)) UpdateAcceleratorTable(key, UINT(i));
      POINT at{running.right + 6, running.top};
      RECT placed{};
      button->Create(hwnd, &at, text.c_str(), kFirstButtonId + UINT(i), &placed);
      running = placed;
    }
    if (HMENU popup = GetSubMenu(m_hMenu, i)) SetMenuItemsToOwnerDrawn(popup, 0);
  }
}

CQuorMenuBarButtonCtrl* CQuorMenuBarCtrl::GetButton(int index) const {
  return (m_ppButtons && index >= 0 && index < m_nItems) ? m_ppButtons[index] : nullptr;
}

int CQuorMenuBarCtrl::IndexOf(const CQuorMenuBarButtonCtrl* button) const {
  for (int i = 0; button && m_ppButtons && i < m_nItems; ++i)
    if (m_ppButtons[i] == button) return i;
  return -1;
}

int CQuorMenuBarCtrl::TranslateMenuAccelerator(MSG* msg) {
  if (!msg || !m_hAccel || !m_hWnd) return 0;
  return TranslateAcceleratorW(m_hWnd, m_hAccel, msg);
}

void CQuorMenuBarCtrl::UpdateAcceleratorTable(WCHAR* key, UINT index) {
  if (!key) return;
  WCHAR c = *key;
  if (c >= u'a' && c <= u'z') c = WCHAR(c - u'a' + u'A');
  // Virtual-key codes equal the character for upper-case letters and digits only.
  if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return;
  const int count = m_hAccel ? CopyAcceleratorTableW(m_hAccel, nullptr, 0) : 0;
  std::unique_ptr<ACCEL[]> entries(new ACCEL[size_t(count) + 1]);
  if (count > 0) CopyAcceleratorTableW(m_hAccel, entries.get(), count);
  entries[count] = ACCEL{BYTE(FALT | FVIRTKEY), WORD(c), WORD(index)};
  HACCEL table = CreateAcceleratorTableW(entries.get(), count + 1);
  if (!table) return;
  if (m_hAccel) DestroyAcceleratorTable(m_hAccel);
  m_hAccel = table;
}

LRESULT CQuorMenuBarCtrl::OnAcceleratorCommand(HWND, UINT, WPARAM wParam, LPARAM) {
  CQuorMenuBarButtonCtrl* button = GetButton(LOWORD(wParam));
  if (!button || !button->m_hWnd) return 0;
  RECT client{};
  GetClientRect(button->m_hWnd, &client);
  const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
  SendMessageW(button->m_hWnd, WM_LBUTTONDOWN, 0, centre);
  SendMessageW(button->m_hWnd, WM_LBUTTONUP, 0, centre);
  return 0;
}

LRESULT CQuorMenuBarCtrl::SendToTarget(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(m_hCommandTarget) || m_hCommandTarget == hwnd)
    return CallPrevious(hwnd, msg, wParam, lParam);
  return SendMessageW(m_hCommandTarget, msg, wParam, lParam);
}

LRESULT CQuorMenuBarCtrl::OnDestroy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  DeleteBackBuffer();
  return CallPrevious(hwnd, msg, wParam, lParam);
}

LRESULT CQuorMenuBarCtrl::OnSize(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  DeleteBackBuffer();
  return CallPrevious(hwnd, msg, wParam, lParam);
}

LRESULT CQuorMenuBarCtrl::OnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  PaintBackBufferOrPlaceHolder(*this, hwnd);
  return 0;
}

LRESULT CQuorMenuBarCtrl::OnEraseBkgnd(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
  DeleteBackBuffer();
  HWND parent = GetParent(hwnd);
  if (!IsWindow(parent)) return 1;
  PAINTSTRUCT ps{};
  ps.hdc = reinterpret_cast<HDC>(wParam);
  GetClientRect(hwnd, &ps.rcPaint);
  SendMessageW(parent, UWM_REPAINT, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&ps));
  return 1;
}

LRESULT CQuorMenuBarCtrl::OnRepaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return Base::OnRepaint(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK CQuorMenuBarCtrl::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<CQuorMenuBarCtrl*>(FromHandle(hwnd));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY: return self->OnDestroy(hwnd, msg, wParam, lParam);
    case WM_SIZE: return self->OnSize(hwnd, msg, wParam, lParam);
    case WM_PAINT: return self->OnPaint(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND: return self->OnEraseBkgnd(hwnd, msg, wParam, lParam);
    case WM_DRAWITEM: return self->OnDrawItem(hwnd, msg, wParam, lParam);
    case WM_MEASUREITEM: return self->OnMeasureItem(hwnd, msg, wParam, lParam);
    case WM_COMMAND:
      if (HIWORD(wParam) == 0) return self->SendToTarget(hwnd, msg, wParam, lParam);
      if (HIWORD(wParam) == 1) return self->OnAcceleratorCommand(hwnd, msg, wParam, lParam);
      return self->CallPrevious(hwnd, msg, wParam, lParam);
    case WM_SYSCOMMAND:
      if (HIWORD(wParam) == 1) return self->OnAcceleratorCommand(hwnd, msg, wParam, lParam);
      return self->CallPrevious(hwnd, msg, wParam, lParam);
    case WM_INITMENUPOPUP: case WM_MENURBUTTONUP: case WM_MENUDRAG: case WM_MENUGETOBJECT:
    case WM_UNINITMENUPOPUP: case WM_MENUCOMMAND: case WM_ENTERMENULOOP: case WM_EXITMENULOOP:
      self->OnFilterMenuMessage(hwnd, msg, wParam, lParam);
      return self->SendToTarget(hwnd, msg, wParam, lParam);
    case UWM_MENUBAR_OPENPOPUP: return self->OnOpenPopup(hwnd, msg, wParam, lParam), 0;
    case UWM_MENUBAR_MOUSEDOWN: return self->OnMouseDownOnBarButton(hwnd, msg, wParam, lParam), 0;
    case UWM_MENUBAR_MOUSEMOVE: return self->OnMouseMoveOnBarButton(hwnd, msg, wParam, lParam), 0;
    case UWM_INVALIDATEBACKBUFFER:
      InvalidateRect(hwnd, nullptr, TRUE);
      self->DeleteBackBuffer();
      return 0;
    case UWM_REPAINT: return self->OnRepaint(hwnd, msg, wParam, lParam), 0;
    default:
      // The window template still sees WM_NCDESTROY (it forgets the window).
      return Base::WindowProc(hwnd, msg, wParam, lParam);
  }
}
