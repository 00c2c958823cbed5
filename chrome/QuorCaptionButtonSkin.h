// The look of a caption button of the drawn window frame: one picture per graphical
// state (normal, hot, pressed), each drawn at its own size at the button's top-left.
//
// CQuorCaptionButtonStateSkin holds one picture; CQuorCaptionButtonSkin holds the three
// and draws the one the button reports (CQuorCaptionButtonCtrl::GetGraphicalState).
// Pictures are "PNG" resources of the current resource instance (CQuorLib::m_hInstRes)
// at the time of Load: the button switches it to the theme module, or to the module of
// an application icon.
//
// Limits: a state without a picture id is invalid, and so is the whole skin while any
// state is; the button then paints the placeholder. Copies of a state skin take the
// definition only and start with no picture.
#pragma once

#include "frame/talix_export.h"
#include "skin/QuorBaseSkin.h"

#include <windows.h>

class CQuorBitmap;

// Graphical states of a caption button, in the order of the skin's state array.
enum ECaptionButtonState {
  CAPTION_BUTTON_NORMAL = 0,
  CAPTION_BUTTON_HOT = 1,
  CAPTION_BUTTON_PRESSED = 2,
};
constexpr int kCaptionButtonStateCount = 3;

struct CQuorCaptionButtonStateSkinDef {
  UINT nBitmapID;  // "PNG" picture; 0 = none (the state is then invalid)
};

struct CQuorCaptionButtonSkinDef {
  CQuorCaptionButtonStateSkinDef States[kCaptionButtonStateCount];  // normal, hot, pressed
};

class TALIX_LIB_API CQuorCaptionButtonStateSkin
    : public CQuorBaseSkinImpl<CQuorCaptionButtonStateSkin, CQuorCaptionButtonStateSkinDef> {
 public:
  CQuorCaptionButtonStateSkin() = default;
  CQuorCaptionButtonStateSkin(const CQuorCaptionButtonStateSkin& other);
  CQuorCaptionButtonStateSkin& operator=(const CQuorCaptionButtonStateSkin& other);
  ~CQuorCaptionButtonStateSkin() override;

  void Load() override;
  void Unload() override;
  // Valid when the id is non-zero and its picture loaded.
  void Validate() override;
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;

  CQuorBitmap* GetBitmap() const { return m_pBitmap; }

 protected:
  CQuorBitmap* m_pBitmap = nullptr;  // counted in the resource manager's cache
};

class TALIX_LIB_API CQuorCaptionButtonSkin
    : public CQuorBaseSkinImpl<CQuorCaptionButtonSkin, CQuorCaptionButtonSkinDef> {
 public:
  CQuorCaptionButtonSkin();

  void SetSkinDef(CQuorCaptionButtonSkinDef def) override;
  // The three pictures in state order; nothing is loaded.
  virtual void SetSkinDef(UINT normal, UINT hot, UINT pressed);
  void Load() override;
  void Unload() override;
  void Validate() override;
  bool IsValid() override;
  // Draws the state `window` (a CQuorCaptionButtonCtrl) reports.
  void Draw(CQuorWindow* window, CQuorGraphics* graphics, int cx, int cy) override;

  CQuorCaptionButtonStateSkin& State(int index) { return m_States[index]; }

 protected:
  CQuorCaptionButtonStateSkin m_States[kCaptionButtonStateCount];
};
