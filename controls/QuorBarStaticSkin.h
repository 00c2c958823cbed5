// CQuorBarStaticSkin: a bar of three theme pictures, a start piece, a middle piece and an
// end piece, laid out horizontally (left, middle tiled at its natural size, right) or
// vertically (top, middle stretched to fill, bottom). Used by CQuorBarStaticCtrl as a
// separator or framing band.
//
// Pictures are "PNG" resources of CQuorLib::GetResourceInstance(), held through the
// counted cache (CQuorResourceManager). A piece whose id is 0 is not drawn; a piece whose
// id is not 0 but did not load makes the skin invalid. A middle piece of width 0 is never
// tiled (it would never fill the bar).
//
// Limits: copies of a skin start without pictures and must Load before they draw.
#pragma once

#include "frame/talix_export.h"
#include "skin/QuorBaseSkin.h"

#include <windows.h>

class CQuorBitmap;

struct CQuorBarStaticSkinDef {
  int bHorizontal;  // non-zero: horizontal bar; 0: vertical bar
  UINT nStartID;    // "PNG" id of the left (or top) piece; 0 = none
  UINT nMiddleID;   // the middle piece
  UINT nEndID;      // the right (or bottom) piece
};

class TALIX_LIB_API CQuorBarStaticSkin
    : public CQuorBaseSkinImpl<CQuorBarStaticSkin, CQuorBarStaticSkinDef> {
 public:
  CQuorBarStaticSkin();
  CQuorBarStaticSkin(const CQuorBarStaticSkin& other);
  CQuorBarStaticSkin& operator=(const CQuorBarStaticSkin& other);
  ~CQuorBarStaticSkin() override;

  void Load() override;
  void Unload() override;
  void Validate() override;
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;

  bool IsHorizontal() const { return m_SkinDef.bHorizontal != 0; }
  // The largest width and height of the loaded pieces (0 without any).
  SIZE GetLargestPieceSize() const;

  static void SetDefaultSkinDef(CQuorBarStaticSkinDef def);
  static CQuorBarStaticSkinDef m_DefaultSkinDef;  // {1, 0, 0, 0}

 private:
  void DrawHorizontal(CQuorGraphics* graphics, int cx);
  void DrawVertical(CQuorGraphics* graphics, int cy);

  CQuorBitmap* m_pStart;
  CQuorBitmap* m_pMiddle;
  CQuorBitmap* m_pEnd;
};
