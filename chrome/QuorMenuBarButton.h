// CQuorMenuBarButtonCtrl: one top-level item of a CQuorMenuBarCtrl, a skinned "Button"
// sized to its label. It shows the normal, hot or open look (open while the bar keeps it
// checked, that is while its popup shows) and reports presses and moves to the bar (its
// parent) instead of clicking: UWM_MENUBAR_MOUSEDOWN, UWM_MENUBAR_MOUSEUP and
// UWM_MENUBAR_MOUSEMOVE, each with the button object in wParam. It takes no capture and
// no focus and posts no BN_CLICKED. The object owns its skin.
#pragma once

#include "chrome/QuorMenuBarButtonSkin.h"
#include "frame/talix_export.h"
#include "skin/QuorButtonImpl.h"

// Messages between the bar's buttons and the bar.
#define UWM_MENUBAR_OPENPOPUP 2024  // posted by the bar to itself: item index, button
#define UWM_MENUBAR_MOUSEDOWN 2025  // sent by a button to the bar: the button, 0
#define UWM_MENUBAR_MOUSEUP 2026    // sent by a button to the bar: the button, 0
#define UWM_MENUBAR_MOUSEMOVE 2027  // sent by a button to the bar: the button, 0

class TALIX_LIB_API CQuorMenuBarButtonCtrl : public CQuorButtonImpl<CQuorMenuBarButtonSkin> {
 public:
  CQuorMenuBarButtonCtrl() = default;
  ~CQuorMenuBarButtonCtrl() override;

  using CQuorButtonImpl<CQuorMenuBarButtonSkin>::Create;
  // A button at `pos` (parent coordinates) labelled `text` ("&" marks the mnemonic),
  // sized to the label in the skin's font plus 10 x 8 pixels; its rectangle is copied to
  // `rect` ((pos.x, pos.y, 0, 0) when the label cannot be measured). The skin is made
  // and loaded first. Null when the window cannot be made.
  virtual HWND Create(HWND parent, POINT* pos, const WCHAR* text, UINT id, RECT* rect);
  // 0 normal, 1 hot, 2 open, as the last paint chose.
  virtual int GetGraphicalState() { return m_nGraphicalState; }

  // The size is fixed when the button is made.
  void SizeToContent() override {}
  LRESULT OnPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnLButtonDown(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnLButtonUp(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMouseMove(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  // The label's rectangle at `pos`, measured on the parent's DC (or the screen's).
  RECT MeasureLabel(HWND parent, POINT pos, const WCHAR* text) const;
  void NotifyParent(HWND hwnd, UINT message);

  int m_nGraphicalState = 0;
};
