// CQuorBarStaticCtrl: a skinned "Static" window that shows a bar of three pictures
// (CQuorBarStaticSkin) over its parent's background, as a separator or framing band.
// Controls placed on the bar keep working: their WM_COMMAND goes on to the bar's parent
// and owner-draw requests (WM_DRAWITEM, OCM_DRAWITEM) to the child they name.
//
//   CQuorBarStaticSkin skin;                       // the owner keeps the skin alive
//   skin.SetSkinDef(CQuorBarStaticSkinDef{1, IDP_BAR_LEFT, IDP_BAR_MID, IDP_BAR_RIGHT});
//   skin.Load();
//   CQuorBarStaticCtrl bar;
//   bar.SetSkin(&skin);
//   RECT rc{0, 100, 400, 110};
//   bar.Create(dialog, rc, IDC_BAR, WS_CHILD | WS_VISIBLE, 0);
//   bar.SizeToContent();                           // the pieces' height, width kept
//
// Without a valid skin the bar draws the place holder. A repaint request (UWM_REPAINT)
// without its PAINTSTRUCT is ignored; an owner-draw request for an id with no child is
// left to the static's own procedure.
//
// Right-to-left: as every skinned window (skin/QuorWindowImpl.h), the bar shows as the
// mirror of its left-to-right self.
#pragma once

#include "controls/QuorBarStaticSkin.h"
#include "frame/talix_export.h"
#include "skin/QuorWindowImpl.h"

#include <windows.h>

class TALIX_LIB_API CQuorBarStaticCtrl : public CQuorWindowImpl<CQuorBarStaticSkin> {
 public:
  CQuorBarStaticCtrl();
  ~CQuorBarStaticCtrl() override;

  using CQuorWindowImpl<CQuorBarStaticSkin>::Create;
  // A "Static" window without text, child id `id`, drawn by this object (SS_OWNERDRAW);
  // null when the window manager refuses or this object already has a live window.
  virtual HWND Create(HWND parent, RECT& rect, unsigned int id, unsigned long style,
                      unsigned long exStyle);
  // Base subclassing; the static's own drawing styles are cleared and WS_CLIPSIBLINGS set.
  BOOL SubclassWindow(HWND hwnd) override;
  // A horizontal bar takes the largest height of the loaded pieces (its width stays), a
  // vertical bar their largest width; nothing without a skin or pieces.
  virtual void SizeToContent();

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 protected:
  virtual LRESULT OnEraseBkgnd(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnSize(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnRepaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  // The back buffer with a valid skin, else the place holder.
  void OnPaint(PAINTSTRUCT* ps) override;
};
