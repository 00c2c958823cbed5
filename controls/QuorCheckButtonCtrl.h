// CQuorCheckButtonCtrl: skins an existing native check box or radio button.
//
//   CQuorCheckButtonCtrl check;
//   check.SubclassWindow(GetDlgItem(dialog, IDC_REMEMBER));   // BS_AUTOCHECKBOX
//   check.SetCheck(BST_CHECKED);
//
// Behaviour (mouse, space bar, check state, radio groups, WM_COMMAND to the parent) is
// that of CQuorButtonImpl; this class adds the look: the state picture at the left, the
// window text after it, in one of six graphical states (checked or not; disabled, normal
// or under the mouse - disabled wins). The skin is made, owned and deleted by the
// control, loaded from the theme module with the check-box or radio-button defaults
// chosen from the style; the window is sized to the picture and its text.
//
// Limits: the layout code only records whether the last sizing ran right-to-left; the
// picture is mirrored with the rest of the window there.
#pragma once

#include "controls/QuorCheckButtonSkin.h"
#include "frame/talix_export.h"
#include "skin/QuorButtonImpl.h"

class TALIX_LIB_API CQuorCheckButtonCtrl : public CQuorButtonImpl<CQuorCheckButtonSkin> {
 public:
  CQuorCheckButtonCtrl() = default;
  ~CQuorCheckButtonCtrl() override;

  using CQuorButtonImpl<CQuorCheckButtonSkin>::Create;

  // Takes over the native button: style and extended style as the skinned controls need
  // them, the skin made from the theme module and the window sized. 0 when the window
  // cannot be subclassed; no skin is made then.
  BOOL SubclassWindow(HWND hwnd) override;
  // Picture width + text width + 5 by the taller of picture + 2 and text + 2 (4 more for
  // a multi-line control, whose text wraps at the current client width). No move, no
  // redraw; nothing without a window.
  void SizeToContent() override;
  LRESULT OnPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

  virtual void SetCheck(int check);
  virtual int GetCheck();
  // 1, or 2 when the last SizeToContent ran in right-to-left layout.
  virtual int GetTextLayout() { return m_nTextLayout; }
  // The look the last paint chose (CHECK_STATE_*).
  virtual int GetGraphicalState() { return m_nGraphicalState; }

  bool IsMultiLine() const { return m_bMultiLine; }
  // The look for the current check flag, hover and enabled state.
  int ComputeGraphicalState();

 private:
  void MakeSkin(DWORD style);

  int m_nGraphicalState = CHECK_STATE_UNCHECKED_NORMAL;
  int m_nTextLayout = 1;
  bool m_bMultiLine = false;
};
