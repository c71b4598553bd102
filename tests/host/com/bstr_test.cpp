/*
 * Checks the BSTR functions and their owner CComBSTR: the length stored ahead of the text, null
 * and embedded NUL handling, copying, moving and failed allocation. Strings made with the plain
 * functions are freed by hand, those in a CComBSTR by its destructor.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "host/testkit/com_failures.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_error.h"

TEST(ComBstr, KeepsItsByteLengthBeforeTheText) {
  BSTR text = SysAllocString(L"Sun");
  ASSERT_NE(text, nullptr);
  std::uint32_t bytes = 0;
  // The four bytes before the text hold its length in bytes, without the terminator: three
  // characters here.
  std::memcpy(&bytes, reinterpret_cast<const char*>(text) - sizeof(bytes), sizeof(bytes));
  EXPECT_EQ(bytes, 3 * sizeof(OLECHAR));
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_STREQ(text, L"Sun");
  SysFreeString(text);
}

TEST(ComBstr, LengthCountsEmbeddedNulsAndNullIsEmpty) {
  BSTR text = SysAllocStringLen(L"a\0b", 3);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(text[3], L'\0');
  SysFreeString(text);

  BSTR blank = SysAllocStringLen(nullptr, 4);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(SysStringLen(blank), 4u);
  // Runs to index 4 inclusive, since a terminator follows the four characters asked for.
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(blank[i], L'\0');
  SysFreeString(blank);

  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

TEST(ComBstr, OwnerCopiesMovesAndFrees) {
  CComBSTR name(L"SunProperties");
  CComBSTR copy(name);
  // Different pointers show a deep copy; a shared one would be freed twice.
  EXPECT_NE(static_cast<BSTR>(copy), static_cast<BSTR>(name));
  EXPECT_EQ(copy.str(), L"SunProperties");
  CComBSTR moved(std::move(copy));
  EXPECT_EQ(static_cast<BSTR>(copy), nullptr);
  EXPECT_EQ(moved.Length(), 13u);
  BSTR out = nullptr;
  EXPECT_EQ(moved.CopyTo(&out), S_OK);
  EXPECT_STREQ(out, L"SunProperties");
  SysFreeString(out);
  EXPECT_TRUE(CComBSTR(nullptr).empty());
}

TEST(ComBstr, AllocationFailureRaisesOutOfMemory) {
  Korb::Testkit::ComFailureScope scope;
  Korb::Testkit::failComOperation(L"SysAllocString", E_OUTOFMEMORY);
  EXPECT_EQ(SysAllocString(L"x"), nullptr);
  // Armed again because the call above used up the first failure. The plain function reports it as
  // null, the owner as an exception.
  Korb::Testkit::failComOperation(L"SysAllocString", E_OUTOFMEMORY);
  try {
    CComBSTR text(L"x");
    FAIL() << "no exception";
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), E_OUTOFMEMORY);
  }
  CComBSTR afterwards(L"x");
  EXPECT_EQ(afterwards.str(), L"x");
}
