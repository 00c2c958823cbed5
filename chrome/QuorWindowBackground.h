// CQuorWindowBackgroundCtrl: replaces the native caption and frame of a top-level window
// (an application frame or a dialog) by a drawn one.
//
//   CQuorWindowBackgroundSkin skin;                 // loads itself; the owner keeps it
//   CQuorWindowBackgroundCtrl background;
//   background.SetSkin(&skin);
//   background.SubclassWindow(view, frame, &icon,   // icon: null without CAPTION_APPICON
//       CQuorWindowBackgroundCtrl::CAPTION_CLOSE | CQuorWindowBackgroundCtrl::CAPTION_MINIMIZE |
//       CQuorWindowBackgroundCtrl::CAPTION_MAXIMIZE | CQuorWindowBackgroundCtrl::CAPTION_SETMASK);
//
// Two windows take part. The frame is the top-level window: its procedure is replaced by
// CustomCaptionProc, which gives it no non-client area, makes the top client rows (y 0
// to 30 at scale 1.0) a caption that drags the window, repaints the caption on activation changes
// and opens the system menu on a right click in the caption. The view is the window this
// object subclasses and paints (CQuorWindowBackgroundSkin): a child of the frame, or the
// dialog itself in dialog mode (CAPTION_ISDIALOG; both procedures are then chained on
// one window). Outside dialog mode the view lets the mouse through to the frame
// (HTTRANSPARENT), except where its own children (the caption buttons) lie.
//
// Caption buttons (CQuorCaptionButtonCtrl) sit on the view at the caption's far end:
// close, then maximize/restore, then minimize, each touching the next, 15 pixels from the
// edge; the application icon at x 10, centred on the caption (lengths at scale 1.0; they
// follow CQuorLib's scale factors, as the caption's height does). Close posts WM_CLOSE to the
// frame (WM_COMMAND IDCANCEL to a dialog); maximize toggles the frame between maximized
// and restored and swaps its pictures and tooltip; the icon opens the frame's system menu.
// The frame's native menu becomes a skinned menu bar below the caption when the menu bar
// is built in.
//
// Right-to-left: a mirrored view lays the buttons out in its own (mirrored) coordinates,
// so the close button ends up at the left; the skin draws through the mirrored buffer.
//
// Corner masks (CAPTION_SETMASK, CAPTION_MASKTOP) are cut again whenever the view's size
// changes, so that a maximized or resized frame is not clipped to its first size.
//
// Lifetime: destroying the frame gives it back its procedure and removes its properties;
// the object owns the caption buttons and the menu bar and deletes them with itself or
// at the next SubclassWindow; the skin is borrowed.
//
// Limits: one frame per object at a time. The frame's procedure is replaced before the
// view is subclassed: when that fails, SubclassWindow returns 0 with the frame already
// drawn without its chrome.
#pragma once

#include "chrome/QuorCaptionButton.h"
#include "chrome/QuorWindowBackgroundSkin.h"
#include "frame/talix_export.h"
#include "skin/QuorWindowImpl.h"

#include <windows.h>

// Sent to the view itself after it painted its skin: wParam the paint DC, lParam 0. The
// view's own procedure may draw over the skin.
#define UWM_CUSTOMPAINT 0x7FFC

class CQuorMenuBarCtrl;

// The application icon of the caption: a "PNG" picture of a module.
struct CAPTIONAPPICONDATA {
  DWORD dwReserved;     // not read
  HINSTANCE hInstance;  // the module holding the picture
  UINT nBitmapID;
};

