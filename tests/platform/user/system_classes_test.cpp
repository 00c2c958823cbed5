// Every system class has a window procedure of its own: a class still registered with the
// shared placeholder procedure (which only calls DefWindowProcW, so that creating such a
// window succeeds and does nothing) is found because it shares its procedure with another.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// The classes every process has.
const char16_t* const kSystemClasses[] = {
    u"Button", u"Static", u"Edit", u"ComboBox", u"ListBox", u"ScrollBar",
    u"#32770", u"#32768", u"SysTabControl32", u"tooltips_class32", u"SysHeader32",
    u"ComboBoxEx32",
    u"SysListView32",
};

// Known placeholders that are being replaced; remove a name when its control lands.
const std::set<std::u16string> kKnownPlaceholders = {};

TEST(SystemClassesTest, NoSystemClassIsAPlaceholder) {
  std::map<WNDPROC, std::u16string> owners;
  for (const char16_t* name : kSystemClasses) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    ASSERT_TRUE(GetClassInfoExW(nullptr, name, &wc)) << "missing " << std::string(name, name + std::char_traits<char16_t>::length(name));
    ASSERT_NE(wc.lpfnWndProc, nullptr);
    EXPECT_NE(wc.lpfnWndProc, &DefWindowProcW);
    if (kKnownPlaceholders.count(name)) continue;
    auto [it, fresh] = owners.emplace(wc.lpfnWndProc, name);
    EXPECT_TRUE(fresh) << "shares its procedure with " << std::string(it->second.begin(), it->second.end());
  }
  // A placeholder's procedure is shared with the known placeholders too.
  for (const std::u16string& name : kKnownPlaceholders) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(nullptr, name.c_str(), &wc)) continue;
    EXPECT_EQ(owners.count(wc.lpfnWndProc), 0u)
        << std::string(name.begin(), name.end()) << " shares its procedure with a real control";
  }
}

}  // namespace
