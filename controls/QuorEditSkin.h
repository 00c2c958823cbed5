// The look of a skinned edit's frame: a thin outline, drawn with GDI+ as four elliptic
// arcs (one per corner, each as large as the border is thick) joined by straight lines,
// stroked with a vertical gradient from the top colour to the bottom colour, over the
// parent's background. The edit draws its own text, caret and selection.
//
// Only CQuorEditCtrl makes the skin (its constructor is protected). The skin holds no
// resources: it is always valid.
#pragma once

#include "frame/talix_export.h"
#include "skin/QuorBaseSkin.h"

#include <windows.h>

class CQuorEditCtrl;

// Colours are GDI+ ARGB (0xAARRGGBB).
struct CQuorEditSkinDef {
  DWORD m_clrExtra;          // kept for callers, not drawn
  DWORD m_clrOutlineTop;     // the outline's colour at the top of the window
  DWORD m_clrOutlineBottom;  // ... and at the bottom
  int m_nExtra;              // kept for callers, not drawn
};

class TALIX_LIB_API CQuorEditSkin : public CQuorBaseSkinImpl<CQuorEditSkin, CQuorEditSkinDef> {
  friend class CQuorEditCtrl;

 public:
  ~CQuorEditSkin() override = default;

  void Load() override {}
  void Unload() override {}
  void Validate() override { m_nState = QUOR_SKIN_VALID; }
  // The outline for the window's border (cx x cy: the whole window).
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;

  static CQuorEditSkinDef m_DefaultSkinDef;

 protected:
  CQuorEditSkin() { m_SkinDef = m_DefaultSkinDef; }
};
