#include "controls/QuorCheckButtonSkin.h"

#include "controls/QuorCheckButtonCtrl.h"
#include "draw/QuorBitmap.h"
#include "draw/QuorGraphics.h"
#include "frame/QuorLib.h"
#include "frame/QuorResourceManager.h"
#include "frame/ResourceLoaders.h"
#include "resources/theme/theme_ids.h"

#include <string>

namespace {

const WCHAR kPngType[] = u"PNG";
constexpr COLORREF kGrey128 = RGB(128, 128, 128);
constexpr COLORREF kGrey205 = RGB(205, 205, 205);

// Pictures first..first+5 in state order; disabled states have grey-128 text.
constexpr CQuorCheckButtonSkinDef DefaultDef(UINT first) {
  CQuorCheckButtonSkinDef def{};
  for (int i = 0; i < kCheckButtonStateCount; ++i) {
    const bool disabled = i == CHECK_STATE_UNCHECKED_DISABLED || i == CHECK_STATE_CHECKED_DISABLED;
    def.m_States[i] = {first + UINT(i), disabled ? kGrey128 : kGrey205};
  }
  return def;
}

HFONT MakeStateFont() {
  LOGFONTW lf{};
  KvnLoadFont(&lf);
  lf.lfHeight = 14;
  lf.lfWeight = FW_NORMAL;
  return CreateFontIndirectW(&lf);
}

std::u16string WindowText(HWND hwnd) {
  std::u16string text(size_t(GetWindowTextLengthW(hwnd)) + 1, u'\0');
  text.resize(size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
  return text;
}

}  // namespace

CQuorCheckButtonSkinDef CQuorCheckButtonSkin::m_DefaultCheckSkinDef =
    DefaultDef(IDB_CHECK_UNCHECKED_DISABLED);
CQuorCheckButtonSkinDef CQuorCheckButtonSkin::m_DefaultRadioSkinDef =
    DefaultDef(IDB_RADIO_UNCHECKED_DISABLED);

// ---- one state ----

CQuorCheckButtonStateSkin::CQuorCheckButtonStateSkin() : m_hFont(MakeStateFont()) {}

CQuorCheckButtonStateSkin::~CQuorCheckButtonStateSkin() {
  Unload();
  if (m_hFont) DeleteObject(m_hFont);
}

void CQuorCheckButtonStateSkin::Load() {
  Unload();
  if (m_SkinDef.m_nBitmapID)
    CQuorResourceManager::LoadBitmapW(&m_pBitmap, CQuorLib::GetResourceInstance(),
                                      m_SkinDef.m_nBitmapID, kPngType);
  Validate();
}

void CQuorCheckButtonStateSkin::Unload() {
  if (m_pBitmap) CQuorResourceManager::UnloadBitmap(&m_pBitmap);
}

void CQuorCheckButtonStateSkin::Validate() {
  m_nState = m_SkinDef.m_nBitmapID && !m_pBitmap ? QUOR_SKIN_INVALID : QUOR_SKIN_VALID;
}

void CQuorCheckButtonStateSkin::Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx,
                                     int cy) {
  if (!window || !graphics) return;
  HWND hwnd = window->m_hWnd;
  if (m_pBitmap) graphics->DrawImage(m_pBitmap, 1, 1);
  RECT client{};
  GetClientRect(hwnd, &client);
  auto* control = dynamic_cast<CQuorCheckButtonCtrl*>(window);
  const bool multiLine = control ? control->IsMultiLine()
                                 : (GetWindowLongW(hwnd, GWL_STYLE) & BS_MULTILINE) != 0;
  DrawCaption(hwnd, *graphics, client, multiLine);
  if (SendMessageW(hwnd, BM_GETSTATE, 0, 0) & BST_FOCUS) {
    RECT focus{0, 0, cx, cy};
    DrawFocusRect(*graphics, &focus);
  }
}

void CQuorCheckButtonStateSkin::DrawCaption(HWND hwnd, HDC dc, RECT client, bool multiLine) {
  RECT rect = client;
  InflateRect(&rect, -1, -1);
  rect.left += (m_pBitmap ? m_pBitmap->GetWidth() : 0) + 3;
  UINT format = DT_SINGLELINE | DT_VCENTER;
  if (multiLine) {
    OffsetRect(&rect, 0, 4);
    format = DT_WORDBREAK;
  }
  const std::u16string text = WindowText(hwnd);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, m_hFont);
  const COLORREF oldColor = SetTextColor(dc, m_SkinDef.m_crText);
  DrawTextW(dc, text.c_str(), int(text.size()), &rect, format);
  SetTextColor(dc, oldColor);
  SelectObject(dc, oldFont);
  SetBkMode(dc, oldMode);
}

// ---- the six states ----

CQuorCheckButtonSkin::CQuorCheckButtonSkin() { SetSkinDef(m_DefaultCheckSkinDef); }

void CQuorCheckButtonSkin::SetSkinDef(CQuorCheckButtonSkinDef def) {
  m_SkinDef = def;
  for (int i = 0; i < kCheckButtonStateCount; ++i) m_States[i].SetSkinDef(def.m_States[i]);
}

void CQuorCheckButtonSkin::Load() {
  for (auto& state : m_States) state.Load();
  Validate();
}

void CQuorCheckButtonSkin::Unload() {
  for (auto& state : m_States) state.Unload();
  m_nState = QUOR_SKIN_UNVALIDATED;
}

void CQuorCheckButtonSkin::Validate() {
  bool valid = true;
  for (auto& state : m_States) {
    state.Validate();
    valid = valid && state.IsValid();
  }
  m_nState = valid ? QUOR_SKIN_VALID : QUOR_SKIN_INVALID;
}

bool CQuorCheckButtonSkin::IsValid() {
  for (auto& state : m_States)
    if (!state.IsValid()) return false;
  return true;
}

void CQuorCheckButtonSkin::Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) {
  auto* control = dynamic_cast<CQuorCheckButtonCtrl*>(window);
  if (!control) return;
  const int state = control->GetGraphicalState();
  if (state >= 0 && state < kCheckButtonStateCount)
    m_States[state].Draw(window, graphics, cx, cy);
}
