// BSTR, VARIANT and SAFEARRAY as automation interfaces pass them.
//
// A BSTR points at UTF-16 text preceded by its length in bytes (a 32-bit prefix) and
// followed by a terminator; it may hold embedded nulls. SysFreeString(nullptr) does
// nothing. SAFEARRAYs hold VT_BSTR (copied in, freed with the array), VT_I4 or
// VT_UNKNOWN elements (AddRef'd in, released with the array).
#pragma once

#include <win/com.h>

typedef WCHAR OLECHAR;
typedef OLECHAR* BSTR;
typedef const OLECHAR* LPCOLESTR;
typedef unsigned short VARTYPE;
typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

enum VARENUM : VARTYPE {
  VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_BSTR = 8, VT_DISPATCH = 9,
  VT_ERROR = 10, VT_BOOL = 11, VT_VARIANT = 12, VT_UNKNOWN = 13, VT_UI4 = 19,
  VT_ARRAY = 0x2000, VT_BYREF = 0x4000,
};

#ifndef E_UNEXPECTED
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#endif
#define DISP_E_BADVARTYPE ((HRESULT)0x80020008L)
#define DISP_E_ARRAYISLOCKED ((HRESULT)0x8002000DL)
#define DISP_E_BADINDEX ((HRESULT)0x8002000BL)

typedef struct tagSAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
} SAFEARRAYBOUND, *LPSAFEARRAYBOUND;

typedef struct tagSAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  PVOID pvData;
  SAFEARRAYBOUND rgsabound[1];
} SAFEARRAY, *LPSAFEARRAY;

#define FADF_BSTR 0x0100
#define FADF_UNKNOWN 0x0200
#define FADF_HAVEVARTYPE 0x0080

typedef struct tagVARIANT {
  VARTYPE vt;
  WORD wReserved1, wReserved2, wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    SHORT iVal;
    ULONG ulVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    SAFEARRAY* parray;
    PVOID byref;
  };
} VARIANT, VARIANTARG, *LPVARIANT;

WINBASEAPI BSTR SysAllocString(const OLECHAR* psz);
WINBASEAPI BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
WINBASEAPI BSTR SysAllocStringByteLen(LPCSTR psz, UINT len);
WINBASEAPI void SysFreeString(BSTR bstrString);
WINBASEAPI UINT SysStringLen(BSTR pbstr);
WINBASEAPI UINT SysStringByteLen(BSTR bstr);

WINBASEAPI void VariantInit(VARIANTARG* pvarg);
WINBASEAPI HRESULT VariantClear(VARIANTARG* pvarg);
WINBASEAPI HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);

WINBASEAPI SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound);
WINBASEAPI SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
WINBASEAPI HRESULT SafeArrayDestroy(SAFEARRAY* psa);
WINBASEAPI UINT SafeArrayGetDim(SAFEARRAY* psa);
WINBASEAPI UINT SafeArrayGetElemsize(SAFEARRAY* psa);
WINBASEAPI HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
WINBASEAPI HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
WINBASEAPI HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
WINBASEAPI HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
WINBASEAPI HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
WINBASEAPI HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
WINBASEAPI HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);
