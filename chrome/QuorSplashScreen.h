// CQuorSplashScreen: an application's start-up picture in a borderless, top-most window in
// the middle of the screen, faded in and out. A partly transparent picture (a PNG with
// alpha) is blended over a capture of the desktop behind it, and the window is cut to the
// picture's shape.
//
// Use:
//   CQuorSplashScreen splash(resourceModule, IDB_SPLASH);  // classes registered, loaded
//   splash.Show(300);                                      // fades in over 300 ms
//   ... start-up work ...
//   splash.Hide(300);                                      // fades out; windows stay
//   // the destructor destroys the windows and unregisters the classes
//
// Both windows belong to the thread that calls Show. A hidden owner window keeps the
// splash window off the task bar. Show after Hide returns 0: the windows still exist.
// A picture that cannot be loaded gives 0 x 0 windows that draw nothing.
#pragma once

#include "frame/talix_export.h"

#include <windows.h>

#include <memory>

class CNBitmapUtil;

class TALIX_LIB_API CQuorSplashScreen {
 public:
  CQuorSplashScreen(HINSTANCE module, UINT bitmapId);
  virtual ~CQuorSplashScreen();
  CQuorSplashScreen(const CQuorSplashScreen&) = delete;
  CQuorSplashScreen& operator=(const CQuorSplashScreen&) = delete;

  int Show(UINT time);
  int Hide(UINT time);

  virtual LRESULT OnPaint(WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnEraseBkGnd(WPARAM wParam, LPARAM lParam);

  static LRESULT CALLBACK SplashScreenProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  // The window classes and the property that holds the object on the splash window.
  static constexpr const WCHAR* kSplashClass = u"CQuorSplashScreenWindow";
  static constexpr const WCHAR* kOwnerClass = u"CQuorSplashScreenInvisibleWindow";
  static constexpr const WCHAR* kObjectProperty = u"__KelvaneCQuorSplashScreenClassPtr";

 private:
  int LoadBitmapW(HINSTANCE module, UINT bitmapId);
  int CreateSplashWindow();
  int AlphablendBitmaps();
  int SetRegion(BOOL redraw);
  int RegisterWndClass();
  // The picture's rectangle centred on the desktop window.
  RECT CentredRect();
  // Copies the blended picture (or the plain one) to the DC's origin.
  void DrawPicture(HDC dc);

  std::unique_ptr<CNBitmapUtil> m_pBitmapUtil;
  HWND m_hInvisibleWnd = nullptr;
  HWND m_hSplashWnd = nullptr;
};
