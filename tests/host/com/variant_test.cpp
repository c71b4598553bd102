/*
 * Tests how variants convert, copy and release their contents. Conversions go through
 * VariantChangeType, from numbers, booleans, text, null and objects, and a failed one must leave
 * its target as it was. Copies are checked by comparing string pointers and by the reference count
 * of a ComProbe. The last test makes string allocation fail to see the constructor throw and
 * VariantCopy return the error.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/testkit/com_failures.h"
#include "hostapi/com/com_error.h"
#include "hostapi/com/com_variant.h"
#include "tests/host/com/com_probe.h"

namespace {

std::wstring asText(const VARIANT& value, USHORT flags = 0) {
  CComVariant text;
  const HRESULT hr = VariantChangeType(&text, &value, flags, VT_BSTR);
  // A null string pointer counts as empty text, while "<failed>" keeps a refused conversion apart
  // from an empty result.
  return SUCCEEDED(hr) ? std::wstring(text.bstrVal ? text.bstrVal : L"") : L"<failed>";
}

}  // namespace

TEST(ComVariant, NumbersAndBooleansBecomeText) {
  EXPECT_EQ(asText(CComVariant(42)), L"42");
  EXPECT_EQ(asText(CComVariant(-17)), L"-17");
  EXPECT_EQ(asText(CComVariant(std::int16_t{-3})), L"-3");
  EXPECT_EQ(asText(CComVariant(BYTE{200})), L"200");
  EXPECT_EQ(asText(CComVariant(0.58)), L"0.58");
  EXPECT_EQ(asText(CComVariant(1e20)), L"1E+20");
  // A float is written with its own precision; widened to double first, it would show digits such
  // as 0.579999983.
  EXPECT_EQ(asText(CComVariant(0.58f)), L"0.58");
  // VARIANT_TRUE is -1, so that is the text of true unless VARIANT_ALPHABOOL asks for words.
  EXPECT_EQ(asText(CComVariant(true)), L"-1");
  EXPECT_EQ(asText(CComVariant(false)), L"0");
  EXPECT_EQ(asText(CComVariant(true), VARIANT_ALPHABOOL), L"True");
  EXPECT_EQ(asText(CComVariant()), L"");
}

TEST(ComVariant, TextBecomesNumbers) {
  struct Case {
    const wchar_t* text;
    VARTYPE target;
    HRESULT hr;
    double value;
  };
  // Outer spaces are allowed and the whole text must be a number. 40000 is above the 32767 of
  // VT_I2, and -1 is below the range of VT_UI1. C's strtod would take "0x10" and "inf", but here
  // both are refused.
  const Case cases[] = {
      {L" 12 ", VT_I4, S_OK, 12},
      {L"-7", VT_I4, S_OK, -7},
      {L"2.5", VT_I4, S_OK, 2},
      {L"3.5", VT_I4, S_OK, 4},  // half to even
      {L"1e3", VT_I2, S_OK, 1000},
      {L"0.58", VT_R8, S_OK, 0.58},
      {L"40000", VT_I2, DISP_E_OVERFLOW, 0},
      {L"-1", VT_UI1, DISP_E_OVERFLOW, 0},
      {L"abc", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {L"", VT_R8, DISP_E_TYPEMISMATCH, 0},
      {L"0x10", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {L"inf", VT_R8, DISP_E_TYPEMISMATCH, 0},
      {L"12abc", VT_I4, DISP_E_TYPEMISMATCH, 0},
  };
  for (const Case& c : cases) {
    CComVariant source(c.text);
    // A fresh result for each case, so VT_EMPTY after a failure proves that nothing was written.
    CComVariant result;
    EXPECT_EQ(VariantChangeType(&result, &source, 0, c.target), c.hr) << c.text;
    if (c.hr != S_OK) {
      EXPECT_EQ(result.vt, VT_EMPTY) << "unchanged on failure: " << c.text;
      continue;
    }
    ASSERT_EQ(result.vt, c.target) << c.text;
    // Reads the union member that belongs to the target type. VT_UI1 needs no branch, as its one
    // row fails and never gets here.
    const double value = c.target == VT_I4 ? result.lVal : c.target == VT_I2 ? result.iVal : result.dblVal;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

TEST(ComVariant, BooleansFromTextAndNumbers) {
  CComVariant result;
  // Upper case shows that the word is matched without regard to case.
  CComVariant word(L"TRUE");
  ASSERT_EQ(VariantChangeType(&result, &word, 0, VT_BOOL), S_OK);
  EXPECT_EQ(result.boolVal, VARIANT_TRUE);
  CComVariant zero(0);
  ASSERT_EQ(VariantChangeType(&result, &zero, 0, VT_BOOL), S_OK);
  EXPECT_EQ(result.boolVal, VARIANT_FALSE);
  CComVariant yes(true);
  ASSERT_EQ(VariantChangeType(&result, &yes, 0, VT_I4), S_OK);
  EXPECT_EQ(result.lVal, -1);
}

TEST(ComVariant, NullAndObjectsHaveNoNumberOrText) {
  VARIANT null;
  VariantInit(&null);
  // VT_NULL is a value of its own, unlike VT_EMPTY, which converts to empty text above.
  null.vt = VT_NULL;
  CComVariant result;
  EXPECT_EQ(VariantChangeType(&result, &null, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(&result, &null, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
  ComProbe probe;
  CComVariant object(static_cast<IDispatch*>(&probe));
  EXPECT_EQ(VariantChangeType(&result, &object, 0, VT_I4), DISP_E_TYPEMISMATCH);
  // 0x7FF names no type, so the complaint is about the type asked for and not about a mismatch.
  EXPECT_EQ(VariantChangeType(&result, &object, 0, 0x7FF), DISP_E_BADVARTYPE);
}

TEST(ComVariant, ConvertsInPlace) {
  CComVariant value(L"17");
  ASSERT_EQ(value.ChangeType(VT_I4), S_OK);
  EXPECT_EQ(value.vt, VT_I4);
  EXPECT_EQ(value.lVal, 17);
  ASSERT_EQ(value.ChangeType(VT_BSTR), S_OK);
  EXPECT_STREQ(value.bstrVal, L"17");
  // Source and target are the same variant here, so a refused conversion must not have cleared the
  // string first.
  EXPECT_EQ(value.ChangeType(VT_NULL), DISP_E_TYPEMISMATCH);
  EXPECT_STREQ(value.bstrVal, L"17");
}

TEST(ComVariant, CopiesOwnTheirStringsAndReferences) {
  ComProbe probe;
  {
    CComVariant object(static_cast<IUnknown*>(&probe));
    EXPECT_EQ(probe.references, 1u);
    CComVariant copy(object);
    EXPECT_EQ(probe.references, 2u);
    CComVariant asDispatch;
    // Queries the object for IDispatch and keeps the reference gained: object, copy and asDispatch
    // make 3.
    ASSERT_EQ(VariantChangeType(&asDispatch, &object, 0, VT_DISPATCH), S_OK);
    EXPECT_EQ(asDispatch.vt, VT_DISPATCH);
    EXPECT_EQ(probe.references, 3u);
  }
  EXPECT_EQ(probe.references, 0u);

  CComVariant text(L"sun");
  CComVariant copy(text);
  EXPECT_NE(copy.bstrVal, text.bstrVal);
  EXPECT_STREQ(copy.bstrVal, L"sun");
  VARIANT plain;
  VariantInit(&plain);
  // Detach moves the string without copying it. A bare VARIANT has no destructor, so VariantClear
  // has to free it below.
  ASSERT_EQ(text.Detach(&plain), S_OK);
  EXPECT_EQ(text.vt, VT_EMPTY);
  EXPECT_STREQ(plain.bstrVal, L"sun");
  EXPECT_EQ(VariantClear(&plain), S_OK);
  EXPECT_EQ(plain.vt, VT_EMPTY);
}

TEST(ComVariant, DispatchQueryFailsForAPlainUnknown) {
  ComProbe probe;
  // Makes the probe refuse IDispatch, so the conversion fails and the count stays at 1.
  probe.dispatch = false;
  CComVariant object(static_cast<IUnknown*>(&probe));
  CComVariant result;
  EXPECT_EQ(VariantChangeType(&result, &object, 0, VT_DISPATCH), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(probe.references, 1u);
}

TEST(ComVariant, TextThatCannotBeAllocatedRaises) {
  Korb::Testkit::ComFailureScope scope;
  // Covers one allocation: the first construction throws, the next succeeds, and the failure is
  // arranged again for VariantCopy.
  Korb::Testkit::failComOperation(L"SysAllocString", E_OUTOFMEMORY);
  EXPECT_THROW(CComVariant(L"sun"), _com_error);
  CComVariant text(L"sun");
  Korb::Testkit::failComOperation(L"SysAllocString", E_OUTOFMEMORY);
  CComVariant copy;
  EXPECT_EQ(VariantCopy(&copy, &text), E_OUTOFMEMORY);
  // The failed copy must not claim to hold a string, or clearing it would free something it never
  // got.
  EXPECT_EQ(copy.vt, VT_EMPTY);
}
