// CQuorMenuBarSkin: the look of the menu bar's strip and of the owner-drawn items of the
// popups it opens (CQuorMenuBarCtrl draws them with this skin's colours and font).
//
// Colours marked ARGB are GDI+ colours 0xAARRGGBB; COLORREF ones are GDI colours. The
// strip itself is filled with m_clrBar, fully transparent by default, so the band that
// the window behind draws shows through. The skin has no pictures: it is valid once
// loaded. It owns its popup font (13 pixels, bold; see QuorMenuBarFont.h).
#pragma once

#include "frame/talix_export.h"
#include "skin/QuorBaseSkin.h"

#include <windows.h>

struct CQuorMenuBarSkinDef {
  DWORD m_clrBar;              // ARGB: fill of the whole bar
  COLORREF m_crText;           // popup item text
  COLORREF m_crDisabledText;   // text of a grayed popup item
  DWORD m_clrSeparator;        // ARGB: separator line
  DWORD m_clrItem;             // ARGB: popup item background
  DWORD m_clrItemSelected;     // ARGB: highlighted item of a popup hanging from the bar
  DWORD m_clrSubItemSelected;  // ARGB: highlighted item of a nested popup
  DWORD m_clrArrow;            // ARGB: submenu arrow
  DWORD m_clrDisabledArrow;    // ARGB: submenu arrow of a grayed item
};

class TALIX_LIB_API CQuorMenuBarSkin
    : public CQuorBaseSkinImpl<CQuorMenuBarSkin, CQuorMenuBarSkinDef> {
 public:
  // Copies the class default and creates the popup font.
  CQuorMenuBarSkin();
  ~CQuorMenuBarSkin() override;
  CQuorMenuBarSkin(const CQuorMenuBarSkin&) = delete;
  CQuorMenuBarSkin& operator=(const CQuorMenuBarSkin&) = delete;

  void Load() override;
  void Unload() override {}
  // Fills (0, 0, cx, cy) with m_clrBar.
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;
  void Validate() override { m_nState = QUOR_SKIN_VALID; }

  HFONT GetFont() const { return m_hFont; }
  const CQuorMenuBarSkinDef& GetSkinDef() const { return m_SkinDef; }

  // The definition new skins start from.
  static void SetDefaultSkinDef(CQuorMenuBarSkinDef def);
  static CQuorMenuBarSkinDef m_DefaultSkinDef;

 private:
  HFONT m_hFont;
};
