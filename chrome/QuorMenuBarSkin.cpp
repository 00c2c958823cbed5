#include "chrome/QuorMenuBarSkin.h"

#include "chrome/QuorMenuBarFont.h"
#include "chrome/QuorMenuBarPaint.h"
#include "draw/QuorGraphics.h"

CQuorMenuBarSkinDef CQuorMenuBarSkin::m_DefaultSkinDef = {
    0x00000000,  // transparent bar
    0x00CDCDCD, 0x00808080,
    0xFF505050,
    0xFF000000, 0xFF646464, 0xFFCDCDCD,
    0xFFCDCDCD, 0xFF808080,
};

CQuorMenuBarSkin::CQuorMenuBarSkin() : m_hFont(talix::chrome::CreateMenuBarFont(13)) {
  m_SkinDef = m_DefaultSkinDef;
}

CQuorMenuBarSkin::~CQuorMenuBarSkin() {
  if (m_hFont) DeleteObject(m_hFont);
}

void CQuorMenuBarSkin::SetDefaultSkinDef(CQuorMenuBarSkinDef def) { m_DefaultSkinDef = def; }

void CQuorMenuBarSkin::Load() {
  Unload();
  Validate();
}

void CQuorMenuBarSkin::Draw(CQuorWindow*, CQuorGraphics* graphics, int cx, int cy) {
  if (graphics) talix::chrome::FillArgb(*graphics, RECT{0, 0, cx, cy}, m_SkinDef.m_clrBar);
}
