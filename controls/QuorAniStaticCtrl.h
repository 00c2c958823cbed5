// CQuorAniStaticCtrl: a skinned static control that plays a run of frames
// (CQuorAniStaticSkin) on the user-interface thread, one step per window timer tick.
//
//   CQuorAniStaticSkin skin;                  // borrowed: the caller keeps it alive
//   skin.SetSkinDef({IDB_FIRST, IDB_LAST, 100});
//   skin.Load();
//   CQuorAniStaticCtrl busy;
//   busy.SetSkin(&skin);
//   RECT rc{10, 10, 60, 60};
//   busy.Create(parent, rc, IDC_BUSY, WS_CHILD | WS_VISIBLE, 0);
//   busy.StartAnimation();                    // frames 0, 1, ..., n-1, 0, ...
//
// Stopped -> StartAnimation -> running (timer QUOR_ANISTATIC_TIMER) -> StopAnimation,
// UnsubclassWindow or the window's end -> stopped; the frame shown while stopped is the
// last one drawn. A resize drops the picture; the next paint draws the current frame at
// the new size.
//
// The window's type becomes SS_OWNERDRAW (the other style bits stay), so the native static
// never paints over the frames.
#pragma once

#include "controls/QuorAniStaticSkin.h"
#include "frame/talix_export.h"
#include "skin/QuorWindowImpl.h"

#define QUOR_ANISTATIC_TIMER 1000

class TALIX_LIB_API CQuorAniStaticCtrl : public CQuorWindowImpl<CQuorAniStaticSkin> {
 public:
  CQuorAniStaticCtrl();
  // Stops the timer; the window template gives the window back its procedure.
  ~CQuorAniStaticCtrl() override;

  using CQuorWindowImpl<CQuorAniStaticSkin>::Create;
  using CQuorWindowImpl<CQuorAniStaticSkin>::OnPaint;

  // A "Static" window without text; null on failure.
  virtual HWND Create(HWND parent, RECT& rect, unsigned int id, unsigned long style,
                      unsigned long exStyle);
  // Resizes the window to the first frame; nothing without frames.
  virtual void SizeToContent();
  BOOL SubclassWindow(HWND hwnd) override;
  // Stops the timer, then gives the window back.
  HWND UnsubclassWindow(BOOL force = FALSE) override;

  // Frame 0 drawn at once, then one frame per interval. Nothing without a window or skin.
  void StartAnimation();
  // The timer stops; the current frame stays.
  void StopAnimation();

  DWORD GetCurrentFrame() const { return m_nFrame; }
  bool IsRunning() const { return m_nTimerID != 0; }

  virtual LRESULT OnDestroy(HWND, UINT, WPARAM, LPARAM);
  virtual LRESULT OnEraseBkgnd(HWND, UINT, WPARAM, LPARAM) { return 1; }
  virtual LRESULT OnPaint(HWND, UINT, WPARAM, LPARAM);
  virtual LRESULT OnTimer(HWND, UINT, WPARAM, LPARAM);
  virtual LRESULT OnSize(HWND, UINT, WPARAM, LPARAM);

  static LRESULT CALLBACK AniStaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam,
                                              LPARAM lParam);

 private:
  // Rebuilds the picture for the current frame and copies it to the window now.
  void DrawNow();
  void KillAnimationTimer();

  DWORD m_nFrame = 0;
  UINT_PTR m_nTimerID = 0;
};
