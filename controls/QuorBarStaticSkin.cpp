#include "controls/QuorBarStaticSkin.h"

#include "draw/QuorBitmap.h"
#include "draw/QuorGraphics.h"
#include "frame/QuorLib.h"
#include "frame/QuorResourceManager.h"

#include <algorithm>

CQuorBarStaticSkinDef CQuorBarStaticSkin::m_DefaultSkinDef = {1, 0, 0, 0};

namespace {

int WidthOf(CQuorBitmap* piece) { return piece ? piece->GetWidth() : 0; }
int HeightOf(CQuorBitmap* piece) { return piece ? piece->GetHeight() : 0; }

void LoadPiece(CQuorBitmap** piece, UINT id) {
  if (id) CQuorResourceManager::LoadBitmapW(piece, CQuorLib::GetResourceInstance(), id, u"PNG");
}

void UnloadPiece(CQuorBitmap** piece) {
  if (*piece) CQuorResourceManager::UnloadBitmap(piece);
  *piece = nullptr;
}

}  // namespace

CQuorBarStaticSkin::CQuorBarStaticSkin() : m_pStart(nullptr), m_pMiddle(nullptr), m_pEnd(nullptr) {
  m_SkinDef = m_DefaultSkinDef;
}

// A copy takes the definition only: sharing the pieces would let one copy's Unload free
// what the other still draws.
CQuorBarStaticSkin::CQuorBarStaticSkin(const CQuorBarStaticSkin& other)
    : CQuorBaseSkinImpl(other), m_pStart(nullptr), m_pMiddle(nullptr), m_pEnd(nullptr) {
  m_nState = QUOR_SKIN_UNVALIDATED;
}

CQuorBarStaticSkin& CQuorBarStaticSkin::operator=(const CQuorBarStaticSkin& other) {
  if (this == &other) return *this;
  Unload();
  m_SkinDef = other.m_SkinDef;
  m_nState = QUOR_SKIN_UNVALIDATED;
  return *this;
}

CQuorBarStaticSkin::~CQuorBarStaticSkin() { Unload(); }

void CQuorBarStaticSkin::SetDefaultSkinDef(CQuorBarStaticSkinDef def) { m_DefaultSkinDef = def; }

void CQuorBarStaticSkin::Load() {
  Unload();
  LoadPiece(&m_pStart, m_SkinDef.nStartID);
  LoadPiece(&m_pMiddle, m_SkinDef.nMiddleID);
  LoadPiece(&m_pEnd, m_SkinDef.nEndID);
  Validate();
}

void CQuorBarStaticSkin::Unload() {
  UnloadPiece(&m_pStart);
  UnloadPiece(&m_pMiddle);
  UnloadPiece(&m_pEnd);
}

void CQuorBarStaticSkin::Validate() {
  bool missing = (m_SkinDef.nStartID && !m_pStart) || (m_SkinDef.nMiddleID && !m_pMiddle) ||
                 (m_SkinDef.nEndID && !m_pEnd);
  m_nState = missing ? QUOR_SKIN_INVALID : QUOR_SKIN_VALID;
}

SIZE CQuorBarStaticSkin::GetLargestPieceSize() const {
  return SIZE{std::max({WidthOf(m_pStart), WidthOf(m_pMiddle), WidthOf(m_pEnd)}),
              std::max({HeightOf(m_pStart), HeightOf(m_pMiddle), HeightOf(m_pEnd)})};
}

void CQuorBarStaticSkin::Draw(CQuorWindow*, CQuorGraphics* graphics, int cx, int cy) {
  if (!graphics) return;
  if (m_SkinDef.bHorizontal)
    DrawHorizontal(graphics, cx);
  else
    DrawVertical(graphics, cy);
}

void CQuorBarStaticSkin::DrawHorizontal(CQuorGraphics* graphics, int cx) {
  int x = WidthOf(m_pStart);
  int right = cx - WidthOf(m_pEnd);
  if (m_pStart) graphics->DrawImage(m_pStart, 0, 0);
  if (m_pEnd) graphics->DrawImage(m_pEnd, right, 0);
  const int tile = WidthOf(m_pMiddle), height = HeightOf(m_pMiddle);
  if (tile <= 0) return;  // nothing to tile with
  for (; x < right; x += tile) {
    const int piece = std::min(right - x, tile);
    graphics->DrawImage(m_pMiddle, RECT{x, 0, x + piece, height}, 0, 0, piece, height);
  }
}

void CQuorBarStaticSkin::DrawVertical(CQuorGraphics* graphics, int cy) {
  const int top = HeightOf(m_pStart);
  const int bottom = cy - HeightOf(m_pEnd);
  if (m_pStart) graphics->DrawImage(m_pStart, 0, 0);
  if (m_pEnd) graphics->DrawImage(m_pEnd, 0, bottom);
  if (m_pMiddle && bottom > top) graphics->DrawImage(m_pMiddle, 0, top, WidthOf(m_pMiddle), bottom - top);
}
