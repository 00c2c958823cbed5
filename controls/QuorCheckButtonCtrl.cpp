#include "controls/QuorCheckButtonCtrl.h"

#include "draw/QuorBitmap.h"
#include "frame/QuorLib.h"
#include "skin/ThemeInstanceScope.h"

#include <string>

namespace {

// The check-box record for types with bit 1 or both low bits, the radio record for types
// with bit 2 or bits 0 and 3, the constructor's default (check box) otherwise.
const CQuorCheckButtonSkinDef* DefaultFor(DWORD style) {
  if ((style & 2) || (style & 3) == 3) return &CQuorCheckButtonSkin::m_DefaultCheckSkinDef;
  if ((style & 4) || (style & 9) == 9) return &CQuorCheckButtonSkin::m_DefaultRadioSkinDef;
  return nullptr;
}

SIZE TextSize(HWND hwnd, HFONT font, bool multiLine) {
  std::u16string text(size_t(GetWindowTextLengthW(hwnd)) + 1, u'\0');
  text.resize(size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
  RECT rect{};
  if (multiLine) GetClientRect(hwnd, &rect);
  HDC dc = GetDC(hwnd);
  if (!dc) return SIZE{0, 0};
  HGDIOBJ oldFont = SelectObject(dc, font);
  DrawTextW(dc, text.c_str(), int(text.size()), &rect,
            multiLine ? DT_CALCRECT | DT_WORDBREAK : DT_CALCRECT);
  SelectObject(dc, oldFont);
  ReleaseDC(hwnd, dc);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

CQuorCheckButtonCtrl::~CQuorCheckButtonCtrl() {
  // The base destructor may still destroy the window; it must not find a freed skin.
  CQuorCheckButtonSkin* skin = m_pSkin;
  m_pSkin = nullptr;
  delete skin;
}

BOOL CQuorCheckButtonCtrl::SubclassWindow(HWND hwnd) {
  m_nCtrlID = UINT(GetDlgCtrlID(hwnd));
  const BOOL result = CQuorButtonImpl::SubclassWindow(hwnd);
  if (!result) return 0;
  const DWORD style = DWORD(GetWindowLongW(hwnd, GWL_STYLE));
  m_bMultiLine = (style & BS_MULTILINE) != 0;
  SetWindowLongW(hwnd, GWL_STYLE, LONG(style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
  const DWORD exStyle = DWORD(GetWindowLongW(hwnd, GWL_EXSTYLE));
  SetWindowLongW(hwnd, GWL_EXSTYLE, LONG(exStyle | WS_EX_NOPARENTNOTIFY));
  ThemeInstanceScope theme;
  MakeSkin(style);
  return result;
}

void CQuorCheckButtonCtrl::MakeSkin(DWORD style) {
  delete m_pSkin;
  auto* skin = new CQuorCheckButtonSkin;
  if (const CQuorCheckButtonSkinDef* def = DefaultFor(style)) skin->SetSkinDef(*def);
  skin->Load();
  SetSkin(skin);
  SizeToContent();
}

void CQuorCheckButtonCtrl::SizeToContent() {
  if (!m_hWnd || !IsWindow(m_hWnd) || !m_pSkin) return;
  CQuorCheckButtonStateSkin& normal = m_pSkin->GetStateSkin(CHECK_STATE_UNCHECKED_NORMAL);
  const SIZE text = TextSize(m_hWnd, normal.GetFont(), m_bMultiLine);
  m_nTextLayout = CQuorLib::m_dwLayout == 1 ? 2 : 1;
  const CQuorBitmap* box = normal.GetBitmap();
  const int w = box ? box->GetWidth() : 0;
  const int h = box ? box->GetHeight() : 0;
  const int cx = w + text.cx + 5;
  const int cy = (text.cy < h ? h + 2 : text.cy + 2) + (m_bMultiLine ? 4 : 0);
  SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy,
               SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER | SWP_NOMOVE);
}

int CQuorCheckButtonCtrl::ComputeGraphicalState() {
  const bool disabled = !IsWindowEnabled(m_hWnd);
  if (m_lStateFlags & BST_CHECKED) {
    if (disabled) return CHECK_STATE_CHECKED_DISABLED;
    return m_bHot ? CHECK_STATE_CHECKED_HOT : CHECK_STATE_CHECKED_NORMAL;
  }
  if (disabled) return CHECK_STATE_UNCHECKED_DISABLED;
  return m_bHot ? CHECK_STATE_UNCHECKED_HOT : CHECK_STATE_UNCHECKED_NORMAL;
}

LRESULT CQuorCheckButtonCtrl::OnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  m_nGraphicalState = ComputeGraphicalState();
  RECT client{};
  GetClientRect(hwnd, &client);
  PAINTSTRUCT ps{};
  if (BeginPaint(hwnd, &ps)) {
    if (SkinIsValid())
      DrawBackBuffer(ps.hdc, client, ps.rcPaint);
    else
      DrawPlaceHolder(ps.hdc);
  }
  EndPaint(hwnd, &ps);
  return 0;
}

void CQuorCheckButtonCtrl::SetCheck(int check) {
  if (m_hWnd) SendMessageW(m_hWnd, BM_SETCHECK, WPARAM(check), 0);
}

int CQuorCheckButtonCtrl::GetCheck() {
  return m_hWnd ? int(SendMessageW(m_hWnd, BM_GETCHECK, 0, 0)) : 0;
}
