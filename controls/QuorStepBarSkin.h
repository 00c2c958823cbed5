// The look of the step bar: a background picture, a fill that grows by one equal part of
// the background's width per completed step (left cap, tiled fill, right cap once every
// step is done) and separators between the steps.
//
// CQuorStepBarStateSkin draws the bar for the control it is given (its current step and
// step count); CQuorStepBarSkin holds the one state the bar has and forwards to it.
//
// Limits: the fill is measured against the background's width, so the bar is meant to be
// sized to its background (CQuorStepBarCtrl::SizeToContent). The fill stops at the right
// cap's left edge, and a fill picture of width 0 draws nothing; separators beyond the
// right edge are not drawn. The text colour and font of the definition are kept for
// callers, never drawn.
#pragma once

#include "frame/talix_export.h"
#include "skin/QuorBaseSkin.h"

#include <windows.h>

class CQuorBitmap;

enum EStepBarState {
  eStepBarNormal = 0,  // the only state
};

struct CQuorStepBarStateSkinDef {
  int m_nFlag;          // 1; not read by the step bar
  UINT m_nBackgroundID; // "PNG" resource ids; 0 = none
  UINT m_nLeftID;
  UINT m_nFillID;
  UINT m_nRightID;
  UINT m_nSeparatorID;
  COLORREF m_crText;    // kept, not drawn
  HFONT m_hFont;        // kept, not drawn
};

struct CQuorStepBarSkinDef {
  int m_nFlag;
  UINT m_nBackgroundID;
  UINT m_nLeftID;
  UINT m_nFillID;
  UINT m_nRightID;
  UINT m_nSeparatorID;
  COLORREF m_crText;
  HFONT m_hFont;
};

class TALIX_LIB_API CQuorStepBarStateSkin
    : public CQuorBaseSkinImpl<CQuorStepBarStateSkin, CQuorStepBarStateSkinDef> {
 public:
  CQuorStepBarStateSkin() = default;
  ~CQuorStepBarStateSkin() override;
  CQuorStepBarStateSkin(const CQuorStepBarStateSkin&) = delete;
  CQuorStepBarStateSkin& operator=(const CQuorStepBarStateSkin&) = delete;

  // Load(false).
  void Load() override { Load(false); }
  // Unload, then the five pictures from the theme module (`fromTheme`) or the current
  // resource instance, then Validate.
  virtual void Load(bool fromTheme);
  void Unload() override;
  // Valid unless a piece with a non-zero id did not load.
  void Validate() override;
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;
  // Gives the definition a font (DEFAULT_GUI_FONT) when it has none; draws nothing.
  void DrawCaption();

  CQuorBitmap* GetBackground() const { return m_pBackground; }
  CQuorBitmap* GetLeft() const { return m_pLeft; }
  CQuorBitmap* GetFill() const { return m_pFill; }
  CQuorBitmap* GetRight() const { return m_pRight; }
  CQuorBitmap* GetSeparator() const { return m_pSeparator; }
  const CQuorStepBarStateSkinDef& GetDef() const { return m_SkinDef; }

 private:
  // Left cap, tiles and right cap up to the current step; returns nothing.
  void DrawFill(CQuorGraphics* graphics, int cx, long long stepWidth, int current, int steps);
  void DrawSeparators(CQuorGraphics* graphics, int cx, int stepWidth, int steps);

  CQuorBitmap* m_pLeft = nullptr;
  CQuorBitmap* m_pFill = nullptr;
  CQuorBitmap* m_pRight = nullptr;
  CQuorBitmap* m_pBackground = nullptr;
  CQuorBitmap* m_pSeparator = nullptr;
};

class TALIX_LIB_API CQuorStepBarSkin
    : public CQuorBaseSkinImpl<CQuorStepBarSkin, CQuorStepBarSkinDef> {
 public:
  CQuorStepBarSkin();
  ~CQuorStepBarSkin() override = default;
  CQuorStepBarSkin(const CQuorStepBarSkin&) = delete;
  CQuorStepBarSkin& operator=(const CQuorStepBarSkin&) = delete;

  void Load() override { Load(false); }
  virtual void Load(bool fromTheme);
  void Unload() override;
  void Validate() override;
  bool IsValid() override;
  // Draws the state the window (a CQuorStepBarCtrl) is in; state 0 for another window.
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;
  // Stores the definition and hands the same values to the state skin.
  void SetSkinDef(CQuorStepBarSkinDef def) override;

  CQuorStepBarStateSkin& GetStateSkin() { return m_States[eStepBarNormal]; }

  static CQuorStepBarSkinDef m_DefaultSkinDef;

 private:
  CQuorStepBarStateSkin m_States[1];
};
