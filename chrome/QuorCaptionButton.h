// CQuorCaptionButtonCtrl: a button of the drawn window caption (close, maximize/restore,
// minimize, application icon), placed on the frame's view by CQuorWindowBackgroundCtrl.
//
//   CQuorCaptionButtonCtrl close;
//   RECT at{0, 0, 0, 0};
//   close.Create(view, CAPTION_BUTTON_CLOSE, at);   // pictures from the theme module
//   close.SetTooltip(text);
//
// Kinds (the control id and the default pictures, normal/hot/pressed, follow the kind):
//   CAPTION_BUTTON_CLOSE_ONLY  close as the only button    IDC_CAPTION_CLOSE
//   CAPTION_BUTTON_CLOSE       close beside other buttons  IDC_CAPTION_CLOSE
//   CAPTION_BUTTON_MAXIMIZE    maximize (or restore)       IDC_CAPTION_MAXIMIZE
//   CAPTION_BUTTON_MINIMIZE    minimize                    IDC_CAPTION_MINIMIZE
//   CAPTION_BUTTON_APPICON     application icon            IDC_CAPTION_APPICON
// The application icon has no default pictures: its owner sets them on the skin
// (GetSkin()->SetSkinDef(id, id, id), Load) with the icon's module as resource instance
// and calls SizeToContent.
//
// Looks: pressed while pushed with the mouse over the button, hot with the mouse over
// it, normal otherwise. A click posts WM_COMMAND (BN_CLICKED) to the parent. The object
// owns its skin and destroys its window.
#pragma once

#include "chrome/QuorCaptionButtonSkin.h"
#include "frame/talix_export.h"
#include "skin/QuorButtonImpl.h"

#include <windows.h>

#define IDC_CAPTION_CLOSE 0x8001
#define IDC_CAPTION_MAXIMIZE 0x8002
#define IDC_CAPTION_MINIMIZE 0x8003
#define IDC_CAPTION_APPICON 0x8004

enum ECaptionButtonKind : UINT {
  CAPTION_BUTTON_CLOSE_ONLY = 0,
  CAPTION_BUTTON_CLOSE = 1,
  CAPTION_BUTTON_MAXIMIZE = 2,
  CAPTION_BUTTON_MINIMIZE = 3,
  CAPTION_BUTTON_APPICON = 4,
};

class TALIX_LIB_API CQuorCaptionButtonCtrl : public CQuorButtonImpl<CQuorCaptionButtonSkin> {
 public:
  CQuorCaptionButtonCtrl() = default;
  ~CQuorCaptionButtonCtrl() override;

  using CQuorButtonImpl<CQuorCaptionButtonSkin>::Create;

  // The existing window when there is one. Otherwise a "Button" child of `parent` at
  // (position.left, position.top) with the kind's control id, its own skin loaded from
  // the theme module with the kind's pictures (none for the application icon) and sized
  // to them. Null when the window cannot be made (no skin is made then) or the kind is
  // unknown.
  virtual HWND Create(HWND parent, UINT kind, RECT& position);
  // The normal picture's size (0 x 0 without one); no move, no redraw.
  void SizeToContent() override;
  LRESULT OnPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  // The look the last paint chose (ECaptionButtonState).
  virtual int GetGraphicalState() { return m_nGraphicalState; }

  // The look for the current push state and hover.
  int ComputeGraphicalState() const;

  // The kind's control id and default pictures; false for the application icon and for
  // unknown kinds (no pictures then).
  static UINT ControlIdOf(UINT kind);
  static bool DefaultPictures(UINT kind, CQuorCaptionButtonSkinDef* def);
  // The maximize button's pictures while its frame is maximized.
  static CQuorCaptionButtonSkinDef RestorePictures();

 private:
  int m_nGraphicalState = CAPTION_BUTTON_NORMAL;
};
