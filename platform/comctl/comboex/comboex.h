// The "ComboBoxEx32" class: a combo box whose items carry an image, a selected image, an
// indent and a value, drawn by the control itself.
//
// It holds an inner "ComboBox" child (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, the kind from
// the low bits of the outer style) that fills it and keeps the items' texts; the outer
// window keeps the rest of each item, in the same order. Items come and go through
// CBEM_INSERTITEMW, CBEM_SETITEMW, CBEM_DELETEITEM and CB_RESETCONTENT; the other CB_
// messages go to the inner combo box. The inner combo box's notifications reach the
// parent as the outer window's (its id, its handle).
//
// Drawing: each item is its image (the selected image when the item is selected and has
// one) at the left of its text on the row; list rows are moved right by 10 pixels per
// indent step, the field is not. Rows are as tall as the taller of the images and the
// font, plus 2.
//
// Limits: overlays are kept, not drawn; no extended styles (CBES_EX_*) are acted on;
// CBEM_HASEDITCHANGED answers FALSE.
#pragma once

#include <windows.h>

namespace talix::comctl::comboex {

constexpr int kComboExExtraBytes = sizeof(LONG_PTR);
constexpr int kIndentStep = 10;

LRESULT CALLBACK ComboExProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace talix::comctl::comboex
