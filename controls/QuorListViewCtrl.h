// CQuorListViewCtrl: dresses an existing native list view for the dark look. It forces
// report view with owner-drawn rows (the application draws the rows through WM_DRAWITEM
// to the parent), erases the list black, and paints the column header itself: a vertical
// gradient with a bottom line, a short separator at the right end of each column, and
// the titles in the header skin's small font and colour, indented.
//
//   CQuorListViewCtrl list;
//   list.SubclassWindow(GetDlgItem(dialog, IDC_DEVICES));  // a "SysListView32"
//   // ... the parent answers WM_DRAWITEM (ODT_LISTVIEW) for every row ...
//
// The control makes and owns two skins (a skin given later with SetSkin is borrowed, as
// every window borrows skins, and never deleted here): the header skin (colours, sizes, the large font
// that sets the header's height and the small font of the titles) and the list skin (a
// rounded outline kept for the owner, not drawn by the control). A list without a header
// (LVS_NOCOLUMNHEADER) gets no header skin and only the black background.
//
// Lifetime: the header's procedure and user data are given back when the control lets go
// of the list (UnsubclassWindow), when the list is destroyed and when the object is
// deleted, so the header never calls into a deleted object. The destructor also destroys
// a list window that still exists.
//
// Limits: sort arrows, images and pressed looks of the native header are not drawn.
#pragma once

#include "controls/QuorListViewSkin.h"
#include "frame/talix_export.h"
#include "skin/QuorWindowImpl.h"

#include <windows.h>

class TALIX_LIB_API CQuorListViewCtrl : public CQuorWindowImpl<CQuorListViewSkin> {
 public:
  CQuorListViewCtrl();
  ~CQuorListViewCtrl() override;

  BOOL SubclassWindow(HWND hwnd) override;
  HWND UnsubclassWindow(BOOL force = FALSE) override;

  CQuorListViewHeaderSkin* GetHeaderSkin() const { return m_pHeaderSkin; }
  HWND GetHeader() const { return m_hHeader; }

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 protected:
  // Fills the client area black; answers 1.
  virtual LRESULT OnEraseBkgnd(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // Separators and titles of every column; answers 0.
  virtual LRESULT OnPaintHeader(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // The header's gradient and bottom line into the erase DC; answers 1.
  virtual LRESULT OnEraseHeaderBkgnd(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  void SubclassHeader();
  // Gives the header its own procedure and user data back, when it still has ours.
  void RestoreHeader();
  void DrawHeaderColumn(HDC dc, int index);

  CQuorListViewHeaderSkin* m_pHeaderSkin;
  HWND m_hHeader;
  CQuorListViewSkin* m_pListSkin;  // made here; a skin the host sets is only borrowed
  WNDPROC m_pfnHeaderPrevWndProc;
  LONG_PTR m_lHeaderPrevUserData;
};
