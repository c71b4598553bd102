/*
 * Tests one-dimensional safe arrays of bytes, integers, strings and objects. Elements are put and
 * fetched by index, with checks on bounds, locking and element types. Strings and objects also
 * show who owns what: the array keeps its own copy or reference, and a fetch hands the caller
 * another. The last test carries an array inside a variant and copies it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_variant.h"
#include "tests/host/com/com_probe.h"

namespace {

struct ArrayDeleter {
  // The result of SafeArrayDestroy is dropped here, and a locked array refuses to be destroyed, so
  // a test must unlock its array before the pointer goes.
  void operator()(SAFEARRAY* array) const { SafeArrayDestroy(array); }
};
using ArrayPtr = std::unique_ptr<SAFEARRAY, ArrayDeleter>;

}  // namespace

TEST(ComSafeArray, ByteVectorKeepsItsBoundsAndElements) {
  ArrayPtr bytes(SafeArrayCreateVector(VT_UI1, 0, 3));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(SafeArrayGetDim(bytes.get()), 1u);
  VARTYPE vt = VT_EMPTY;
  EXPECT_EQ(SafeArrayGetVartype(bytes.get(), &vt), S_OK);
  EXPECT_EQ(vt, VT_UI1);
  for (LONG i = 0; i < 3; ++i) {
    // Stores 10, 11 and 12, so the later reads expect 12 at index 2 and 11 at offset 1.
    BYTE value = static_cast<BYTE>(10 + i);
    ASSERT_EQ(SafeArrayPutElement(bytes.get(), &i, &value), S_OK);
  }
  LONG lower = -1;
  LONG upper = -1;
  // Dimensions are counted from 1, while this array's indices run from 0 to 2.
  EXPECT_EQ(SafeArrayGetLBound(bytes.get(), 1, &lower), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(bytes.get(), 1, &upper), S_OK);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 2);
  LONG index = 2;
  BYTE read = 0;
  EXPECT_EQ(SafeArrayGetElement(bytes.get(), &index, &read), S_OK);
  EXPECT_EQ(read, 12);
  index = 3;
  EXPECT_EQ(SafeArrayGetElement(bytes.get(), &index, &read), DISP_E_BADINDEX);
  index = -1;
  EXPECT_EQ(SafeArrayPutElement(bytes.get(), &index, &read), DISP_E_BADINDEX);
  void* data = nullptr;
  // Access locks the array, which is why the destroy below is refused until SafeArrayUnaccessData.
  ASSERT_EQ(SafeArrayAccessData(bytes.get(), &data), S_OK);
  EXPECT_EQ(static_cast<BYTE*>(data)[1], 11);
  EXPECT_EQ(SafeArrayDestroy(bytes.get()), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(bytes.get()), S_OK);
}

TEST(ComSafeArray, LowerBoundShiftsIndices) {
  // Two elements from lower bound 5 make 5 and 6 the valid indices, so 4 is refused.
  ArrayPtr numbers(SafeArrayCreateVector(VT_I4, 5, 2));
  LONG index = 6;
  LONG value = 99;
  EXPECT_EQ(SafeArrayPutElement(numbers.get(), &index, &value), S_OK);
  index = 4;
  EXPECT_EQ(SafeArrayPutElement(numbers.get(), &index, &value), DISP_E_BADINDEX);
  // VT_NULL is no element type, and the two-dimensional request further down gives no array
  // either.
  EXPECT_EQ(SafeArrayCreateVector(VT_NULL, 0, 1), nullptr);
  SAFEARRAYBOUND bounds[2] = {{1, 0}, {1, 0}};
  EXPECT_EQ(SafeArrayCreate(VT_I4, 2, bounds), nullptr);
}

TEST(ComSafeArray, StringsAndObjectsAreCopiedAndReleased) {
  ComProbe probe;
  {
    ArrayPtr objects(SafeArrayCreateVector(VT_UNKNOWN, 0, 2));
    LONG index = 0;
    // For objects the interface pointer itself is passed, not its address as with bytes; strings
    // work the same way. Storing adds one reference and fetching another, which the caller
    // releases.
    ASSERT_EQ(SafeArrayPutElement(objects.get(), &index, static_cast<IUnknown*>(&probe)), S_OK);
    EXPECT_EQ(probe.references, 1u);
    IUnknown* out = nullptr;
    ASSERT_EQ(SafeArrayGetElement(objects.get(), &index, &out), S_OK);
    EXPECT_EQ(probe.references, 2u);
    out->Release();
  }
  EXPECT_EQ(probe.references, 0u);

  ArrayPtr names(SafeArrayCreateVector(VT_BSTR, 0, 1));
  CComBSTR name(L"Glarion");
  LONG index = 0;
  ASSERT_EQ(SafeArrayPutElement(names.get(), &index, static_cast<BSTR>(name)), S_OK);
  ASSERT_EQ(SafeArrayPutElement(names.get(), &index, static_cast<BSTR>(name)), S_OK);  // frees the old copy
  CComBSTR read;
  ASSERT_EQ(SafeArrayGetElement(names.get(), &index, &read), S_OK);
  EXPECT_EQ(read.str(), L"Glarion");
  // Different pointers show that the fetched string is a separate copy, which `read` frees on its
  // own.
  EXPECT_NE(static_cast<BSTR>(read), static_cast<BSTR>(name));
}

TEST(ComSafeArray, VariantCopyDuplicatesTheArray) {
  CComVariant holder;
  holder.vt = VT_ARRAY | VT_UI1;
  // The variant owns the array from here on and destroys it when it is cleared.
  holder.parray = SafeArrayCreateVector(VT_UI1, 0, 2);
  LONG index = 1;
  BYTE value = 7;
  ASSERT_EQ(SafeArrayPutElement(holder.parray, &index, &value), S_OK);
  CComVariant copy(holder);
  ASSERT_EQ(copy.vt, VT_ARRAY | VT_UI1);
  // Were the pointer shared, both variants would destroy the same array.
  ASSERT_NE(copy.parray, holder.parray);
  BYTE read = 0;
  ASSERT_EQ(SafeArrayGetElement(copy.parray, &index, &read), S_OK);
  EXPECT_EQ(read, 7);
  CComVariant asText;
  EXPECT_EQ(VariantChangeType(&asText, &holder, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
}
