// The look of the menu bar's buttons: CQuorMenuBarButtonStateSkin draws one graphical
// state (0 normal, 1 hot, 2 open while the button's popup shows) as a vertical gradient
// with the label centred on it; CQuorMenuBarButtonSkin holds the three states, the label
// text and the label font (12 pixels, bold) and draws the state its button is in.
//
// The gradient leaves the two top corner pixels out; the hot look (the default hot top
// colour 0xFF413E3D) also the two bottom ones, so the open look joins the popup below.
// Colours are GDI+ 0xAARRGGBB; the label is drawn in the GDI colour of the same red,
// green and blue. State skins have no pictures: they are valid once loaded.
#pragma once

#include "frame/talix_export.h"
#include "skin/QuorBaseSkin.h"

#include <windows.h>

struct CQuorMenuBarButtonStateSkinDef {
  DWORD m_clrTop;     // first row of the gradient
  DWORD m_clrBottom;  // last row of the gradient
  DWORD m_clrLabel;   // label colour
};

// The three states in graphical-state order.
struct CQuorMenuBarButtonSkinDef {
  CQuorMenuBarButtonStateSkinDef m_States[3];
};

class TALIX_LIB_API CQuorMenuBarButtonStateSkin
    : public CQuorBaseSkinImpl<CQuorMenuBarButtonStateSkin, CQuorMenuBarButtonStateSkinDef> {
 public:
  void Load() override;
  void Unload() override {}
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;
  void Validate() override { m_nState = QUOR_SKIN_VALID; }
  // `text` centred in (0, 0, cx, cy) on one line, in `font`; the DC's colour, mode and
  // font are restored. Nothing without graphics or text.
  virtual void DrawLabel(int cx, int cy, CQuorGraphics* graphics, const WCHAR* text,
                         HFONT font);

  const CQuorMenuBarButtonStateSkinDef& GetSkinDef() const { return m_SkinDef; }
};

class TALIX_LIB_API CQuorMenuBarButtonSkin
    : public CQuorBaseSkinImpl<CQuorMenuBarButtonSkin, CQuorMenuBarButtonSkinDef> {
 public:
  // The class default applied to the three states, and the label font created.
  CQuorMenuBarButtonSkin();
  ~CQuorMenuBarButtonSkin() override;
  CQuorMenuBarButtonSkin(const CQuorMenuBarButtonSkin&) = delete;
  CQuorMenuBarButtonSkin& operator=(const CQuorMenuBarButtonSkin&) = delete;

  void Load() override;
  void Unload() override;
  // True only when the three states are valid.
  bool IsValid() override;
  // The state of the window's GetGraphicalState (normal for any other window), then its
  // label.
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;
  void Validate() override;
  // Stores the definition and hands each state its part.
  void SetSkinDef(CQuorMenuBarButtonSkinDef def) override;

  // A copy of `text` becomes the label (null clears it).
  void SetLabelText(const WCHAR* text);
  const WCHAR* GetLabelText() const { return m_pszLabel; }
  HFONT GetFont() const { return m_hFont; }
  CQuorMenuBarButtonStateSkin& State(int index) { return m_States[index]; }

  static const CQuorMenuBarButtonSkinDef m_ClassDefaultSkinDef;

 private:
  HFONT m_hFont;
  WCHAR* m_pszLabel = nullptr;
  CQuorMenuBarButtonStateSkin m_States[3];
};
