// Scene "native-edit": the platform's "Edit" control on a dialog-coloured window - a
// single line with a selection, a password, a read-only line, a number field, Hebrew in
// right-to-left reading, mixed Hebrew and Latin text, and a wrapped multi-line edit.
// Selections show without the focus (ES_NOHIDESEL), so the picture needs no active window.
#include "apps/gallery/scenes/scene_support.h"

#include "frame/QuorLib.h"

#include <cmath>

namespace talix::gallery {
namespace {

struct EditPlace {
  int x, y, cx, cy;
  DWORD style, exStyle;
  const char16_t* text;
  int selFrom, selTo;
};

class NativeEditScene : public Scene {
 public:
  const char* Name() const override { return "native-edit"; }

  HWND Create(const Variant& variant) override {
    RECT main = ScaledRect(0, 0, 360, 250);
    HWND window = CreateWindowExW(LayoutExStyle(variant), FaceClass(), u"Edits", WS_POPUP,
                                  main.left, main.top, main.right - main.left,
                                  main.bottom - main.top, nullptr, nullptr, nullptr, nullptr);
    if (!window) return nullptr;
    font_ = CreateFontW(-int(std::lround(13 * CQuorLib::GetScaleY())), 0, 0, 0, FW_NORMAL, FALSE,
                        FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH, u"Liberation Sans");
    for (const EditPlace& place : kPlaces) Add(window, place);
    return window;
  }

  void Release() override {
    if (font_) DeleteObject(font_);
    font_ = nullptr;
  }

 private:
  static constexpr DWORD kLine = ES_AUTOHSCROLL | ES_NOHIDESEL | WS_BORDER;
  static constexpr EditPlace kPlaces[] = {
      {10, 10, 160, 22, kLine, 0, u"Selected words here", 9, 14},
      {190, 10, 160, 22, kLine | ES_PASSWORD, 0, u"secret", 0, 0},
      {10, 42, 160, 22, kLine | ES_READONLY, 0, u"Read only", 0, 0},
      {190, 42, 160, 22, kLine | ES_NUMBER, WS_EX_CLIENTEDGE, u"0123456789", 0, 0},
      {10, 74, 160, 22, kLine, WS_EX_RTLREADING, u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", 0, 0},
      {190, 74, 160, 22, kLine, 0, u"Phone \u05D8\u05DC\u05E4\u05D5\u05DF 054", 6, 11},
      {10, 106, 340, 130, ES_MULTILINE | ES_NOHIDESEL | WS_BORDER, WS_EX_CLIENTEDGE,
       u"A multi-line edit wraps its words at the right edge of the field, and keeps "
       u"hard line breaks.\r\nSecond paragraph.",
       2, 12},
  };

  void Add(HWND parent, const EditPlace& p) {
    RECT r = ScaledRect(p.x, p.y, p.cx, p.cy);
    HWND edit = CreateWindowExW(p.exStyle, u"Edit", p.text, WS_CHILD | WS_VISIBLE | p.style,
                                r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                                nullptr, nullptr, nullptr);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    SendMessageW(edit, EM_SETSEL, WPARAM(p.selFrom), LPARAM(p.selTo));
  }

  HFONT font_ = nullptr;
};

}  // namespace

std::unique_ptr<Scene> MakeNativeEditScene() { return std::make_unique<NativeEditScene>(); }

}  // namespace talix::gallery
