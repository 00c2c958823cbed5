// The "ComboBoxEx32" common control: a combo box whose items carry images and an indent.
#pragma once

#include <win/types.h>

#define WC_COMBOBOXEXW u"ComboBoxEx32"

// COMBOBOXEXITEMW::mask.
#define CBEIF_TEXT 0x00000001
#define CBEIF_IMAGE 0x00000002
#define CBEIF_SELECTEDIMAGE 0x00000004
#define CBEIF_OVERLAY 0x00000008
#define CBEIF_INDENT 0x00000010
#define CBEIF_LPARAM 0x00000020

// Messages (the CB_ messages of the inner combo box work too).
#define CBEM_SETIMAGELIST (WM_USER + 2)
#define CBEM_GETIMAGELIST (WM_USER + 3)
#define CBEM_DELETEITEM 0x0144  // CB_DELETESTRING
#define CBEM_GETCOMBOCONTROL (WM_USER + 6)
#define CBEM_GETEDITCONTROL (WM_USER + 7)
#define CBEM_SETEXSTYLE (WM_USER + 8)
#define CBEM_GETEXTENDEDSTYLE (WM_USER + 9)
#define CBEM_HASEDITCHANGED (WM_USER + 10)
#define CBEM_INSERTITEMW (WM_USER + 11)
#define CBEM_SETITEMW (WM_USER + 12)
#define CBEM_GETITEMW (WM_USER + 13)
#define CBEM_SETEXTENDEDSTYLE (WM_USER + 14)

typedef struct tagCOMBOBOXEXITEMW {
  UINT mask;
  INT_PTR iItem;     // -1 on insertion: at the end; on CBEM_GETITEMW: the chosen item
  LPWSTR pszText;
  int cchTextMax;    // the size of pszText's buffer on CBEM_GETITEMW, terminator included
  int iImage;
  int iSelectedImage;
  int iOverlay;
  int iIndent;       // in steps of 10 pixels
  LPARAM lParam;
} COMBOBOXEXITEMW, *PCOMBOBOXEXITEMW;
typedef const COMBOBOXEXITEMW* PCCOMBOEXITEMW;
