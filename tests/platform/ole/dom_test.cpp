// The XML DOM subset: the reads a folder description needs, and hostile documents that
// must fail to load quickly without reading anything but the file itself.
#include <windows.h>
#include <win/msxml.h>

#include "platform/kernel/path.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class DomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"Msxml2.DOMDocument.3.0", &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                               IID_IXMLDOMDocument, reinterpret_cast<void**>(&document_)), S_OK);
    ASSERT_EQ(OleRun(document_), S_OK);
    EXPECT_EQ(document_->put_validateOnParse(VARIANT_FALSE), S_OK);
    EXPECT_EQ(document_->put_resolveExternals(VARIANT_FALSE), S_OK);
    folder_ = "/tmp/talix-dom-" + std::to_string(getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    mkdir(folder_.c_str(), 0755);
  }
  void TearDown() override {
    if (document_) document_->Release();
    CoUninitialize();
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
    return folder_ + "/" + name;
  }
  // Loads a file given by host path in its Windows form.
  bool Load(const std::string& hostPath) {
    VARIANT source;
    VariantInit(&source);
    source.vt = VT_BSTR;
    source.bstrVal = SysAllocString(talix::HostPathToWin(hostPath).c_str());
    VARIANT_BOOL loaded = VARIANT_TRUE;
    HRESULT hr = document_->load(source, &loaded);
    VariantClear(&source);
    EXPECT_EQ(hr == S_OK, loaded == VARIANT_TRUE);
    return loaded == VARIANT_TRUE;
  }
  // The reads of a folder description: first element of that name, its parent, the
  // parent's first child of that name, its text. "" when any step finds nothing.
  std::u16string ReadText(const char16_t* tag) {
    BSTR name = SysAllocString(tag);
    std::u16string result;
    IXMLDOMNodeList* list = nullptr;
    IXMLDOMNode *first = nullptr, *parent = nullptr, *chosen = nullptr;
    IXMLDOMNodeList* children = nullptr;
    LONG length = 0;
    if (document_->getElementsByTagName(name, &list) == S_OK && list->get_length(&length) == S_OK && length > 0 &&
        list->get_item(0, &first) == S_OK && first->get_parentNode(&parent) == S_OK &&
        parent->selectNodes(name, &children) == S_OK && children->get_item(0, &chosen) == S_OK) {
      BSTR text = nullptr;
      if (chosen->get_text(&text) == S_OK) result.assign(text, SysStringLen(text));
      SysFreeString(text);
    }
    for (IUnknown* object : std::initializer_list<IUnknown*>{list, first, parent, children, chosen})
      if (object) object->Release();
    SysFreeString(name);
    return result;
  }

  IXMLDOMDocument* document_ = nullptr;
  std::string folder_;
};

TEST_F(DomTest, ReadsNamedElementsAtAnyDepth) {
  ASSERT_TRUE(Load(Write("folder.xml",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Folder><Info><Name>\n  Contacts </Name><Forbidden>A</Forbidden></Info>"
      "<Name>second</Name><Note>caf\xC3\xA9 &amp; more</Note></Folder>")));
  EXPECT_EQ(ReadText(u"Name"), u"Contacts");
  EXPECT_EQ(ReadText(u"Forbidden"), u"A");
  EXPECT_EQ(ReadText(u"Note"), u"caf\u00E9 & more");
  EXPECT_EQ(ReadText(u"Missing"), u"");
  BSTR all = SysAllocString(u"*");
  IXMLDOMNodeList* list = nullptr;
  LONG length = 0;
  ASSERT_EQ(document_->getElementsByTagName(all, &list), S_OK);
  list->get_length(&length);
  EXPECT_EQ(length, 6) << "Folder, Info, Name, Forbidden, Name, Note";
  IXMLDOMNode* past = reinterpret_cast<IXMLDOMNode*>(1);
  EXPECT_EQ(list->get_item(6, &past), S_FALSE);
  EXPECT_EQ(past, nullptr);
  list->Release();
  SysFreeString(all);
}

TEST_F(DomTest, RootElementsParentIsTheDocument) {
  ASSERT_TRUE(Load(Write("root.xml", "<Name>Calendar</Name>")));
  EXPECT_EQ(ReadText(u"Name"), u"Calendar");
  BSTR path = SysAllocString(u"Folder/Name");
  IXMLDOMNodeList* list = nullptr;
  EXPECT_EQ(document_->selectNodes(path, &list), E_INVALIDARG) << "only a plain child name";
  SysFreeString(path);
}

TEST_F(DomTest, UnloadedOrMissingDocumentFindsNothing) {
  EXPECT_EQ(ReadText(u"Name"), u"");
  EXPECT_FALSE(Load(folder_ + "/absent.xml"));
  EXPECT_FALSE(Load(Write("empty.xml", "")));
  EXPECT_FALSE(Load(Write("broken.xml", "<Folder><Name>x</Folder>")));
}

struct HostileCase {
  const char* name;
  std::string bytes;
};

std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  text += "<Name>Contacts</Name>";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

std::string BillionLaughs() {
  std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
  for (int i = 1; i <= 9; ++i) {
    text += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) text += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
    text += "\">\n";
  }
  return text + "]>\n<Folder><Name>&lol9;</Name></Folder>";
}

TEST_F(DomTest, HostileDocumentsFailQuicklyAndReadNothingElse) {
  std::string secret = Write("secret.txt", "Contacts");
  const HostileCase cases[] = {
    {"external entity naming a local file",
     "<?xml version=\"1.0\"?><!DOCTYPE f [<!ENTITY x SYSTEM \"file://" + secret + "\">]>"
     "<Folder><Name>&x;</Name></Folder>"},
    {"external DTD on the network",
     "<?xml version=\"1.0\"?><!DOCTYPE f SYSTEM \"http://192.0.2.1/f.dtd\"><Folder><Name>Contacts</Name></Folder>"},
    {"billion laughs", BillionLaughs()},
    {"10 000-deep nesting", Nested(10000)},
    {"invalid UTF-8", "<Folder><Name>Cont\xC3\x28" "acts</Name></Folder>"},
    {"overlong", "<Folder><Name>Contacts</Name>" + std::string(1 << 20, ' ') + "</Folder>"},
    {"UTF-16 DOCTYPE", std::string("\xFF\xFE<\0!\0D\0O\0C\0T\0Y\0P\0E\0 \0f\0>\0<\0f\0/\0>\0", 34)},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Load(Write("hostile.xml", c.bytes)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(ReadText(u"Name"), u"") << "nothing of a refused document remains";
  }
  ASSERT_TRUE(Load(Write("deep-enough.xml", Nested(200))));
  EXPECT_EQ(ReadText(u"Name"), u"Contacts");
}

}  // namespace
