// CQuorMenuBarCtrl: an application menu (an HMENU whose top-level items open popups)
// shown as a strip of skinned buttons, one CQuorMenuBarButtonCtrl per top-level item.
//
//   CQuorMenuBarCtrl bar;
//   bar.Create(menu, frame, POINT{0, captionHeight}, frame);   // 30 pixels high
//   // in the message loop, before TranslateMessage:
//   if (bar.TranslateMenuAccelerator(&msg)) continue;          // Alt+letter
//
// A press on a button (or its Alt key) opens the item's popup with TrackPopupMenuEx
// right under the button; the button keeps the open look while it shows. While a popup
// shows, a WH_MSGFILTER hook lets Left and Right move to the neighbouring popup (wrapping
// around, skipping buttons without a window) and a move over another button switch to
// its popup; a move of less than 3 pixels after a key switch is ignored. Each switch
// cancels the running menu loop and posts the opening of the next one, so loops never
// nest. A press on the open button closes its popup and does not reopen it.
//
// Create switches every item below the top level to owner-drawn (item data 0 for items
// of a popup hanging from the bar, 1 deeper; radio and separator types are kept) and the
// bar draws them with its skin's colours. The menu stays changed after the bar is gone;
// it is never destroyed here. Alt plus the letter or digit after the first single "&"
// of a top-level text opens that popup through the bar's own accelerator table.
//
// Commands chosen in a popup (WM_COMMAND with high word 0) and the menu notifications
// (WM_INITMENUPOPUP, WM_UNINITMENUPOPUP, WM_ENTERMENULOOP, WM_EXITMENULOOP,
// WM_MENURBUTTONUP, WM_MENUDRAG, WM_MENUGETOBJECT, WM_MENUCOMMAND) are sent on to the
// command target, the parent unless another window is given.
//
// Lifetime: the object owns its skin, its buttons and the accelerator table. Deleting it
// destroys the buttons' windows; the bar's own window stays until its parent goes.
// Limits: one popup at a time per process (the menu loop is modal); user-interface
// thread only; the item texts are read once, when the bar is made.
#pragma once

#include "chrome/QuorMenuBarButton.h"
#include "chrome/QuorMenuBarSkin.h"
#include "frame/talix_export.h"
#include "skin/QuorWindowImpl.h"

class TALIX_LIB_API CQuorMenuBarCtrl : public CQuorWindowImpl<CQuorMenuBarSkin> {
  using Base = CQuorWindowImpl<CQuorMenuBarSkin>;

 public:
  static constexpr UINT kBarId = 0x0FFF;          // control id of the bar
  static constexpr UINT kFirstButtonId = 0x1000;  // button i has id kFirstButtonId + i
  static constexpr int kHeight = 30;

  CQuorMenuBarCtrl();
  ~CQuorMenuBarCtrl() override;

  // The bar is made from a menu only; this form makes nothing.
  HWND Create(LPCWSTR, HWND, RECT&, LPCWSTR, UINT, DWORD, DWORD, void*) override {
    return nullptr;
  }
  // The bar at `pos` of `parent`, as wide as the parent's client area and 30 pixels
  // high, with a button per top-level item of `menu` from (11, 5) on, 6 pixels apart.
  // Commands go to `commandTarget`, or to `parent` when it is null (recorded even when
  // the window cannot be made). Null when the window cannot be made.
  virtual HWND Create(HMENU menu, HWND parent, POINT pos, HWND commandTarget);

  // Translates Alt+letter of the bar's items; non-zero when `msg` was one.
  int TranslateMenuAccelerator(MSG* msg);
  HMENU GetSourceMenu() { return m_hMenu; }

  int GetButtonCount() const { return m_nItems; }
  // Button `index`, or null.
  CQuorMenuBarButtonCtrl* GetButton(int index) const;
  CQuorMenuBarButtonCtrl* GetActiveButton() const { return m_pActiveButton; }
  HACCEL GetAcceleratorTable() const { return m_hAccel; }
  HWND GetCommandTarget() const { return m_hCommandTarget; }

  using Base::OnPaint;
  // Handlers (QuorMenuBarCtrl.cpp, QuorMenuBarPopup.cpp, QuorMenuBarItems.cpp).
  virtual LRESULT OnDestroy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnPaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnRepaint(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnEraseBkgnd(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnSize(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnFilterMenuMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnAcceleratorCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnDrawItem(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnMeasureItem(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnMouseDownOnBarButton(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnMouseMoveOnBarButton(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT OnOpenPopup(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 protected:
  // Adds Alt+`*key` -> `index` to the accelerator table. Letters count in either case;
  // anything but an ASCII letter or digit adds nothing.
  void UpdateAcceleratorTable(WCHAR* key, UINT index);
  // Makes every item of `menu` and its submenus owner-drawn, with item data `level`
  // here and 1 below.
  void SetMenuItemsToOwnerDrawn(HMENU menu, int level);

 private:
  friend struct MenuBarHook;

  void MakeButtons(HWND hwnd);
  int IndexOf(const CQuorMenuBarButtonCtrl* button) const;
  // The button `step` places from `from` that has a window, wrapping around; -1 for none.
  int NeighbourWithWindow(int from, int step) const;
  void PostOpen(int index);
  // What the message-filter hook does with a message of the menu loop.
  void FilterLoopMessage(const MSG& msg);
  void SwitchByKey(int step);
  void FollowMouse(POINT screen);
  // The popup is over: the button loses its open look.
  void CloseActiveButton();
  // The object is going away: a menu loop it runs must not call it back.
  void DetachFromMenuLoop();
  LRESULT SendToTarget(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND m_hCommandTarget = nullptr;
  CQuorMenuBarButtonCtrl** m_ppButtons = nullptr;
  CQuorMenuBarButtonCtrl* m_pActiveButton = nullptr;
  HMENU m_hMenu = nullptr;
  int m_nItems = 0;
  HACCEL m_hAccel = nullptr;
  BOOL m_bSkipMouseDown = FALSE;
  BOOL m_bKeyboardSwitch = FALSE;
  POINT m_ptKeyboardSwitch{0, 0};
};
