#include "chrome/QuorMenuBarButtonSkin.h"

#include "chrome/QuorMenuBarButton.h"
#include "chrome/QuorMenuBarFont.h"
#include "chrome/QuorMenuBarPaint.h"
#include "draw/QuorGraphics.h"

#include <cstring>

namespace {

// The hot look's top colour: the one state whose gradient also loses its bottom corners.
constexpr DWORD kHotTop = 0xFF413E3D;

}  // namespace

const CQuorMenuBarButtonSkinDef CQuorMenuBarButtonSkin::m_ClassDefaultSkinDef = {{
    {0x00000000, 0x00000000, 0xFFFFFFFF},  // normal: the bar shows through
    {kHotTop, 0xFF3E3B39, 0xFFFFFFFF},     // hot
    {0xFF5F5F5F, 0xFF4E4E4E, 0xFFFFFFFF},  // open
}};

void CQuorMenuBarButtonStateSkin::Load() {
  Unload();
  Validate();
}

void CQuorMenuBarButtonStateSkin::Draw(CQuorWindow*, CQuorGraphics* graphics, int cx, int cy) {
  if (!graphics) return;
  const POINT corners[] = {{0, 0}, {cx - 1, 0}, {cx - 1, cy - 1}, {0, cy - 1}};
  const int skipped = m_SkinDef.m_clrTop == kHotTop ? 4 : 2;
  talix::chrome::GradientWithoutPixels(*graphics, cx, cy, m_SkinDef.m_clrTop,
                                       m_SkinDef.m_clrBottom, corners, skipped);
}

void CQuorMenuBarButtonStateSkin::DrawLabel(int cx, int cy, CQuorGraphics* graphics,
                                            const WCHAR* text, HFONT font) {
  if (!graphics || !text) return;
  HDC dc = *graphics;
  const COLORREF oldColour = SetTextColor(dc, talix::chrome::ArgbToColorRef(m_SkinDef.m_clrLabel));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  HGDIOBJ oldFont = SelectObject(dc, font);
  RECT area{0, 0, cx, cy};
  DrawTextW(dc, text, -1, &area, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  SelectObject(dc, oldFont);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColour);
}

CQuorMenuBarButtonSkin::CQuorMenuBarButtonSkin() {
  SetSkinDef(m_ClassDefaultSkinDef);
  m_hFont = talix::chrome::CreateMenuBarFont(12);
}

CQuorMenuBarButtonSkin::~CQuorMenuBarButtonSkin() {
  if (m_hFont) DeleteObject(m_hFont);
  delete[] m_pszLabel;
}

void CQuorMenuBarButtonSkin::Load() {
  for (auto& state : m_States) state.Load();
}

void CQuorMenuBarButtonSkin::Unload() {
  for (auto& state : m_States) state.Unload();
}

void CQuorMenuBarButtonSkin::Validate() {
  for (auto& state : m_States) state.Validate();
}

bool CQuorMenuBarButtonSkin::IsValid() {
  for (auto& state : m_States)
    if (!state.IsValid()) return false;
  return true;
}

void CQuorMenuBarButtonSkin::SetSkinDef(CQuorMenuBarButtonSkinDef def) {
  m_SkinDef = def;
  for (int i = 0; i < 3; ++i) m_States[i].SetSkinDef(def.m_States[i]);
}

void CQuorMenuBarButtonSkin::SetLabelText(const WCHAR* text) {
  delete[] m_pszLabel;
  m_pszLabel = nullptr;
  if (!text) return;
  const size_t length = wcslen(text);
  m_pszLabel = new WCHAR[length + 1];
  std::memcpy(m_pszLabel, text, (length + 1) * sizeof(WCHAR));
}

void CQuorMenuBarButtonSkin::Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) {
  auto* button = dynamic_cast<CQuorMenuBarButtonCtrl*>(window);
  int state = button ? button->GetGraphicalState() : 0;
  if (state < 0 || state > 2) state = 0;
  m_States[state].Draw(window, graphics, cx, cy);
  m_States[state].DrawLabel(cx, cy, graphics, m_pszLabel, m_hFont);
}
