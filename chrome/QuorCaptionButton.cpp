#include "chrome/QuorCaptionButton.h"

#include "draw/QuorBitmap.h"
#include "resources/theme/theme_ids.h"
#include "skin/ThemeInstanceScope.h"

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

constexpr CQuorCaptionButtonSkinDef Pictures(UINT normal, UINT hot, UINT pressed) {
  return CQuorCaptionButtonSkinDef{{{normal}, {hot}, {pressed}}};
}

}  // namespace

CQuorCaptionButtonCtrl::~CQuorCaptionButtonCtrl() {
  // The base destructor may still destroy the window; it must not find a freed skin.
  CQuorCaptionButtonSkin* skin = m_pSkin;
  m_pSkin = nullptr;
  delete skin;
}

UINT CQuorCaptionButtonCtrl::ControlIdOf(UINT kind) {
  switch (kind) {
    case CAPTION_BUTTON_CLOSE_ONLY:
    case CAPTION_BUTTON_CLOSE: return IDC_CAPTION_CLOSE;
    case CAPTION_BUTTON_MAXIMIZE: return IDC_CAPTION_MAXIMIZE;
    case CAPTION_BUTTON_MINIMIZE: return IDC_CAPTION_MINIMIZE;
    case CAPTION_BUTTON_APPICON: return IDC_CAPTION_APPICON;
    default: return 0;
  }
}

bool CQuorCaptionButtonCtrl::DefaultPictures(UINT kind, CQuorCaptionButtonSkinDef* def) {
  switch (kind) {
    case CAPTION_BUTTON_CLOSE_ONLY:
      *def = Pictures(IDB_CAPTION_CLOSE_ONLY_NORMAL, IDB_CAPTION_CLOSE_ONLY_HOT,
                      IDB_CAPTION_CLOSE_ONLY_PRESSED);
      return true;
    case CAPTION_BUTTON_CLOSE:
      *def = Pictures(IDB_CAPTION_CLOSE_NORMAL, IDB_CAPTION_CLOSE_HOT, IDB_CAPTION_CLOSE_PRESSED);
      return true;
    case CAPTION_BUTTON_MAXIMIZE:
      *def = Pictures(IDB_CAPTION_MAXIMIZE_NORMAL, IDB_CAPTION_MAXIMIZE_HOT,
                      IDB_CAPTION_MAXIMIZE_PRESSED);
      return true;
    case CAPTION_BUTTON_MINIMIZE:
      *def = Pictures(IDB_CAPTION_MINIMIZE_NORMAL, IDB_CAPTION_MINIMIZE_HOT,
                      IDB_CAPTION_MINIMIZE_PRESSED);
      return true;
    default: return false;
  }
}

CQuorCaptionButtonSkinDef CQuorCaptionButtonCtrl::RestorePictures() {
  return Pictures(IDB_CAPTION_RESTORE_NORMAL, IDB_CAPTION_RESTORE_HOT,
                  IDB_CAPTION_RESTORE_PRESSED);
}

HWND CQuorCaptionButtonCtrl::Create(HWND parent, UINT kind, RECT& position) {
  if (m_hWnd && IsWindow(m_hWnd)) return m_hWnd;
  const UINT id = ControlIdOf(kind);
  if (!id) return nullptr;
  ThemeInstanceScope theme;
  RECT rect{position.left, position.top, 50, 20};
  HWND hwnd = CQuorWindowImpl::Create(u"Button", parent, rect, nullptr, id, kStyle,
                                      WS_EX_NOPARENTNOTIFY, nullptr);
  if (!hwnd) return nullptr;
  delete m_pSkin;
  auto* skin = new CQuorCaptionButtonSkin;
  CQuorCaptionButtonSkinDef pictures{};
  const bool hasDefaults = DefaultPictures(kind, &pictures);
  if (hasDefaults) {
    skin->SetSkinDef(pictures);
    skin->Load();
  }
  SetSkin(skin);
  if (hasDefaults) SizeToContent();
  m_nCtrlID = UINT(GetDlgCtrlID(hwnd));
  return hwnd;
}

void CQuorCaptionButtonCtrl::SizeToContent() {
  if (!m_hWnd || !IsWindow(m_hWnd)) return;
  CQuorBitmap* normal = m_pSkin ? m_pSkin->State(CAPTION_BUTTON_NORMAL).GetBitmap() : nullptr;
  const int cx = normal ? normal->GetWidth() : 0;
  const int cy = normal ? normal->GetHeight() : 0;
  SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy,
               SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER | SWP_NOMOVE);
}

int CQuorCaptionButtonCtrl::ComputeGraphicalState() const {
  const bool pushed = (m_lStateFlags & BST_PUSHED) != 0;
  if (pushed) return m_bHot ? CAPTION_BUTTON_PRESSED : CAPTION_BUTTON_NORMAL;
  return m_bHot ? CAPTION_BUTTON_HOT : CAPTION_BUTTON_NORMAL;
}

LRESULT CQuorCaptionButtonCtrl::OnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  m_nGraphicalState = ComputeGraphicalState();
  return PaintBackBuffer(hwnd);
}
