// CQuorWindowFader: fades a top-level window in or out by stepping its layered-window
// opacity on the calling thread, about every 20 milliseconds.
//
// Use:
//   CQuorWindowFader fader;
//   fader.FadeIn(hwnd, 200);          // shown, opacity 0, 26, ..., 234, then 255
//   fader.FadeOut(hwnd, 200);         // stays shown at opacity 0
//
// Every call returns when the fade is over; the window's messages are not pumped
// meanwhile (only UpdateWindow paints it). The window keeps WS_EX_LAYERED afterwards.
// Where the system has no layered windows (before NT 5) it is shown or hidden after the
// same time instead.
#pragma once

#include "frame/talix_export.h"

#include <windows.h>

class TALIX_LIB_API CQuorWindowFader {
 public:
  CQuorWindowFader();
  virtual ~CQuorWindowFader();
  CQuorWindowFader(const CQuorWindowFader&) = default;
  CQuorWindowFader& operator=(const CQuorWindowFader&) = default;

  void FadeIn(HWND hwnd, UINT duration);
  void FadeOut(HWND hwnd, UINT duration);
  void FadeInOut(HWND hwnd, UINT pause, UINT inDuration, UINT outDuration);
  void FadeOutIn(HWND hwnd, UINT pause, UINT inDuration, UINT outDuration);

 private:
  enum Direction : UINT { kIn = 0, kOut = 1 };

  BOOL IsWin2000XP();
  void SetWindowToLayered(HWND hwnd);
  void Fade(HWND hwnd, UINT direction, UINT duration);
  void FadeLayered(HWND hwnd, UINT direction, UINT steps, int delta, UINT stepTime);
  void FadeWithoutLayers(HWND hwnd, UINT direction, UINT duration);

  BOOL m_bLayeredWindows;
};
