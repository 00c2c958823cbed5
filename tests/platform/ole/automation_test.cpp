// BSTR, SAFEARRAY and VARIANT: lengths and ownership as automation callers rely on them.
#include <windows.h>
#include <win/oleauto.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BstrTest, CarriesItsLengthIncludingEmbeddedNulls) {
  BSTR text = SysAllocString(u"Phone");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 5u);
  EXPECT_EQ(SysStringByteLen(text), 10u);
  EXPECT_EQ(text[5], u'\0') << "terminated";
  const char16_t withNull[] = {u'a', u'\0', u'b'};
  BSTR embedded = SysAllocStringLen(withNull, 3);
  EXPECT_EQ(SysStringLen(embedded), 3u);
  EXPECT_EQ(std::u16string(embedded, 3), std::u16string(withNull, 3));
  BSTR blank = SysAllocStringLen(nullptr, 4);
  EXPECT_EQ(SysStringLen(blank), 4u);
  EXPECT_EQ(std::u16string(blank, 4), std::u16string(4, u'\0'));
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
  for (BSTR b : {text, embedded, blank}) SysFreeString(b);
}

TEST(SafeArrayTest, VectorOfBstrCopiesInAndOut) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 1, 3);
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(SafeArrayGetDim(array), 1u);
  LONG lower = 0, upper = 0;
  EXPECT_EQ(SafeArrayGetLBound(array, 1, &lower), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(array, 1, &upper), S_OK);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 3);
  EXPECT_EQ(SafeArrayGetLBound(array, 2, &lower), DISP_E_BADINDEX);
  VARTYPE vt = VT_EMPTY;
  EXPECT_EQ(SafeArrayGetVartype(array, &vt), S_OK);
  EXPECT_EQ(vt, VT_BSTR);

  const char16_t* texts[] = {u"TK-500", u"OJ-21", u"ZA-9"};
  for (LONG i = 1; i <= 3; ++i) {
    BSTR text = SysAllocString(texts[i - 1]);
    EXPECT_EQ(SafeArrayPutElement(array, &i, text), S_OK);
    SysFreeString(text);  // the array keeps its own copy
  }
  LONG index = 2;
  BSTR second = nullptr;
  EXPECT_EQ(SafeArrayGetElement(array, &index, &second), S_OK);
  EXPECT_EQ(std::u16string(second), u"OJ-21");
  SysFreeString(second);
  for (LONG bad : {0L, 4L, -1L}) EXPECT_EQ(SafeArrayGetElement(array, &bad, &second), DISP_E_BADINDEX);

  BSTR* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(array, reinterpret_cast<void**>(&data)), S_OK);
  EXPECT_EQ(std::u16string(data[2]), u"ZA-9");
  EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(array), S_OK);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);  // frees the copies (the leak checker watches)
}

TEST(SafeArrayTest, TwoDimensionsIndexTheLastFastest) {
  SAFEARRAYBOUND bounds[2] = {{2, 0}, {3, 10}};
  SAFEARRAY* array = SafeArrayCreate(VT_I4, 2, bounds);
  ASSERT_NE(array, nullptr);
  for (LONG row = 0; row < 2; ++row)
    for (LONG column = 10; column < 13; ++column) {
      LONG at[2] = {row, column};
      LONG value = row * 100 + column;
      ASSERT_EQ(SafeArrayPutElement(array, at, &value), S_OK);
    }
  LONG* data = static_cast<LONG*>(array->pvData);
  EXPECT_EQ(data[0], 10);
  EXPECT_EQ(data[3], 110);
  LONG outside[2] = {1, 13};
  LONG value = 0;
  EXPECT_EQ(SafeArrayGetElement(array, outside, &value), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayDestroy(array), S_OK);
  EXPECT_EQ(SafeArrayCreateVector(VT_DISPATCH, 0, 1), nullptr) << "element type not kept";
}

class Counted : public IUnknown {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  ULONG references = 1;
};

TEST(VariantTest, ClearAndCopyOwnWhatTheyHold) {
  Counted object;
  VARIANT a, b;
  VariantInit(&a);
  VariantInit(&b);
  a.vt = VT_UNKNOWN;
  a.punkVal = &object;
  object.AddRef();
  EXPECT_EQ(VariantCopy(&b, &a), S_OK);
  EXPECT_EQ(object.references, 3u);
  EXPECT_EQ(VariantClear(&a), S_OK);
  EXPECT_EQ(VariantClear(&b), S_OK);
  EXPECT_EQ(object.references, 1u);
  EXPECT_EQ(a.vt, VT_EMPTY);

  a.vt = VT_BSTR;
  a.bstrVal = SysAllocString(u"text");
  EXPECT_EQ(VariantCopy(&b, &a), S_OK);
  EXPECT_NE(b.bstrVal, a.bstrVal) << "a copy of its own";
  EXPECT_EQ(std::u16string(b.bstrVal), u"text");
  VariantClear(&a);
  VariantClear(&b);

  a.vt = VT_ARRAY | VT_BSTR;
  a.parray = SafeArrayCreateVector(VT_BSTR, 0, 2);
  EXPECT_EQ(VariantClear(&a), S_OK);  // destroys the array
}

}  // namespace
