// The two looks of the skinned list view (controls/QuorListViewCtrl.h):
//
// CQuorListViewHeaderSkin: the column header's colours, sizes and fonts: a vertical
// gradient background with a bottom line, a short separator line at each column's right
// end, and the titles indented in the small font and the theme's title colour (colour
// 600 of the theme module; 0 when there is no colour loader). The large font sets the
// header's height.
//
// CQuorListViewSkin: a rounded outline drawn with a top-to-bottom gradient pen, kept by
// the control for its owner but not used by the control's own painting.
//
// Both skins are made by the control (their constructors are protected; the control is
// their friend) and deleted with it.
#pragma once

#include "frame/talix_export.h"
#include "skin/QuorBaseSkin.h"

#include <gdiplus.h>
#include <windows.h>

struct CQuorListViewHeaderSkinDef {
  Gdiplus::ARGB m_clrHeaderTop;     // gradient start (top)
  Gdiplus::ARGB m_clrHeaderBottom;  // gradient end (bottom)
  Gdiplus::ARGB m_clrHeaderLine;    // bottom line and column separators
  UINT m_nSeparatorHeight;          // length of each column separator
  int m_nTextIndent;                // left indent of each column title
};

class TALIX_LIB_API CQuorListViewHeaderSkin
    : public CQuorBaseSkinImpl<CQuorListViewHeaderSkin, CQuorListViewHeaderSkinDef> {
  friend class CQuorListViewCtrl;

 public:
  static constexpr int kLargeFontHeight = 19;
  static constexpr int kSmallFontHeight = 15;
  static constexpr UINT kTitleColorID = 600;

  ~CQuorListViewHeaderSkin() override;

  void Load() override;    // makes the two fonts
  void Unload() override;  // deletes them
  void Validate() override;  // valid when both fonts exist

  HFONT GetLargeFont() const { return m_hLargeFont; }
  HFONT GetSmallFont() const { return m_hSmallFont; }
  COLORREF GetTextColor() const { return m_clrText; }
  const CQuorListViewHeaderSkinDef& GetDef() const { return m_SkinDef; }

  static CQuorListViewHeaderSkinDef m_DefaultSkinDef;

 protected:
  CQuorListViewHeaderSkin();
  CQuorListViewHeaderSkin(const CQuorListViewHeaderSkin&) = delete;
  CQuorListViewHeaderSkin& operator=(const CQuorListViewHeaderSkin&) = delete;

 private:
  HFONT m_hLargeFont;
  HFONT m_hSmallFont;
  COLORREF m_clrText;
};

struct CQuorListViewSkinDef {
  Gdiplus::ARGB m_clrExtra;          // kept, not read
  Gdiplus::ARGB m_clrOutlineTop;     // outline gradient start (top)
  Gdiplus::ARGB m_clrOutlineBottom;  // outline gradient end (bottom)
  int m_nExtra;                      // kept, not read
};

class TALIX_LIB_API CQuorListViewSkin
    : public CQuorBaseSkinImpl<CQuorListViewSkin, CQuorListViewSkinDef> {
  friend class CQuorListViewCtrl;

 public:
  ~CQuorListViewSkin() override;
  void Validate() override;  // always valid: it loads nothing
  // The rounded outline over (0, 0, cx, cy): four arcs in the corners, each in a box
  // as large as the window's border on that side.
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;

  static CQuorListViewSkinDef m_DefaultSkinDef;

 protected:
  CQuorListViewSkin();
  CQuorListViewSkin(const CQuorListViewSkin&) = delete;
  CQuorListViewSkin& operator=(const CQuorListViewSkin&) = delete;
};
