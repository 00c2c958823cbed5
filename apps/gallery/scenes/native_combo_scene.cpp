// Scene "native-combo": the platform's "ComboBox" and "ComboBoxEx32" on a dialog-coloured
// window - a drop-down list showing its choice, a drop-down with text in its edit, a simple
// combo box with its list, an owner-drawn drop-down list (rows of colour swatches drawn by
// the window) and a ComboBoxEx with images and indented items.
#include "apps/gallery/scenes/scene_support.h"


#include <win/commctrl.h>

#include <array>

namespace talix::gallery {
namespace {

constexpr std::array<COLORREF, 3> kSwatches = {RGB(200, 60, 50), RGB(60, 160, 70), RGB(50, 90, 200)};

// The window's class: it draws the owner-drawn combo box's swatches.
LRESULT CALLBACK FaceProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWITEM) {
    const auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    if (d->CtlType != ODT_COMBOBOX) return FALSE;
    RECT swatch = d->rcItem;
    InflateRect(&swatch, -2, -2);
    FillRect(d->hDC, &d->rcItem, GetSysColorBrush(COLOR_WINDOW));
    if (d->itemID < kSwatches.size()) {
      HBRUSH brush = CreateSolidBrush(kSwatches[d->itemID]);
      FillRect(d->hDC, &swatch, brush);
      DeleteObject(brush);
    }
    return TRUE;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const WCHAR* SwatchFaceClass() {
  static const WCHAR kName[] = u"TalixGalleryComboFace";
  static const bool registered = [] {
    WNDCLASSEXW wc{sizeof(WNDCLASSEXW)};
    wc.lpfnWndProc = FaceProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    wc.lpszClassName = kName;
    return RegisterClassExW(&wc) != 0;
  }();
  return registered ? kName : nullptr;
}

class NativeComboScene : public Scene {
 public:
  const char* Name() const override { return "native-combo"; }

  HWND Create(const Variant& variant) override {
    RECT main = ScaledRect(0, 0, 380, 200);
    HWND window = CreateWindowExW(LayoutExStyle(variant), SwatchFaceClass(), u"Combo boxes",
                                  WS_POPUP, main.left, main.top, main.right - main.left,
                                  main.bottom - main.top, nullptr, nullptr, nullptr, nullptr);
    if (!window) return nullptr;
    font_ = SceneTextFont();
    Chosen(Add(window, u"ComboBox", CBS_DROPDOWNLIST, 10, 10, 170), {u"Phone", u"Computer"}, 0);
    Chosen(Add(window, u"ComboBox", CBS_DROPDOWN, 200, 10, 170), {u"Typed text"}, 0);
    Chosen(Add(window, u"ComboBox", CBS_SIMPLE, 10, 50, 170, 140), {u"One", u"Two", u"Three"}, 1);
    Chosen(Add(window, u"ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 200, 50, 170),
           {u"", u"", u""}, 1);
    AddComboEx(window);
    return window;
  }

  void Release() override {
    if (images_) ImageList_Destroy(images_);
    images_ = nullptr;
    if (font_) DeleteObject(font_);
    font_ = nullptr;
  }

 private:
  HWND Add(HWND parent, const WCHAR* cls, DWORD style, int x, int y, int cx, int cy = 120) {
    const RECT r = ScaledRect(x, y, cx, cy);
    HWND combo = CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, parent, nullptr, nullptr,
                                 nullptr);
    SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return combo;
  }

  static void Chosen(HWND combo, std::initializer_list<const char16_t*> items, int choice) {
    for (const char16_t* item : items)
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageW(combo, CB_SETCURSEL, WPARAM(choice), 0);
  }

  // Two indented items under a first one, each with a swatch image.
  void AddComboEx(HWND parent) {
    HWND ex = Add(parent, WC_COMBOBOXEXW, CBS_DROPDOWNLIST, 200, 100, 170);
    const int side = ScaledRect(0, 0, 0, 14).bottom;
    images_ = ImageList_Create(side, side, ILC_COLOR32, 3, 0);
    for (COLORREF colour : kSwatches) AddSwatch(side, colour);
    SendMessageW(ex, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
    const std::array<const char16_t*, 3> texts = {u"Phones", u"Contacts", u"Messages"};
    for (int i = 0; i < 3; ++i) {
      COMBOBOXEXITEMW item{};
      item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_INDENT;
      item.iItem = -1;
      item.pszText = const_cast<LPWSTR>(texts[size_t(i)]);
      item.iImage = item.iSelectedImage = i;
      item.iIndent = i == 0 ? 0 : 1;
      SendMessageW(ex, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    SendMessageW(ex, CB_SETCURSEL, 1, 0);
  }

  void AddSwatch(int side, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, side, side);
    ReleaseDC(nullptr, screen);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, side, side};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteDC(dc);
    ImageList_Add(images_, bitmap, nullptr);
    DeleteObject(bitmap);
  }

  HFONT font_ = nullptr;
  HIMAGELIST images_ = nullptr;
};

}  // namespace

std::unique_ptr<Scene> MakeNativeComboScene() { return std::make_unique<NativeComboScene>(); }

}  // namespace talix::gallery
