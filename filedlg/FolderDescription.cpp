#include "filedlg/FolderDescription.h"

#include <win/shlwapi.h>

#include <algorithm>

namespace talix::filedlg {
namespace {

constexpr WCHAR kDocumentProgId[] = u"Msxml2.DOMDocument.3.0";

template <typename Interface>
void ReleaseInto(Interface** slot, Interface* value) {
  if (*slot) (*slot)->Release();
  *slot = value;
}

HRESULT DocumentClass(CLSID* clsid) {
  return kDocumentProgId[0] == u'{' ? CLSIDFromString(kDocumentProgId, clsid)
                                    : CLSIDFromProgID(kDocumentProgId, clsid);
}

IXMLDOMDocument* CreateDocument() {
  CLSID clsid{};
  if (FAILED(DocumentClass(&clsid))) return nullptr;
  IUnknown* unknown = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr,
                              CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
                              IID_IUnknown, reinterpret_cast<void**>(&unknown))) ||
      !unknown)
    return nullptr;
  IXMLDOMDocument* document = nullptr;
  if (SUCCEEDED(OleRun(unknown)))
    unknown->QueryInterface(IID_IXMLDOMDocument, reinterpret_cast<void**>(&document));
  unknown->Release();
  return document;
}

bool LoadFile(IXMLDOMDocument* document, const WCHAR* path) {
  if (FAILED(document->put_validateOnParse(VARIANT_FALSE)) ||
      FAILED(document->put_resolveExternals(VARIANT_FALSE)))
    return false;
  VARIANT source;
  VariantInit(&source);
  source.vt = VT_BSTR;
  source.bstrVal = SysAllocString(path);
  VARIANT_BOOL success = VARIANT_FALSE;
  HRESULT result = source.bstrVal ? document->load(source, &success) : E_OUTOFMEMORY;
  VariantClear(&source);
  return result == S_OK && success == VARIANT_TRUE;
}

}  // namespace

CFolderDescription::~CFolderDescription() { ReleaseAll(); }

void CFolderDescription::ReleaseAll() {
  ReleaseInto<IXMLDOMNode>(&m_pElement, nullptr);
  ReleaseInto<IXMLDOMNodeList>(&m_pNodeList, nullptr);
  ReleaseInto<IXMLDOMDocument>(&m_pDocument, nullptr);
  m_bLoaded = false;
}

bool CFolderDescription::Open(const WCHAR* path) {
  ReleaseAll();
  if (!path || !PathFileExistsW(path)) return false;
  m_pDocument = CreateDocument();
  m_bLoaded = m_pDocument && LoadFile(m_pDocument, path);
  return m_bLoaded;
}

// The first element named `tag`, then the first child of that name of its parent.
LONG CFolderDescription::SelectElement(const WCHAR* tag) {
  BSTR name = SysAllocString(tag);
  IXMLDOMNodeList* list = nullptr;
  LONG length = 0;
  HRESULT found = m_pDocument->getElementsByTagName(name, &list);
  ReleaseInto(&m_pNodeList, SUCCEEDED(found) ? list : nullptr);
  if (!m_pNodeList || FAILED(m_pNodeList->get_length(&length)) || length == 0) {
    SysFreeString(name);
    return kDescriptionNoElement;
  }
  IXMLDOMNode* node = nullptr;
  ReleaseInto(&m_pElement, m_pNodeList->get_item(0, &node) == S_OK ? node : nullptr);
  IXMLDOMNode* parent = nullptr;
  LONG status = !m_pElement ? kDescriptionNoItem
                : m_pElement->get_parentNode(&parent) != S_OK || !parent ? kDescriptionNoParent
                                                                          : 0;
  IXMLDOMNodeList* children = nullptr;
  if (status == 0 && (FAILED(parent->selectNodes(name, &children)) || !children ||
                      FAILED(children->get_length(&length)) || length == 0))
    status = kDescriptionNoElement;
  if (status == 0) {
    ReleaseInto(&m_pElement, children->get_item(0, &node) == S_OK ? node : nullptr);
    if (!m_pElement) status = kDescriptionNoItem;
  }
  if (children) children->Release();
  if (parent) parent->Release();
  SysFreeString(name);
  return status;
}

LONG CFolderDescription::ReadText(const WCHAR* tag, WCHAR* out) {
  if (!out) return kDescriptionNoText;
  out[0] = 0;
  if (!m_bLoaded || !tag) return kDescriptionNotLoaded;
  if (LONG status = SelectElement(tag)) return status;
  BSTR text = nullptr;
  if (FAILED(m_pElement->get_text(&text)) || !text) return kDescriptionNoText;
  size_t length = std::min<size_t>(SysStringLen(text), kFolderTextLimit);
  std::copy(text, text + length, out);
  out[length] = 0;
  SysFreeString(text);
  return 0;
}

}  // namespace talix::filedlg
