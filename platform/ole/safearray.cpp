// SAFEARRAYs of VT_BSTR, VT_I4, VT_UI4 and VT_UNKNOWN. The element type is kept in a
// word before the descriptor; bounds are stored in the order they are given, and
// dimension 1 is the first of them. Indices address elements in that order, the last
// dimension varying fastest.
#include <win/oleauto.h>

#include <cstdlib>
#include <cstring>

namespace {

struct Header {
  VARTYPE vt;
  SAFEARRAY array;  // followed by cDims - 1 more bounds
};

Header* HeaderOf(SAFEARRAY* psa) {
  return reinterpret_cast<Header*>(reinterpret_cast<char*>(psa) - offsetof(Header, array));
}

ULONG ElementSize(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR: return sizeof(BSTR);
    case VT_UNKNOWN: return sizeof(IUnknown*);
    case VT_I4: case VT_UI4: return sizeof(LONG);
    default: return 0;
  }
}

size_t ElementCount(const SAFEARRAY* psa) {
  size_t count = 1;
  for (USHORT d = 0; d < psa->cDims; ++d) count *= psa->rgsabound[d].cElements;
  return count;
}

// The element's address, or null for an index out of bounds.
char* ElementAt(SAFEARRAY* psa, const LONG* indices) {
  size_t linear = 0;
  for (USHORT d = 0; d < psa->cDims; ++d) {
    const SAFEARRAYBOUND& bound = psa->rgsabound[d];
    LONG offset = indices[d] - bound.lLbound;
    if (offset < 0 || static_cast<ULONG>(offset) >= bound.cElements) return nullptr;
    linear = linear * bound.cElements + static_cast<size_t>(offset);
  }
  return static_cast<char*>(psa->pvData) + linear * psa->cbElements;
}

void ReleaseElement(VARTYPE vt, char* element) {
  if (vt == VT_BSTR) SysFreeString(*reinterpret_cast<BSTR*>(element));
  if (vt == VT_UNKNOWN)
    if (IUnknown* unknown = *reinterpret_cast<IUnknown**>(element)) unknown->Release();
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound) {
  ULONG size = ElementSize(vt);
  if (!size || cDims == 0 || cDims > 64 || !rgsabound) return nullptr;
  size_t bytes = sizeof(Header) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
  auto* header = static_cast<Header*>(std::calloc(1, bytes));
  if (!header) return nullptr;
  header->vt = vt;
  SAFEARRAY* psa = &header->array;
  psa->cDims = static_cast<USHORT>(cDims);
  psa->cbElements = size;
  psa->fFeatures = FADF_HAVEVARTYPE | (vt == VT_BSTR ? FADF_BSTR : vt == VT_UNKNOWN ? FADF_UNKNOWN : 0);
  std::memcpy(psa->rgsabound, rgsabound, cDims * sizeof(SAFEARRAYBOUND));
  size_t count = ElementCount(psa);
  psa->pvData = count ? std::calloc(count, size) : nullptr;
  if (count && !psa->pvData) {
    std::free(header);
    return nullptr;
  }
  return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  SAFEARRAYBOUND bound{cElements, lLbound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (!psa) return S_OK;
  if (psa->cLocks) return DISP_E_ARRAYISLOCKED;
  VARTYPE vt = HeaderOf(psa)->vt;
  size_t count = ElementCount(psa);
  for (size_t i = 0; i < count; ++i) ReleaseElement(vt, static_cast<char*>(psa->pvData) + i * psa->cbElements);
  std::free(psa->pvData);
  std::free(HeaderOf(psa));
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* psa) { return psa ? psa->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
  if (!psa || !pvt) return E_INVALIDARG;
  *pvt = HeaderOf(psa)->vt;
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
  if (!psa || !plLbound) return E_INVALIDARG;
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  *plLbound = psa->rgsabound[nDim - 1].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
  if (!psa || !plUbound) return E_INVALIDARG;
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& bound = psa->rgsabound[nDim - 1];
  *plUbound = bound.lLbound + static_cast<LONG>(bound.cElements) - 1;
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices || !pv) return E_INVALIDARG;
  char* element = ElementAt(psa, rgIndices);
  if (!element) return DISP_E_BADINDEX;
  VARTYPE vt = HeaderOf(psa)->vt;
  if (vt == VT_BSTR) {
    BSTR text = *reinterpret_cast<BSTR*>(element);
    BSTR copy = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
    if (text && !copy) return E_OUTOFMEMORY;
    *static_cast<BSTR*>(pv) = copy;
    return S_OK;
  }
  std::memcpy(pv, element, psa->cbElements);
  if (vt == VT_UNKNOWN)
    if (IUnknown* unknown = *static_cast<IUnknown**>(pv)) unknown->AddRef();
  return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices) return E_INVALIDARG;
  char* element = ElementAt(psa, rgIndices);
  if (!element) return DISP_E_BADINDEX;
  VARTYPE vt = HeaderOf(psa)->vt;
  if (vt == VT_BSTR) {  // pv is the BSTR itself
    BSTR text = static_cast<BSTR>(pv);
    BSTR copy = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
    if (text && !copy) return E_OUTOFMEMORY;
    ReleaseElement(vt, element);
    *reinterpret_cast<BSTR*>(element) = copy;
  } else if (vt == VT_UNKNOWN) {  // pv is the interface pointer itself
    auto* unknown = static_cast<IUnknown*>(pv);
    if (unknown) unknown->AddRef();
    ReleaseElement(vt, element);
    *reinterpret_cast<IUnknown**>(element) = unknown;
  } else {
    if (!pv) return E_INVALIDARG;
    std::memcpy(element, pv, psa->cbElements);
  }
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
  if (!psa || !ppvData) return E_INVALIDARG;
  ++psa->cLocks;
  *ppvData = psa->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  if (psa->cLocks == 0) return E_UNEXPECTED;
  --psa->cLocks;
  return S_OK;
}
