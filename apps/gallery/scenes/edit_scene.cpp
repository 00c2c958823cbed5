// Scene "edit": skinned edits (the outline over each border) on a skinned panel - a single
// line with a selection and the caret, a password, a read-only line, Hebrew in
// right-to-left reading, mixed Hebrew and Latin text, and a wrapped multi-line edit.
// Selections show without the focus (ES_NOHIDESEL); the first edit holds the focus, so
// its caret shows.
#include "apps/gallery/scenes/picture_skin.h"
#include "apps/gallery/scenes/scene_support.h"

#include "controls/QuorEditCtrl.h"
#include "resources/theme/theme_ids.h"
#include "skin/QuorWindowImpl.h"

#include <array>

namespace talix::gallery {
namespace {

struct Field {
  int x, y, cx, cy;
  DWORD style, exStyle;
  const char16_t* text;
  int selFrom, selTo;
};

constexpr DWORD kLine = ES_AUTOHSCROLL | ES_NOHIDESEL;
constexpr std::array<Field, 6> kFields = {{
    {12, 12, 160, 22, kLine, 0, u"Selected words here", 9, 14},
    {188, 12, 160, 22, kLine | ES_PASSWORD, 0, u"secret", 0, 0},
    {12, 46, 160, 22, kLine | ES_READONLY, 0, u"Read only", 0, 0},
    {188, 46, 160, 22, kLine, WS_EX_RTLREADING, u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", 0, 0},
    {12, 80, 336, 22, kLine, 0, u"Call \u05D8\u05DC\u05E4\u05D5\u05DF 054 today", 5, 10},
    {12, 114, 336, 64, ES_MULTILINE | ES_NOHIDESEL, 0,
     u"A multi-line edit wraps its words at the right edge of the field.\r\nSecond line.", 0, 0},
}};

class EditScene : public Scene {
 public:
  const char* Name() const override { return "edit"; }

  HWND Create(const Variant& variant) override {
    panelSkin_.Load();
    RECT main = ScaledRect(0, 0, 360, 192);
    if (!panel_.Create(PanelClass(), nullptr, main, u"Edits", 0, WS_POPUP, LayoutExStyle(variant),
                       nullptr))
      return nullptr;
    panel_.SetSkin(&panelSkin_);
    font_ = SceneTextFont();
    for (size_t i = 0; i < kFields.size(); ++i) Add(edits_[i], kFields[i]);
    SetFocus(edits_[0].m_hWnd);
    SendMessageW(edits_[0].m_hWnd, EM_SETSEL, WPARAM(kFields[0].selFrom), LPARAM(kFields[0].selTo));
    return panel_.m_hWnd;
  }

  void Release() override {
    panelSkin_.Unload();
    if (font_) DeleteObject(font_);
    font_ = nullptr;
  }

 private:
  void Add(CQuorEditCtrl& control, const Field& f) {
    const RECT r = ScaledRect(f.x, f.y, f.cx, f.cy);
    HWND edit = CreateWindowExW(f.exStyle, u"Edit", f.text, WS_CHILD | WS_VISIBLE | f.style,
                                r.left, r.top, r.right - r.left, r.bottom - r.top, panel_.m_hWnd,
                                nullptr, nullptr, nullptr);
    if (!edit || !control.SubclassWindow(edit)) return;
    SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageW(edit, EM_SETSEL, WPARAM(f.selFrom), LPARAM(f.selTo));
  }

  PictureSkin panelSkin_{PictureSkinDef{IDB_PANEL_CENTRE, IDS_COLOR_ITEM_BACKGROUND, 0, true}};
  CQuorWindowImpl<PictureSkin> panel_;
  std::array<CQuorEditCtrl, kFields.size()> edits_;
  HFONT font_ = nullptr;
};

}  // namespace

std::unique_ptr<Scene> MakeEditScene() { return std::make_unique<EditScene>(); }

}  // namespace talix::gallery
