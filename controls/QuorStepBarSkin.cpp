#include "controls/QuorStepBarSkin.h"

#include "controls/QuorStepBarCtrl.h"
#include "draw/QuorBitmap.h"
#include "draw/QuorGraphics.h"
#include "frame/LibraryExports.h"
#include "frame/QuorLib.h"
#include "frame/QuorResourceManager.h"
#include "skin/messages.h"

#include <algorithm>

namespace {

const WCHAR kPngType[] = u"PNG";

void LoadPiece(CQuorBitmap** piece, HINSTANCE module, UINT id) {
  if (id) CQuorResourceManager::LoadBitmapW(piece, module, id, kPngType);
}

void ReleasePiece(CQuorBitmap** piece) {
  if (*piece) CQuorResourceManager::UnloadBitmap(piece);
}

}  // namespace

CQuorStepBarSkinDef CQuorStepBarSkin::m_DefaultSkinDef = {1, 0, 0, 0, 0, 0, 0, nullptr};

// ---- the state ----

CQuorStepBarStateSkin::~CQuorStepBarStateSkin() { Unload(); }

void CQuorStepBarStateSkin::Load(bool fromTheme) {
  Unload();
  HINSTANCE module = fromTheme ? TALIX_GetCommonSKX() : CQuorLib::GetResourceInstance();
  LoadPiece(&m_pBackground, module, m_SkinDef.m_nBackgroundID);
  LoadPiece(&m_pLeft, module, m_SkinDef.m_nLeftID);
  LoadPiece(&m_pFill, module, m_SkinDef.m_nFillID);
  LoadPiece(&m_pRight, module, m_SkinDef.m_nRightID);
  LoadPiece(&m_pSeparator, module, m_SkinDef.m_nSeparatorID);
  Validate();
}

void CQuorStepBarStateSkin::Unload() {
  for (CQuorBitmap** piece : {&m_pLeft, &m_pFill, &m_pRight, &m_pBackground, &m_pSeparator})
    ReleasePiece(piece);
}

void CQuorStepBarStateSkin::Validate() {
  const struct {
    UINT id;
    const CQuorBitmap* piece;
  } pieces[] = {{m_SkinDef.m_nBackgroundID, m_pBackground}, {m_SkinDef.m_nLeftID, m_pLeft},
                {m_SkinDef.m_nFillID, m_pFill},             {m_SkinDef.m_nRightID, m_pRight},
                {m_SkinDef.m_nSeparatorID, m_pSeparator}};
  bool valid = true;
  for (const auto& p : pieces) valid = valid && !(p.id && !p.piece);
  m_nState = valid ? QUOR_SKIN_VALID : QUOR_SKIN_INVALID;
}

void CQuorStepBarStateSkin::DrawCaption() {
  if (!m_SkinDef.m_hFont) m_SkinDef.m_hFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void CQuorStepBarStateSkin::Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) {
  if (!graphics) return;
  auto* bar = dynamic_cast<CQuorStepBarCtrl*>(window);
  const int current = bar ? bar->GetCurrentStep() : 0;
  const int steps = bar ? bar->GetStepCount() : 0;
  const int background = m_pBackground ? m_pBackground->GetWidth() : 0;
  const int stepWidth = steps > 0 ? background / steps : 0;
  if (m_pBackground) graphics->DrawImage(m_pBackground, 0, 0);
  DrawFill(graphics, cx, stepWidth, current, steps);
  DrawSeparators(graphics, cx, stepWidth, steps);
  if (m_pLeft || m_pFill || m_pRight || !window) return;
  // Nothing of the fill is there: the parent shows through, over the background picture.
  HWND parent = GetParent(window->m_hWnd);
  PAINTSTRUCT ps{};
  ps.hdc = *graphics;
  ps.rcPaint = RECT{0, 0, cx, cy};
  SendMessageW(parent, UWM_REPAINT, reinterpret_cast<WPARAM>(window->m_hWnd),
               reinterpret_cast<LPARAM>(&ps));
}

// The fill ends where the current step ends, and never runs under the right cap: a step
// count far beyond the bar or a fill picture of width 0 ends the loop at once.
void CQuorStepBarStateSkin::DrawFill(CQuorGraphics* graphics, int cx, long long stepWidth,
                                     int current, int steps) {
  int x = 0;
  if (m_pLeft) {
    graphics->DrawImage(m_pLeft, 0, 0);
    x = m_pLeft->GetWidth();
  }
  const int right = m_pRight ? cx - m_pRight->GetWidth() : cx;
  if (m_pRight && current >= steps) graphics->DrawImage(m_pRight, right, 0);
  if (!m_pFill || m_pFill->GetWidth() <= 0) return;
  const long long end = std::min<long long>(stepWidth * current, right);
  const int tile = m_pFill->GetWidth(), height = m_pFill->GetHeight();
  for (; x < end; x += tile) {
    const int piece = std::min(right - x, tile);
    graphics->DrawImage(m_pFill, RECT{x, 0, x + piece, height}, 0, 0, piece, height);
  }
}

void CQuorStepBarStateSkin::DrawSeparators(CQuorGraphics* graphics, int cx, int stepWidth,
                                           int steps) {
  if (!m_pSeparator) return;
  for (int i = 1; i < steps; ++i) {
    const long long x = static_cast<long long>(i) * stepWidth;
    if (x >= cx) break;
    graphics->DrawImage(m_pSeparator, static_cast<int>(x), 0);
    if (stepWidth == 0) break;  // every further one would land on the same column
  }
}

// ---- the skin ----

CQuorStepBarSkin::CQuorStepBarSkin() { SetSkinDef(m_DefaultSkinDef); }

void CQuorStepBarSkin::SetSkinDef(CQuorStepBarSkinDef def) {
  m_SkinDef = def;
  m_States[0].SetSkinDef(CQuorStepBarStateSkinDef{def.m_nFlag, def.m_nBackgroundID,
                                                  def.m_nLeftID, def.m_nFillID, def.m_nRightID,
                                                  def.m_nSeparatorID, def.m_crText,
                                                  def.m_hFont});
}

void CQuorStepBarSkin::Load(bool fromTheme) {
  m_States[0].Load(fromTheme);
  Validate();
}

void CQuorStepBarSkin::Unload() {
  m_States[0].Unload();
  m_nState = QUOR_SKIN_UNVALIDATED;
}

void CQuorStepBarSkin::Validate() {
  m_States[0].Validate();
  m_nState = m_States[0].IsValid() ? QUOR_SKIN_VALID : QUOR_SKIN_INVALID;
}

bool CQuorStepBarSkin::IsValid() { return m_States[0].IsValid(); }

void CQuorStepBarSkin::Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) {
  auto* bar = dynamic_cast<CQuorStepBarCtrl*>(window);
  const int state = bar ? bar->GetState() : eStepBarNormal;
  m_States[state == eStepBarNormal ? state : 0].Draw(window, graphics, cx, cy);
}
