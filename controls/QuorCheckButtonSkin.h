// The look of a skinned check box or radio button: a small state picture (the box or the
// dot) at the left and the window text after it, in one of six graphical states.
//
// CQuorCheckButtonStateSkin draws one state; CQuorCheckButtonSkin holds the six and draws
// the one the control reports (CQuorCheckButtonCtrl::GetGraphicalState). Only the control
// makes the skin (its constructor is protected); it loads the pictures from the current
// resource instance, which the control switches to the theme module.
//
// Limits: every state needs its picture; one that did not load makes the whole skin
// invalid and the control paints the place holder. Skins are not copyable (each state
// holds a counted picture and a font of its own).
#pragma once

#include "frame/talix_export.h"
#include "skin/QuorBaseSkin.h"

#include <windows.h>

class CQuorBitmap;
class CQuorCheckButtonCtrl;

// The graphical states, in the order of the skin's state records.
enum : int {
  CHECK_STATE_UNCHECKED_DISABLED = 0,
  CHECK_STATE_UNCHECKED_NORMAL = 1,
  CHECK_STATE_UNCHECKED_HOT = 2,
  CHECK_STATE_CHECKED_DISABLED = 3,
  CHECK_STATE_CHECKED_NORMAL = 4,
  CHECK_STATE_CHECKED_HOT = 5,
};
constexpr int kCheckButtonStateCount = 6;

struct CQuorCheckButtonStateSkinDef {
  UINT m_nBitmapID;  // "PNG" resource; 0 = none
  COLORREF m_crText;
};

struct CQuorCheckButtonSkinDef {
  CQuorCheckButtonStateSkinDef m_States[kCheckButtonStateCount];
};

class TALIX_LIB_API CQuorCheckButtonStateSkin
    : public CQuorBaseSkinImpl<CQuorCheckButtonStateSkin, CQuorCheckButtonStateSkinDef> {
 public:
  // Makes the state's font (the standard face, height 14, weight 400).
  CQuorCheckButtonStateSkin();
  ~CQuorCheckButtonStateSkin() override;
  CQuorCheckButtonStateSkin(const CQuorCheckButtonStateSkin&) = delete;
  CQuorCheckButtonStateSkin& operator=(const CQuorCheckButtonStateSkin&) = delete;

  // Unload, then the picture from the current resource instance, then Validate.
  void Load() override;
  void Unload() override;
  // Valid unless a non-zero picture id did not load.
  void Validate() override;
  // The picture at (1, 1), the text after it, the focus rectangle when focused.
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;

  CQuorBitmap* GetBitmap() const { return m_pBitmap; }
  HFONT GetFont() const { return m_hFont; }
  const CQuorCheckButtonStateSkinDef& GetDef() const { return m_SkinDef; }

 private:
  void DrawCaption(HWND hwnd, HDC dc, RECT client, bool multiLine);

  CQuorBitmap* m_pBitmap = nullptr;  // shared through the resource manager
  HFONT m_hFont = nullptr;           // owned
};

class TALIX_LIB_API CQuorCheckButtonSkin
    : public CQuorBaseSkinImpl<CQuorCheckButtonSkin, CQuorCheckButtonSkinDef> {
  friend class CQuorCheckButtonCtrl;

 public:
  ~CQuorCheckButtonSkin() override = default;
  CQuorCheckButtonSkin(const CQuorCheckButtonSkin&) = delete;
  CQuorCheckButtonSkin& operator=(const CQuorCheckButtonSkin&) = delete;

  // Record k goes to state k.
  void SetSkinDef(CQuorCheckButtonSkinDef def) override;
  void Load() override;
  void Unload() override;
  void Validate() override;
  // True when all six states are valid.
  bool IsValid() override;
  // Draws the state the window (a CQuorCheckButtonCtrl) reports; nothing for another window.
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;

  CQuorCheckButtonStateSkin& GetStateSkin(int state) { return m_States[state]; }

  static CQuorCheckButtonSkinDef m_DefaultCheckSkinDef;
  static CQuorCheckButtonSkinDef m_DefaultRadioSkinDef;

 protected:
  // Starts from the check-box default.
  CQuorCheckButtonSkin();

 private:
  CQuorCheckButtonStateSkin m_States[kCheckButtonStateCount];
};
