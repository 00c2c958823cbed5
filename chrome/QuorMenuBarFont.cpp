#include "chrome/QuorMenuBarFont.h"

#include "frame/ResHandler.h"
#include "frame/ResourceLoaders.h"

namespace talix::chrome {
namespace {

// Languages whose scripts already read well at the base height.
bool KeepsBaseHeight(const WCHAR* language) {
  for (const WCHAR* name : {u"jpn", u"chi-hk", u"chi-sc", u"chi-tc"})
    if (_wcsicmp(language, name) == 0) return true;
  return false;
}

const WCHAR* LanguageName() {
  CResHandler* handler = talix::frame::ResourceHandler();
  if (!handler) return nullptr;
  if (!handler->GetLanguageName()) handler->GetLanguageModule();
  return handler->GetLanguageName();
}

}  // namespace

HFONT CreateMenuBarFont(LONG height) {
  LOGFONTW lf{};
  KvnLoadFont(&lf);
  const WCHAR* language = LanguageName();
  lf.lfHeight = (language && !KeepsBaseHeight(language)) ? height + 2 : height;
  lf.lfWeight = FW_BOLD;
  return CreateFontIndirectW(&lf);
}

}  // namespace talix::chrome
