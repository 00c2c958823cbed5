// CQuorStepBarCtrl: the progress of a task made of a known number of steps, as a skinned
// bar (CQuorStepBarSkin) in a window of the class "StepBar", which the control registers
// on first use.
//
//   CQuorStepBarCtrl bar;
//   RECT rc{10, 10, 0, 0};                     // the size comes from the skin
//   bar.Create(parent, rc, IDC_STEPS, WS_CHILD | WS_VISIBLE, 0);
//   bar.SetButtonSkin();                       // theme pictures, window sized to them
//   bar.SetNumberOfSteps(4);
//   bar.NextStep();  InvalidateRect(bar.m_hWnd, nullptr, TRUE);   // setters do not repaint
//
// The bar is drawn afresh at every paint. It carries an optional tooltip and follows the
// mouse (hover) without changing its picture.
//
// Ownership: the skin SetButtonSkin makes belongs to the control and is deleted with it;
// a skin given with SetSkin stays the caller's.
//
// Style bit 0x10, added by Create, and extended-style bit 0x4, cleared by SubclassWindow,
// have no meaning for a "StepBar" window; they are kept as callers may look at them.
#pragma once

#include "controls/QuorStepBarSkin.h"
#include "frame/talix_export.h"
#include "skin/QuorWindowImpl.h"

// The class of the bar's window.
#define QUOR_STEPBAR_CLASS u"StepBar"
// A WM_COMMAND with this id and notification code 1 makes the bar repaint itself.
#define QUOR_STEPBAR_REPAINT_ID 12367

class TALIX_LIB_API CQuorStepBarCtrl : public CQuorWindowImpl<CQuorStepBarSkin> {
  friend class CQuorStepBarSkin;

 public:
  CQuorStepBarCtrl();
  // Deletes the skin it made, destroys the window and the tooltip if still there.
  ~CQuorStepBarCtrl() override;

  using CQuorWindowImpl<CQuorStepBarSkin>::Create;

  BOOL SubclassWindow(HWND hwnd) override;
  // Borrows `skin`; a skin the control made before is deleted.
  void SetSkin(CQuorStepBarSkin* skin) override;

  // Creates the tooltip on the first call; later calls change its text.
  virtual void SetToolTipText(const WCHAR* text);
  // A "StepBar" window without text; null on failure.
  virtual HWND Create(HWND parent, RECT& rect, unsigned int id, unsigned long style,
                      unsigned long exStyle);
  // The size of the background picture, else of the fill, else of the right cap; 0 x 0
  // when none is loaded.
  virtual void SizeToContent();
  // The theme pieces (also made the class default), loaded from the theme module.
  virtual void SetButtonSkin();
  virtual void SetNumberOfSteps(int steps) { m_nSteps = steps; }
  // One step on or back, without limits.
  virtual void NextStep() { ++m_nCurrentStep; }
  virtual void PreviousStep() { --m_nCurrentStep; }

  int GetCurrentStep() const { return m_nCurrentStep; }
  int GetStepCount() const { return m_nSteps; }
  HWND GetToolTip() const { return m_hToolTip; }
  bool IsHover() const { return m_bHover; }
  DWORD GetSavedStyle() const { return m_dwSavedStyle; }

  virtual LRESULT OnCreate(HWND, UINT, WPARAM, LPARAM) { return 0; }
  virtual LRESULT OnDestroy(HWND, UINT, WPARAM, LPARAM);
  virtual LRESULT OnEraseBkgnd(HWND, UINT, WPARAM, LPARAM) { return 1; }
  virtual LRESULT OnDrawItem(HWND, UINT, WPARAM, LPARAM);
  virtual LRESULT OnMouseMove(HWND, UINT, WPARAM, LPARAM);
  virtual LRESULT OnMouseLeave(HWND, UINT, WPARAM, LPARAM);
  virtual LRESULT OnCommand(HWND, UINT, WPARAM, LPARAM);

  static LRESULT CALLBACK StepBarWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 protected:
  EStepBarState GetState() const { return m_eState; }

  EStepBarState m_eState = eStepBarNormal;
  EStepBarState m_ePrevState = eStepBarNormal;
  DWORD m_dwSavedStyle = 0;
  HWND m_hToolTip = nullptr;
  bool m_bHover = false;
  bool m_bCapture = false;  // never set by the bar itself
  int m_nCurrentStep = 0;
  int m_nSteps = 0;
  bool m_bOwnsSkin = false;  // the skin was made by SetButtonSkin

 private:
  void DeleteOwnSkin();
};