class TALIX_LIB_API CQuorWindowBackgroundCtrl
    : public CQuorWindowImpl<CQuorWindowBackgroundSkin> {
 public:
  static const unsigned long CAPTION_CLOSE = 0x001;
  static const unsigned long CAPTION_MINIMIZE = 0x002;
  static const unsigned long CAPTION_MAXIMIZE = 0x004;
  static const unsigned long CAPTION_HELP = 0x008;  // only the close button's look
  static const unsigned long CAPTION_APPICON = 0x010;
  static const unsigned long CAPTION_USEFAKERTL = 0x020;  // not read here
  static const unsigned long CAPTION_ISDIALOG = 0x040;
  static const unsigned long CAPTION_SETMASK = 0x080;
  static const unsigned long CAPTION_MASKTOP = 0x100;

  // Offsets of the caption layout, in view pixels at scale 1.0 (scaled as the bands are).
  static constexpr int kButtonEdgeGap = 15;
  static constexpr int kButtonTop = 1;
  static constexpr int kIconLeft = 10;
  static constexpr int kTextGap = 5;

  CQuorWindowBackgroundCtrl();
  ~CQuorWindowBackgroundCtrl() override;

  using CQuorWindowImpl<CQuorWindowBackgroundSkin>::SubclassWindow;
  using CQuorWindowImpl<CQuorWindowBackgroundSkin>::OnPaint;

  // The view is subclassed only through the four-argument form.
  HWND Create(LPCWSTR, HWND, RECT&, LPCWSTR, UINT, DWORD, DWORD, void*) override {
    return nullptr;
  }

  // Takes over `frame` and paints `view`; 1 on success. 0, with nothing changed, unless
  // both windows exist and the frame is the view's parent or CAPTION_ISDIALOG is set.
  virtual int SubclassWindow(HWND view, HWND frame, CAPTIONAPPICONDATA* appIcon, DWORD flags);

  // The menu bar's menu; null without a menu bar.
  HMENU GetMenuHandle();
  // Gives `msg` to the menu bar's Alt accelerators; 0 without a menu bar or message.
  int TranslateMenuAccelerator(MSG* msg);

  // Cut the corner pixels of `hwnd` with a window region of (0, 0, rect.right,
  // rect.bottom) moved by (x, y): all four, or the two top ones. 0 when the window does
  // not exist or no theme module is available. rect.left, rect.top and the last
  // argument are not read.
  static int SetWindowMask(HWND hwnd, RECT rect, int x, int y, int unused);
  static int SetWindowMaskTop(HWND hwnd, RECT rect, int x, int y, int unused);

  // The frame's procedure while this object draws it.
  static LRESULT CALLBACK CustomCaptionProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  // Message handlers of the view.
  virtual LRESULT OnDestroy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnEraseBkgnd(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnSize(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnRepaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnInvalidateBackbuffer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT OnSetText(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND GetFrame() const { return m_hFrame; }
  // Where the skin writes the frame's text in a view `cx` wide: from the icon button's
  // width + 15 (or 5) to the leftmost caption button - 5 (or cx - 5), caption high.
  RECT GetCaptionTextRect(int cx) const;
  CQuorCaptionButtonCtrl* GetCloseButton() const { return m_pCloseButton; }
  CQuorCaptionButtonCtrl* GetMaximizeButton() const { return m_pMaximizeButton; }
  CQuorCaptionButtonCtrl* GetMinimizeButton() const { return m_pMinimizeButton; }
  CQuorCaptionButtonCtrl* GetAppButton() const { return m_pAppButton; }
  CQuorMenuBarCtrl* GetMenuBar() const { return m_pMenuBar; }

 protected:
  // Steps of SubclassWindow.
  void TakeOverFrame(HWND view, HWND frame, DWORD flags);
  void MakeCaptionButtons(HWND view, CAPTIONAPPICONDATA* appIcon, DWORD flags);
  CQuorCaptionButtonCtrl* MakeButton(HWND view, UINT kind, UINT textId);
  void MakeMenuBar(HWND view);
  void DeleteChildren();
  // Cuts the frame's corners at its present size, as the flags asked.
  void ApplyMask();
  // The menu bar's part (QuorWindowBackgroundMenuBar.cpp).
  void DeleteMenuBar();
  void LayoutMenuBar(int width);
  void InvalidateMenuBar();
  // The caption buttons' places after a size change of the view (client width `width`).
  void LayoutButtons(int width);
  // Shows the maximize button as maximize (`restore` false) or restore.
  void SetMaximizeLook(bool restore);
  // Opens the frame's system menu at the cursor and sends the chosen command to it.
  static void TrackSystemMenu(HWND frame);
  bool IsDialog() const;

  HWND m_hFrame = nullptr;
  bool m_bDialog = false;  // CAPTION_ISDIALOG of the last SubclassWindow
  DWORD m_dwMask = 0;      // CAPTION_SETMASK / CAPTION_MASKTOP of the last SubclassWindow
  CQuorMenuBarCtrl* m_pMenuBar = nullptr;  // owned
  CQuorCaptionButtonCtrl* m_pCloseButton = nullptr;  // owned
  CQuorCaptionButtonCtrl* m_pMaximizeButton = nullptr;  // owned
  CQuorCaptionButtonCtrl* m_pMinimizeButton = nullptr;  // owned
  CQuorCaptionButtonCtrl* m_pAppButton = nullptr;  // owned
};
