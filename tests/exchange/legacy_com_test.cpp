// Calls into the legacy material model: failures raised with the interface called, a required
// object that is missing raised as E_POINTER, and the kind test that is never an error.
#include "exchange/legacy_com.h"

#include <gtest/gtest.h>

#include "host/testkit/com_failures.h"

namespace {

using namespace Exchange;

TEST(LegacyCom, FailuresCarryTheInterfaceAndMissingObjectsAreEPointer) {
  Korb::Testkit::ComFailureScope scope;
  CComPtr<IArchitecturalMaterial> content;
  ASSERT_EQ(create(content), S_OK);
  Korb::Testkit::failComOperation(L"IArchitecturalMaterial::put_Name", E_ACCESSDENIED);
  try {
    check(content.get(), content->put_Name(nullptr));
    FAIL() << "no exception";
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), E_ACCESSDENIED);
    EXPECT_EQ(error.InterfaceId(), IArchitecturalMaterial::iid);
  }
  Korb::Testkit::failComOperation(L"IArchitecturalMaterial::get_Template", S_FALSE);
  try {
    required(content.get(), &IArchitecturalMaterial::get_Template);
    FAIL() << "no exception";
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), E_POINTER);
    EXPECT_EQ(error.InterfaceId(), IArchitecturalMaterial::iid);
  }
  EXPECT_FALSE(kindOf<IStandardMtl>(content.get())) << "another kind is no error";
  EXPECT_TRUE(kindOf<IArchitecturalMaterial>(content.get()));
  Korb::Testkit::failComOperation(L"CoCreateInstance", E_OUTOFMEMORY);
  CComPtr<IStandardMtl> standard;
  EXPECT_EQ(create(standard), E_OUTOFMEMORY) << "a failed creation answers its HRESULT";
}

}  // namespace
