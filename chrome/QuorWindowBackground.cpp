// CQuorWindowBackgroundCtrl: taking over the frame and the view, the caption buttons and
// their layout, and the view's messages. The frame's procedure, the corner masks and the
// system menu are in QuorWindowBackgroundCaption.cpp; the menu bar in
// QuorWindowBackgroundMenuBar.cpp.
#include "chrome/QuorWindowBackground.h"

#include "chrome/QuorWindowBackgroundProps.h"
#include "draw/QuorBitmap.h"
#include "frame/LibraryExports.h"
#include "resources/lang/lang_caption_ids.h"
#include "skin/ThemeInstanceScope.h"

namespace {

// Caption button texts (tooltip and window text) in the language module.
constexpr UINT kCloseText = IDS_LANG_CAPTION_CLOSE;
constexpr UINT kMinimizeText = IDS_LANG_CAPTION_MINIMIZE;
constexpr UINT kMaximizeText = IDS_LANG_CAPTION_MAXIMIZE;
constexpr UINT kRestoreText = IDS_LANG_CAPTION_RESTORE;
constexpr int kTextChars = 20;

SIZE WindowSize(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

bool HasWindow(const CQuorCaptionButtonCtrl* button) {
  return button && button->m_hWnd && IsWindow(button->m_hWnd);
}

// The button's rectangle in the view's client coordinates.
RECT RectInView(const CQuorCaptionButtonCtrl* button, HWND view) {
  RECT r{};
  GetWindowRect(button->m_hWnd, &r);
  MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Place(HWND hwnd, int x, int y) {
  SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

CQuorWindowBackgroundCtrl::CQuorWindowBackgroundCtrl() {
  m_pfnWndProc = &CQuorWindowBackgroundCtrl::WindowProc;
}

CQuorWindowBackgroundCtrl::~CQuorWindowBackgroundCtrl() { DeleteChildren(); }

int CQuorWindowBackgroundCtrl::SubclassWindow(HWND view, HWND frame,
                                              CAPTIONAPPICONDATA* appIcon, DWORD flags) {
  if (!view || !frame || !IsWindow(view) || !IsWindow(frame)) return 0;
  const bool dialog = (flags & CAPTION_ISDIALOG) != 0;
  if (!dialog && GetParent(view) != frame) return 0;
  TakeOverFrame(view, frame, flags);
  m_dwMask = flags & (CAPTION_SETMASK | CAPTION_MASKTOP);
  ApplyMask();
  if (!CQuorWindowImpl::SubclassWindow(view)) return 0;
  m_bDialog = dialog;
  // A second take-over (a dialog shown again) must not leave the first set behind.
  DeleteChildren();
  if (flags) MakeCaptionButtons(view, appIcon, flags);
  // Through WM_SIZE twice: the buttons are laid out whatever the view's size was.
  const SIZE size = WindowSize(view);
  const UINT resize = SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE;
  SetWindowPos(view, nullptr, 0, 0, size.cx - 1, size.cy, resize);
  SetWindowPos(view, nullptr, 0, 0, size.cx, size.cy, resize);
  MakeMenuBar(view);
  return 1;
}

void CQuorWindowBackgroundCtrl::TakeOverFrame(HWND view, HWND frame, DWORD flags) {
  // Taken over already (by this object or another): the stored procedure stays the
  // first one, or the frame's procedure would call itself.
  if (!GetPropW(frame, kOrgWinprocProp)) {
    const LONG_PTR previous = SetWindowLongPtrW(
        frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CQuorWindowBackgroundCtrl::CustomCaptionProc));
    SetPropW(frame, kOrgWinprocProp, reinterpret_cast<HANDLE>(previous));
  }
  SetPropW(frame, kIsDialogProp,
           reinterpret_cast<HANDLE>(static_cast<UINT_PTR>((flags & CAPTION_ISDIALOG) ? 1 : 0)));
  SetPropW(frame, kViewProp, view);
  m_hFrame = frame;
  const DWORD style = DWORD(GetWindowLongW(frame, GWL_STYLE));
  SetWindowLongW(frame, GWL_STYLE, LONG(style & ~DWORD(WS_CAPTION)));
  // The style change takes effect now, not at the frame's next size change: the frame
  // loses its non-client area before its client rectangle is measured for the masks.
  SetWindowPos(frame, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CQuorWindowBackgroundCtrl::ApplyMask() {
  if (!m_dwMask || !m_hFrame) return;
  RECT client{};
  GetClientRect(m_hFrame, &client);
  if (m_dwMask & CAPTION_SETMASK)
    SetWindowMask(m_hFrame, client, 0, 0, 0);
  else
    SetWindowMaskTop(m_hFrame, client, 0, 0, 0);
}

void CQuorWindowBackgroundCtrl::MakeCaptionButtons(HWND view, CAPTIONAPPICONDATA* appIcon,
                                                   DWORD flags) {
  const bool closeOnly = (flags & CAPTION_CLOSE) &&
                         !(flags & (CAPTION_MINIMIZE | CAPTION_MAXIMIZE | CAPTION_HELP));
  m_pCloseButton =
      MakeButton(view, closeOnly ? CAPTION_BUTTON_CLOSE_ONLY : CAPTION_BUTTON_CLOSE, kCloseText);
  if (flags & CAPTION_MAXIMIZE)
    m_pMaximizeButton = MakeButton(view, CAPTION_BUTTON_MAXIMIZE, kMaximizeText);
  if (flags & CAPTION_MINIMIZE)
    m_pMinimizeButton = MakeButton(view, CAPTION_BUTTON_MINIMIZE, kMinimizeText);
  if (!(flags & CAPTION_APPICON) || !appIcon) return;
  m_pAppButton = MakeButton(view, CAPTION_BUTTON_APPICON, 0);
  if (!m_pAppButton) return;
  ThemeInstanceScope iconModule(appIcon->hInstance);
  CQuorCaptionButtonSkin* skin = m_pAppButton->GetSkin();
  skin->SetSkinDef(appIcon->nBitmapID, appIcon->nBitmapID, appIcon->nBitmapID);
  skin->Load();
  m_pAppButton->SizeToContent();
}

CQuorCaptionButtonCtrl* CQuorWindowBackgroundCtrl::MakeButton(HWND view, UINT kind,
                                                              UINT textId) {
  auto* button = new CQuorCaptionButtonCtrl;
  RECT at{0, 0, 0, 0};
  if (!button->Create(view, kind, at)) {
    delete button;
    return nullptr;
  }
  if (textId) {
    WCHAR text[kTextChars] = {};
    TALIX_LoadString(textId, text, kTextChars);
    button->SetTooltip(text);
    SetWindowTextW(button->m_hWnd, text);
  }
  return button;
}

void CQuorWindowBackgroundCtrl::DeleteChildren() {
  DeleteMenuBar();
  for (CQuorCaptionButtonCtrl** button :
       {&m_pCloseButton, &m_pMaximizeButton, &m_pMinimizeButton, &m_pAppButton}) {
    delete *button;
    *button = nullptr;
  }
}

void CQuorWindowBackgroundCtrl::LayoutButtons(int width) {
  using Skin = CQuorWindowBackgroundSkin;
  int right = width - Skin::ScaledX(kButtonEdgeGap);
  for (CQuorCaptionButtonCtrl* button : {m_pCloseButton, m_pMaximizeButton, m_pMinimizeButton}) {
    if (!HasWindow(button)) continue;
    right -= WindowSize(button->m_hWnd).cx;
    Place(button->m_hWnd, right, Skin::ScaledY(kButtonTop));
  }
  if (HasWindow(m_pAppButton)) {
    const int height = WindowSize(m_pAppButton->m_hWnd).cy;
    Place(m_pAppButton->m_hWnd, Skin::ScaledX(kIconLeft), Skin::CaptionHeight() / 2 - height / 2);
  }
  LayoutMenuBar(width);
}

RECT CQuorWindowBackgroundCtrl::GetCaptionTextRect(int cx) const {
  using Skin = CQuorWindowBackgroundSkin;
  const int gap = Skin::ScaledX(kTextGap);
  RECT text{gap, 0, cx - gap, Skin::CaptionHeight()};
  if (HasWindow(m_pAppButton))
    text.left = WindowSize(m_pAppButton->m_hWnd).cx + Skin::ScaledX(3 * kTextGap);
  for (CQuorCaptionButtonCtrl* button : {m_pMinimizeButton, m_pMaximizeButton, m_pCloseButton}) {
    if (!HasWindow(button)) continue;
    text.right = RectInView(button, m_hWnd).left - gap;
    break;
  }
  return text;
}

bool CQuorWindowBackgroundCtrl::IsDialog() const { return m_bDialog; }

// ---- the view's messages ----

LRESULT CALLBACK CQuorWindowBackgroundCtrl::WindowProc(HWND hwnd, UINT msg, WPARAM wParam,
                                                      LPARAM lParam) {
  auto* self = static_cast<CQuorWindowBackgroundCtrl*>(FromHandle(hwnd));
  if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_DESTROY: return self->OnDestroy(hwnd, msg, wParam, lParam);
    case WM_SIZE: return self->OnSize(hwnd, msg, wParam, lParam);
    case WM_SETTEXT: return self->OnSetText(hwnd, msg, wParam, lParam);
    case WM_PAINT: return self->OnPaint(hwnd, msg, wParam, lParam);
    case WM_ERASEBKGND: return self->OnEraseBkgnd(hwnd, msg, wParam, lParam);
    case WM_NCHITTEST: {
      const LRESULT hit = self->CallPrevious(hwnd, msg, wParam, lParam);
      return hit == HTCLIENT && !self->IsDialog() ? HTTRANSPARENT : hit;
    }
    case WM_COMMAND: return self->OnCommand(hwnd, msg, wParam, lParam);
    case UWM_INVALIDATEBACKBUFFER: return self->OnInvalidateBackbuffer(hwnd, msg, wParam, lParam);
    case UWM_REPAINT: return self->OnRepaint(hwnd, msg, wParam, lParam);
    default: return CQuorWindowImpl::WindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT CQuorWindowBackgroundCtrl::OnDestroy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  DeleteBackBuffer();
  return CallPrevious(hwnd, msg, wParam, lParam);
}

LRESULT CQuorWindowBackgroundCtrl::OnSize(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  DeleteBackBuffer();
  ApplyMask();
  LayoutButtons(LOWORD(lParam));
  // Every band depends on the size: the whole view is drawn again, not only what grew.
  InvalidateRect(hwnd, nullptr, FALSE);
  return CallPrevious(hwnd, msg, wParam, lParam);
}

// The frame's text changed (the view is told by the frame's procedure, or is the dialog
// itself): a dialog stores it through its own procedure, and the caption is drawn again.
LRESULT CQuorWindowBackgroundCtrl::OnSetText(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (IsDialog() && m_hFrame) {
    auto original = reinterpret_cast<WNDPROC>(GetPropW(m_hFrame, kOrgWinprocProp));
    if (original) result = CallWindowProcW(original, hwnd, msg, wParam, lParam);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  DeleteBackBuffer();
  return result;
}

LRESULT CQuorWindowBackgroundCtrl::OnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps{};
  if (BeginPaint(hwnd, &ps)) {
    RECT client{};
    GetClientRect(hwnd, &client);
    if (SkinIsValid())
      DrawBackBuffer(ps.hdc, client, ps.rcPaint);
    else
      DrawPlaceHolder(ps.hdc);
    SendMessageW(hwnd, UWM_CUSTOMPAINT, reinterpret_cast<WPARAM>(ps.hdc), 0);
  }
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT CQuorWindowBackgroundCtrl::OnEraseBkgnd(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
  HWND parent = GetParent(hwnd);
  if (!parent || !IsWindow(parent)) return 1;
  PAINTSTRUCT ps{};
  ps.hdc = reinterpret_cast<HDC>(wParam);
  GetClientRect(hwnd, &ps.rcPaint);
  SendMessageW(parent, UWM_REPAINT, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&ps));
  return 1;
}

LRESULT CQuorWindowBackgroundCtrl::OnRepaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!m_pSkin) return 0;
  return CQuorWindowImpl::OnRepaint(hwnd, msg, wParam, lParam);
}

LRESULT CQuorWindowBackgroundCtrl::OnInvalidateBackbuffer(HWND hwnd, UINT, WPARAM, LPARAM) {
  InvalidateRect(hwnd, nullptr, TRUE);
  DeleteBackBuffer();
  // The buttons' pictures hold the caption behind them.
  for (CQuorCaptionButtonCtrl* button :
       {m_pCloseButton, m_pMaximizeButton, m_pMinimizeButton, m_pAppButton}) {
    if (!HasWindow(button)) continue;
    button->DeleteBackBuffer();
    InvalidateRect(button->m_hWnd, nullptr, TRUE);
  }
  InvalidateMenuBar();
  return 0;
}

LRESULT CQuorWindowBackgroundCtrl::OnCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_CAPTION_CLOSE:
      if (IsDialog())
        PostMessageW(m_hFrame, WM_COMMAND, IDCANCEL,
                     reinterpret_cast<LPARAM>(GetDlgItem(m_hFrame, IDCANCEL)));
      else
        PostMessageW(m_hFrame, WM_CLOSE, 0, 0);
      return 0;
    case IDC_CAPTION_MAXIMIZE: {
      const bool zoomed = IsZoomed(m_hFrame) != FALSE;
      SetMaximizeLook(!zoomed);
      ShowWindow(m_hFrame, zoomed ? SW_RESTORE : SW_MAXIMIZE);
      return 0;
    }
    case IDC_CAPTION_MINIMIZE:
      ShowWindow(m_hFrame, SW_MINIMIZE);
      return 0;
    case IDC_CAPTION_APPICON:
      TrackSystemMenu(m_hFrame);
      return 0;
    default: return CallPrevious(hwnd, msg, wParam, lParam);
  }
}

void CQuorWindowBackgroundCtrl::SetMaximizeLook(bool restore) {
  if (!HasWindow(m_pMaximizeButton)) return;
  ThemeInstanceScope theme;
  m_pMaximizeButton->DeleteBackBuffer();
  CQuorCaptionButtonSkinDef pictures = CQuorCaptionButtonCtrl::RestorePictures();
  if (!restore) CQuorCaptionButtonCtrl::DefaultPictures(CAPTION_BUTTON_MAXIMIZE, &pictures);
  WCHAR text[kTextChars] = {};
  TALIX_LoadString(restore ? kRestoreText : kMaximizeText, text, kTextChars);
  m_pMaximizeButton->SetTooltip(text);
  SetWindowTextW(m_pMaximizeButton->m_hWnd, text);
  CQuorCaptionButtonSkin* skin = m_pMaximizeButton->GetSkin();
  skin->SetSkinDef(pictures);
  skin->Load();
  InvalidateRect(m_pMaximizeButton->m_hWnd, nullptr, TRUE);
}
