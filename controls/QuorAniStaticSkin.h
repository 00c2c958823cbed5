// The look of the animated static: a run of frames, "PNG" resources with consecutive ids,
// the current one drawn stretched over the control on top of the parent's background.
//
// Frames that do not load are skipped, so a run 300..305 without 302 plays 300, 301,
// 303, 304, 305. The skin is valid when it names a run, the interval is positive and at
// least one frame loaded.
//
// Limits: ids above 0xFFFF are no integer resources and end the run, and a run looks at
// 512 ids at most (as the push button's frame runs), so a run up to 0xFFFFFFFF ends
// instead of wrapping round to 0 and starting again. The frames are counted pictures of
// the resource manager; skins are not copyable.
#pragma once

#include "frame/talix_export.h"
#include "skin/QuorBaseSkin.h"

#include <windows.h>

#include <vector>

class CQuorBitmap;

struct CQuorAniStaticSkinDef {
  UINT m_nFirstID = 0;     // first frame
  UINT m_nLastID = 0;      // last frame, included
  UINT m_nInterval = 500;  // milliseconds between frames
};

class TALIX_LIB_API CQuorAniStaticSkin
    : public CQuorBaseSkinImpl<CQuorAniStaticSkin, CQuorAniStaticSkinDef> {
 public:
  CQuorAniStaticSkin() { m_SkinDef = m_DefaultSkinDef; }
  ~CQuorAniStaticSkin() override;
  CQuorAniStaticSkin(const CQuorAniStaticSkin&) = delete;
  CQuorAniStaticSkin& operator=(const CQuorAniStaticSkin&) = delete;

  // Unload, then every frame of the run from the current resource instance, then Validate.
  void Load() override;
  void Unload() override;
  void Validate() override;
  // The parent's background, then the window's current frame stretched over the client
  // area (nothing more for a window that is no animated static).
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;

  DWORD GetFrameCount() const { return static_cast<DWORD>(m_Frames.size()); }
  CQuorBitmap* GetFrame(DWORD index) const {
    return index < m_Frames.size() ? m_Frames[index] : nullptr;
  }
  UINT GetInterval() const { return m_SkinDef.m_nInterval; }

  static CQuorAniStaticSkinDef m_DefaultSkinDef;

 private:
  std::vector<CQuorBitmap*> m_Frames;  // in id order
};
