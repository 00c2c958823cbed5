// The XML DOM subset "Msxml2.DOMDocument.3.0": load a file, find elements by tag name,
// walk node lists and parents, read text, and select child elements by plain name.
//
// Safety of load(): the file is read by this code (at most 1 MiB), never from the network;
// a document with a document type declaration is refused, so no entity, internal or
// external, is ever defined or expanded; nesting deeper than 256 elements, malformed XML
// and invalid UTF-8 fail the load and leave the document empty. validateOnParse and
// resolveExternals are accepted, but neither turns validation or external resolution on.
// Text is the concatenated text of the node and its descendants, without leading and
// trailing white space.
//
// Errors are HRESULTs; load() answers S_OK with VARIANT_TRUE, or S_FALSE with VARIANT_FALSE.
#pragma once

#include <win/oleauto.h>

class TALIX_EXPORT IXMLDOMNodeList;

class TALIX_EXPORT IXMLDOMNode : public IUnknown {
 public:
  virtual HRESULT get_nodeName(BSTR* name) = 0;
  virtual HRESULT get_text(BSTR* text) = 0;
  virtual HRESULT get_parentNode(IXMLDOMNode** parent) = 0;  // S_FALSE and null at the top
  virtual HRESULT selectNodes(BSTR childName, IXMLDOMNodeList** list) = 0;

 protected:
  ~IXMLDOMNode() = default;
};

class TALIX_EXPORT IXMLDOMNodeList : public IUnknown {
 public:
  virtual HRESULT get_length(LONG* length) = 0;
  virtual HRESULT get_item(LONG index, IXMLDOMNode** node) = 0;  // S_FALSE and null past the end

 protected:
  ~IXMLDOMNodeList() = default;
};

class TALIX_EXPORT IXMLDOMDocument : public IXMLDOMNode {
 public:
  virtual HRESULT put_validateOnParse(VARIANT_BOOL validate) = 0;
  virtual HRESULT put_resolveExternals(VARIANT_BOOL resolve) = 0;
  virtual HRESULT load(VARIANT source, VARIANT_BOOL* success) = 0;  // source: VT_BSTR path
  virtual HRESULT getElementsByTagName(BSTR tagName, IXMLDOMNodeList** list) = 0;

 protected:
  ~IXMLDOMDocument() = default;
};

// {F5078F32-C551-11D3-89B9-0000F81FE221}, ProgID "Msxml2.DOMDocument.3.0".
inline constexpr CLSID CLSID_DOMDocument30 = {0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};
inline constexpr IID IID_IXMLDOMNode = {0x2933BF80, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID IID_IXMLDOMDocument = {0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID IID_IXMLDOMNodeList = {0x2933BF82, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
