// CQuorEditCtrl: skins the frame of an existing native edit. The edit keeps drawing its
// client area (text, caret, selection); the control paints the non-client border from a
// window-sized back buffer - the parent's picture behind the whole window with the
// outline of CQuorEditSkin on it - and lets the parent paint the edit's background, so
// the edit sits transparently on skinned windows.
//
//   CQuorEditCtrl name;
//   name.SubclassWindow(GetDlgItem(dialog, IDC_NAME));   // WS_BORDER is added
//
// The skin is made, owned and deleted by the control. The border drawing leaves the
// client area alone (the edit paints it), and a resize drops the buffer.
//
// Limits: the border is taken to be as thick on both sides (as WS_BORDER and
// WS_EX_CLIENTEDGE make it).
#pragma once

#include "controls/QuorEditSkin.h"
#include "frame/talix_export.h"
#include "skin/QuorWindowImpl.h"

enum EEditBoxState {
  eEditBoxDisabled = 0,
  eEditBoxEnabled = 1,
};

class TALIX_LIB_API CQuorEditCtrl : public CQuorWindowImpl<CQuorEditSkin> {
 public:
  CQuorEditCtrl();
  // Deletes the skin; the window template gives the edit back its procedure.
  ~CQuorEditCtrl() override;

  // Base subclassing, then WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER and the skin.
  // 0 when the window cannot be subclassed; no skin is made then.
  BOOL SubclassWindow(HWND hwnd) override;

  // Disabled or enabled, as the last border paint found the window.
  virtual EEditBoxState GetGraphicalState() { return m_eState; }
  // The parent paints the edit's background into the erase DC (wParam); always 1.
  virtual LRESULT OnEraseBkgnd(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // The border from the back buffer (the place holder for an invalid skin); 0, the
  // native border is not drawn.
  virtual LRESULT OnNCPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  // The parent's picture behind the whole window, then the skin.
  void Draw(CQuorGraphics* graphics, int cx, int cy) override;

  static LRESULT CALLBACK EditWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  EEditBoxState m_eState = eEditBoxEnabled;
};
