// The DOM subset's objects: the document, element nodes and node lists, each holding the
// parsed document alive while it exists. Registered as the built-in class
// "Msxml2.DOMDocument.3.0".
#include <win/msxml.h>

#include "platform/kernel/utf.h"
#include "platform/ole/class_table.h"
#include "platform/ole/xml_document.h"

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace talix::ole {
namespace {

using DocumentRef = std::shared_ptr<XmlDocument>;

template <typename Interface>
class ComObject : public Interface {
 public:
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  virtual ~ComObject() = default;

 protected:
  // Answers IUnknown and the interfaces given, else E_NOINTERFACE.
  HRESULT Answer(REFIID riid, void** ppv, std::initializer_list<IID> known) {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    bool found = IsEqualGUID(riid, IID_IUnknown);
    for (const IID& iid : known) found = found || IsEqualGUID(riid, iid);
    if (!found) return E_NOINTERFACE;
    *ppv = this;
    AddRef();
    return S_OK;
  }

 private:
  std::atomic<ULONG> references_{1};
};

std::string NameOf(xmlNodePtr node) {
  std::string name = node->ns && node->ns->prefix ? reinterpret_cast<const char*>(node->ns->prefix) + std::string(":") : "";
  return name + reinterpret_cast<const char*>(node->name);
}

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

BSTR TextOf(xmlNodePtr node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::u16string text = FromUtf8(content ? reinterpret_cast<const char*>(content) : "");
  xmlFree(content);
  size_t first = 0, last = text.size();
  while (first < last && IsSpace(text[first])) ++first;
  while (last > first && IsSpace(text[last - 1])) --last;
  return SysAllocStringLen(text.data() + first, static_cast<UINT>(last - first));
}

class NodeList : public ComObject<IXMLDOMNodeList> {
 public:
  NodeList(DocumentRef document, std::vector<xmlNodePtr> nodes) : document_(std::move(document)), nodes_(std::move(nodes)) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return Answer(riid, ppv, {IID_IXMLDOMNodeList}); }
  HRESULT get_length(LONG* length) override {
    if (!length) return E_POINTER;
    *length = static_cast<LONG>(nodes_.size());
    return S_OK;
  }
  HRESULT get_item(LONG index, IXMLDOMNode** node) override;

 private:
  DocumentRef document_;
  std::vector<xmlNodePtr> nodes_;
};

// An element, or the document node itself (the parent of the root element).
class Node : public ComObject<IXMLDOMNode> {
 public:
  Node(DocumentRef document, xmlNodePtr node) : document_(std::move(document)), node_(node) {}
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return Answer(riid, ppv, {IID_IXMLDOMNode}); }
  HRESULT get_nodeName(BSTR* name) override {
    if (!name) return E_POINTER;
    *name = SysAllocString(FromUtf8(node_->type == XML_DOCUMENT_NODE ? "#document" : NameOf(node_)).c_str());
    return S_OK;
  }
  HRESULT get_text(BSTR* text) override {
    if (!text) return E_POINTER;
    *text = TextOf(node_);
    return S_OK;
  }
  HRESULT get_parentNode(IXMLDOMNode** parent) override {
    if (!parent) return E_POINTER;
    *parent = node_->parent ? new Node(document_, node_->parent) : nullptr;
    return *parent ? S_OK : S_FALSE;
  }
  HRESULT selectNodes(BSTR childName, IXMLDOMNodeList** list) override;

 private:
  DocumentRef document_;
  xmlNodePtr node_;
};

HRESULT NodeList::get_item(LONG index, IXMLDOMNode** node) {
  if (!node) return E_POINTER;
  bool inside = index >= 0 && static_cast<size_t>(index) < nodes_.size();
  *node = inside ? new Node(document_, nodes_[static_cast<size_t>(index)]) : nullptr;
  return inside ? S_OK : S_FALSE;
}

// Only a plain child name is understood ("Name"); any other path expression is refused.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/[]@()*|=.: \t") == std::string::npos;
}

HRESULT Node::selectNodes(BSTR childName, IXMLDOMNodeList** list) {
  if (!list) return E_POINTER;
  *list = nullptr;
  std::string wanted = ToUtf8(childName);
  if (!IsPlainName(wanted)) return E_INVALIDARG;
  std::vector<xmlNodePtr> found;
  for (xmlNodePtr child = node_->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE && NameOf(child) == wanted) found.push_back(child);
  *list = new NodeList(document_, std::move(found));
  return S_OK;
}

// Every element below `node` named `name` ("*": every element), in document order.
void CollectElements(xmlNodePtr node, const std::string& name, std::vector<xmlNodePtr>* found) {
  for (xmlNodePtr child = node->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    if (name == "*" || NameOf(child) == name) found->push_back(child);
    CollectElements(child, name, found);
  }
}

// Before a successful load, and after a failed one, the document is empty (no root).
DocumentRef EmptyDocument() { return std::make_shared<XmlDocument>(xmlNewDoc(BAD_CAST "1.0")); }

class Document : public ComObject<IXMLDOMDocument> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    return Answer(riid, ppv, {IID_IXMLDOMDocument, IID_IXMLDOMNode});
  }
  // The node operations are those of the document node.
  HRESULT get_nodeName(BSTR* name) override { return Root().get_nodeName(name); }
  HRESULT get_text(BSTR* text) override { return Root().get_text(text); }
  HRESULT get_parentNode(IXMLDOMNode** parent) override { return Root().get_parentNode(parent); }
  HRESULT selectNodes(BSTR childName, IXMLDOMNodeList** list) override {
    return Root().selectNodes(childName, list);
  }
  HRESULT put_validateOnParse(VARIANT_BOOL) override { return S_OK; }    // never validates
  HRESULT put_resolveExternals(VARIANT_BOOL) override { return S_OK; }  // never resolves
  HRESULT load(VARIANT source, VARIANT_BOOL* success) override {
    if (success) *success = VARIANT_FALSE;
    if (source.vt != VT_BSTR || !source.bstrVal) return E_INVALIDARG;
    DocumentRef loaded = LoadXmlDocument(std::u16string(source.bstrVal, SysStringLen(source.bstrVal)));
    document_ = loaded ? loaded : EmptyDocument();
    if (success) *success = loaded ? VARIANT_TRUE : VARIANT_FALSE;
    return loaded ? S_OK : S_FALSE;
  }
  HRESULT getElementsByTagName(BSTR tagName, IXMLDOMNodeList** list) override {
    if (!list) return E_POINTER;
    std::vector<xmlNodePtr> found;
    CollectElements(reinterpret_cast<xmlNodePtr>(document_->doc), ToUtf8(tagName), &found);
    *list = new NodeList(document_, std::move(found));
    return S_OK;
  }

 private:
  Node Root() { return Node(document_, reinterpret_cast<xmlNodePtr>(document_->doc)); }

  DocumentRef document_ = EmptyDocument();
};

HRESULT MakeDocument(REFIID riid, void** ppv) {
  Document* document = new Document;
  HRESULT hr = document->QueryInterface(riid, ppv);
  document->Release();
  return hr;
}

struct Registration {
  Registration() { RegisterBuiltInClass(CLSID_DOMDocument30, u"Msxml2.DOMDocument.3.0", MakeDocument); }
} registration;

}  // namespace
}  // namespace talix::ole
