// The look of the drawn window frame (CQuorWindowBackgroundCtrl's view), drawn with GDI+
// over the whole view, top to bottom:
//
//   y 0..29     caption band, m_clrCaptionActive while the frame is the foreground
//               window, else m_clrCaptionInactive; the frame's text in m_crCaptionText
//               between the icon button (or 5) and the leftmost caption button - 5,
//               vertically centred, cut with an ellipsis
//   y 30..59    menu-bar band (only while m_bMenuBarVisible): the caption colour, with
//               lines m_clrMenuLine1 at y 30 and m_clrMenuLine2 at y 31
//   ..cy-51     body, m_clrBody
//   cy-50       footer line, m_clrFooterLine
//   cy-49..     footer, a vertical gradient m_clrFooterTop to m_clrFooterBottom
//   outline     one pixel, m_clrFrame, around the whole view
//
// Colours are GDI+ ARGB (0xAARRGGBB) except the text's COLORREF. The caption font is
// the theme's face at height 17, made by Load and owned by the skin; without it the skin
// is invalid and the view paints the placeholder. Heights and the font follow the
// library's scale factors (the numbers here are those of scale 1.0).
//
// Right-to-left: the view's buffer is a mirrored DC, so the bands and the outline land
// mirrored and the text stays readable; the text rectangle follows the buttons.
#pragma once

#include "frame/talix_export.h"
#include "skin/QuorBaseSkin.h"

#include <windows.h>

struct CQuorWindowBackgroundSkinDef {
  BOOL m_bMenuBarVisible;
  DWORD m_clrBody;             // ARGB
  DWORD m_clrCaptionActive;    // ARGB
  DWORD m_clrCaptionInactive;  // ARGB
  DWORD m_clrMenuLine1;        // ARGB
  DWORD m_clrMenuLine2;        // ARGB
  DWORD m_clrFooterLine;       // ARGB
  DWORD m_clrFooterTop;        // ARGB
  DWORD m_clrFooterBottom;     // ARGB
  DWORD m_clrFrame;            // ARGB
  COLORREF m_crCaptionText;
};
static_assert(sizeof(CQuorWindowBackgroundSkinDef) == 44, "eleven 32-bit fields");

class TALIX_LIB_API CQuorWindowBackgroundSkin
    : public CQuorBaseSkinImpl<CQuorWindowBackgroundSkin, CQuorWindowBackgroundSkinDef> {
 public:
  // Heights of the bands, in pixels at scale 1.0.
  static constexpr int kCaptionHeight = 30;
  static constexpr int kMenuBarHeight = 30;
  static constexpr int kFooterHeight = 49;
  // Lengths at the library's scale (CQuorLib's factors), so that the bands fit the
  // pictures of the caption buttons, which the theme scales too. At 1.0 the values above.
  static int ScaledX(int pixels);
  static int ScaledY(int pixels);
  static int CaptionHeight() { return ScaledY(kCaptionHeight); }
  static int MenuBarHeight() { return ScaledY(kMenuBarHeight); }
  static int FooterHeight() { return ScaledY(kFooterHeight); }

  // Copies the class default and loads.
  CQuorWindowBackgroundSkin();
  CQuorWindowBackgroundSkin(const CQuorWindowBackgroundSkin&) = delete;
  CQuorWindowBackgroundSkin& operator=(const CQuorWindowBackgroundSkin&) = delete;
  ~CQuorWindowBackgroundSkin() override;

  // Makes the caption font (the previous one deleted first) and validates.
  void Load() override;
  void Unload() override;
  // Nothing without a window (a CQuorWindowBackgroundCtrl).
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;
  // Valid once the font exists; the state is left as it was without it.
  void Validate() override;
  virtual void SetMenuBarVisible(BOOL visible);

  HFONT GetCaptionFont() const { return m_hCaptionFont; }

  static void SetDefaultSkinDef(CQuorWindowBackgroundSkinDef def);
  static CQuorWindowBackgroundSkinDef m_DefaultSkinDef;

 protected:
  // The first y of the body: below the caption and, when shown, the menu-bar band.
  int BodyTop() const;
  void DrawCaptionText(HWND frame, HDC dc, const RECT& textRect);

  HFONT m_hCaptionFont = nullptr;
};
