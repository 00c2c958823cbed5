#include "chrome/QuorCaptionButtonSkin.h"

#include "chrome/QuorCaptionButton.h"
#include "draw/QuorBitmap.h"
#include "draw/QuorGraphics.h"
#include "frame/QuorLib.h"
#include "frame/QuorResourceManager.h"

namespace {
const WCHAR kPngType[] = u"PNG";
}  // namespace

// ---- one state ----

// Pictures are counted per holder: a copy takes the definition only and loads its own.
CQuorCaptionButtonStateSkin::CQuorCaptionButtonStateSkin(const CQuorCaptionButtonStateSkin& other)
    : CQuorBaseSkinImpl(other) {
  m_nState = QUOR_SKIN_UNVALIDATED;
}

CQuorCaptionButtonStateSkin& CQuorCaptionButtonStateSkin::operator=(
    const CQuorCaptionButtonStateSkin& other) {
  if (this == &other) return *this;
  Unload();
  CQuorBaseSkinImpl::operator=(other);
  m_nState = QUOR_SKIN_UNVALIDATED;
  return *this;
}

CQuorCaptionButtonStateSkin::~CQuorCaptionButtonStateSkin() { Unload(); }

void CQuorCaptionButtonStateSkin::Load() {
  Unload();
  if (m_SkinDef.nBitmapID)
    CQuorResourceManager::LoadBitmapW(&m_pBitmap, CQuorLib::m_hInstRes, m_SkinDef.nBitmapID,
                                      kPngType);
  Validate();
}

void CQuorCaptionButtonStateSkin::Unload() {
  if (m_pBitmap) CQuorResourceManager::UnloadBitmap(&m_pBitmap);
}

void CQuorCaptionButtonStateSkin::Validate() {
  m_nState = m_SkinDef.nBitmapID && m_pBitmap ? QUOR_SKIN_VALID : QUOR_SKIN_INVALID;
}

void CQuorCaptionButtonStateSkin::Draw(CQuorWindow*, CQuorGraphics* graphics, int, int) {
  if (m_pBitmap) graphics->DrawImage(m_pBitmap, 0, 0);
}

// ---- the three states ----

CQuorCaptionButtonSkin::CQuorCaptionButtonSkin() { SetSkinDef(0, 0, 0); }

void CQuorCaptionButtonSkin::SetSkinDef(CQuorCaptionButtonSkinDef def) {
  m_SkinDef = def;
  for (int i = 0; i < kCaptionButtonStateCount; ++i) m_States[i].SetSkinDef(def.States[i]);
  m_nState = QUOR_SKIN_UNVALIDATED;
}

void CQuorCaptionButtonSkin::SetSkinDef(UINT normal, UINT hot, UINT pressed) {
  SetSkinDef(CQuorCaptionButtonSkinDef{{{normal}, {hot}, {pressed}}});
}

void CQuorCaptionButtonSkin::Load() {
  for (auto& state : m_States) state.Load();
  m_nState = QUOR_SKIN_UNVALIDATED;
}

void CQuorCaptionButtonSkin::Unload() {
  for (auto& state : m_States) state.Unload();
  m_nState = QUOR_SKIN_UNVALIDATED;
}

void CQuorCaptionButtonSkin::Validate() {
  for (auto& state : m_States) state.Validate();
  m_nState = QUOR_SKIN_UNVALIDATED;
}

bool CQuorCaptionButtonSkin::IsValid() {
  for (auto& state : m_States)
    if (!state.IsValid()) return false;
  return true;
}

void CQuorCaptionButtonSkin::Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) {
  if (!window) return;
  const int index = static_cast<CQuorCaptionButtonCtrl*>(window)->GetGraphicalState();
  if (index < 0 || index >= kCaptionButtonStateCount) return;
  m_States[index].Draw(window, graphics, cx, cy);
}
