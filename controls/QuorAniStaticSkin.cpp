#include "controls/QuorAniStaticSkin.h"

#include "controls/QuorAniStaticCtrl.h"
#include "draw/QuorBitmap.h"
#include "draw/QuorGraphics.h"
#include "frame/QuorLib.h"
#include "frame/QuorResourceManager.h"
#include "skin/messages.h"

#include <algorithm>
#include <cstdint>

namespace {
const WCHAR kPngType[] = u"PNG";
constexpr uint64_t kLastResourceId = 0xFFFF;
constexpr uint64_t kMostIds = 512;
}  // namespace

CQuorAniStaticSkinDef CQuorAniStaticSkin::m_DefaultSkinDef{};

CQuorAniStaticSkin::~CQuorAniStaticSkin() { Unload(); }

void CQuorAniStaticSkin::Load() {
  Unload();
  const CQuorAniStaticSkinDef& def = m_SkinDef;
  if (def.m_nFirstID && def.m_nLastID && def.m_nLastID >= def.m_nFirstID) {
    const uint64_t last = std::min<uint64_t>(
        {def.m_nLastID, kLastResourceId, uint64_t(def.m_nFirstID) + kMostIds - 1});
    HINSTANCE module = CQuorLib::GetResourceInstance();
    for (uint64_t id = def.m_nFirstID; id <= last; ++id) {
      CQuorBitmap* frame = nullptr;
      if (CQuorResourceManager::LoadBitmapW(&frame, module, UINT(id), kPngType))
        m_Frames.push_back(frame);
    }
  }
  Validate();
}

void CQuorAniStaticSkin::Unload() {
  for (CQuorBitmap*& frame : m_Frames) CQuorResourceManager::UnloadBitmap(&frame);
  m_Frames.clear();
}

void CQuorAniStaticSkin::Validate() {
  const bool named = m_SkinDef.m_nFirstID || m_SkinDef.m_nLastID;
  const bool valid = named && m_SkinDef.m_nInterval > 0 && !m_Frames.empty();
  m_nState = valid ? QUOR_SKIN_VALID : QUOR_SKIN_INVALID;
}

void CQuorAniStaticSkin::Draw(CQuorWindow* window, CQuorGraphics* graphics, int, int) {
  if (!window || !graphics) return;
  HWND hwnd = window->m_hWnd;
  RECT client{};
  GetClientRect(hwnd, &client);
  PAINTSTRUCT ps{};
  ps.hdc = *graphics;
  ps.rcPaint = client;
  if (CQuorLib::m_dwLayout == 1) ps.rcPaint.left -= 1;
  SendMessageW(GetParent(hwnd), UWM_REPAINT, reinterpret_cast<WPARAM>(hwnd),
               reinterpret_cast<LPARAM>(&ps));
  auto* control = dynamic_cast<CQuorAniStaticCtrl*>(window);
  if (!control) return;
  if (CQuorBitmap* frame = GetFrame(control->GetCurrentFrame())) graphics->DrawImage(frame, client);
}
