/*
 * Exercises the legacy material objects through their COM interfaces alone, as a client would. A
 * helper creates each object by its interface's class id, and objects go into properties and lists
 * wrapped in a VARIANT, from which they are queried back to their own kind. The checks hold the
 * exact HRESULT of each refusal as well as the results of success. The last test arms failures by
 * operation name and sees them come out of ordinary calls.
 */
#include <gtest/gtest.h>

#include "host/testkit/com_failures.h"
#include "hostapi/com/com_bstr.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/com/com_variant.h"
#include "hostapi/legacymtl/legacy_material.h"

namespace {

// EXPECT is used because ASSERT cannot stand in a function that returns a value; a failed creation
// is reported, and the caller still gets the pointer.
template <class I>
CComPtr<I> make() {
  CComPtr<I> object;
  EXPECT_EQ(object.CoCreateInstance(I::clsid, nullptr, 23), S_OK);
  return object;
}

CComVariant holding(IDispatch* object) {
  return CComVariant(object);
}

TEST(LegacyModel, FreshRootHasBuiltInSubObjectsAndNoOptionalOnes) {
  auto root = make<ILegacyMaterial>();
  CComPtr<ILegacyUnits> units;
  ASSERT_EQ(root->get_Units(&units), S_OK);
  ASSERT_TRUE(units);
  CComPtr<ILegacyMaterialBlob> blob;
  // Success does not mean that there is an object: before CreateBlob the getter returns S_OK with
  // a null pointer, so callers must test the pointer too.
  EXPECT_EQ(root->get_Blob(&blob), S_OK);
  EXPECT_FALSE(blob) << "asset data exists only once made";
  ASSERT_EQ(root->CreateBlob(), S_OK);
  ASSERT_EQ(root->get_Blob(&blob), S_OK);
  EXPECT_TRUE(blob);
  CComVariant content;
  ASSERT_EQ(root->get_Content(&content), S_OK);
  EXPECT_EQ(content.vt, VT_EMPTY);
}

TEST(LegacyModel, KindTestAnswersNoInterfaceForOtherKinds) {
  auto content = make<IArchitecturalMaterial>();
  CComPtr<IStandardMtl> standard;
  EXPECT_EQ(content.QueryInterface(&standard), E_NOINTERFACE);
  CComPtr<IArchitecturalMaterial> same;
  EXPECT_EQ(content.QueryInterface(&same), S_OK);
  CComPtr<IUnknown> a, b;
  content.QueryInterface(&a);
  same.QueryInterface(&b);
  // COM requires that asking one object for IUnknown gives the same pointer through any of its
  // interfaces; this is how clients compare objects.
  EXPECT_EQ(a.get(), b.get()) << "one identity behind every interface";
}

TEST(LegacyModel, PropertiesAreTypedAndInitializeResets) {
  auto color = make<ILegacyColor>();
  ASSERT_EQ(color->put_Red(200), S_OK);
  LONG red = 0;
  ASSERT_EQ(color->get_Red(&red), S_OK);
  EXPECT_EQ(red, 200);
  CComVariant wrong(1.5f);
  EXPECT_EQ(color->PutProperty(L"Red", &wrong), DISP_E_TYPEMISMATCH);
  // The value has the wrong type here as well, but the unknown name is what gets reported.
  EXPECT_EQ(color->PutProperty(L"Alpha", &wrong), DISP_E_MEMBERNOTFOUND);
  ASSERT_EQ(color->Initialize(), S_OK);
  ASSERT_EQ(color->get_Red(&red), S_OK);
  EXPECT_EQ(red, 0);
}

TEST(LegacyModel, ObjectsGoInByVariantAndCannotHoldTheirOwner) {
  auto root = make<ILegacyMaterial>();
  auto content = make<IArchitecturalMaterial>();
  ASSERT_EQ(root->put_Content(holding(content)), S_OK);
  CComVariant back;
  ASSERT_EQ(root->get_Content(&back), S_OK);
  CComPtr<IArchitecturalMaterial> kind;
  // The variant holds a plain IDispatch, so the kind has to be asked for again.
  ASSERT_EQ(back.pdispVal->QueryInterface(IArchitecturalMaterial::iid, reinterpret_cast<void**>(&kind)),
            S_OK);
  EXPECT_EQ(root->put_Content(CComVariant(3)), DISP_E_TYPEMISMATCH);
  // A list that would hold itself.
  auto list = make<ILegacyObjectList>();
  // A list inside itself would hold a reference to itself and never be freed.
  EXPECT_EQ(list->Add(holding(list)), E_INVALIDARG);
}

TEST(LegacyModel, CollectionsCountHandOutAndAdd) {
  auto list = make<ILegacyObjectList>();
  // The new channel's pointer and the variant both end with this statement, so the list needs a
  // reference of its own.
  ASSERT_EQ(list->Add(holding(make<IDiffuseChannel>())), S_OK);
  ASSERT_EQ(list->Add(holding(make<IOpacityChannel>())), S_OK);
  LONG count = 0;
  ASSERT_EQ(list->get_Count(&count), S_OK);
  EXPECT_EQ(count, 2);
  CComVariant item;
  ASSERT_EQ(list->get_Item(1, &item), S_OK);
  CComPtr<IOpacityChannel> opacity;
  EXPECT_EQ(item.pdispVal->QueryInterface(IOpacityChannel::iid, reinterpret_cast<void**>(&opacity)), S_OK);
  CComVariant past;  // an out VARIANT is taken as empty, as COM's are
  // Indexes start at 0: with two items, 1 is the last and 2 is already out of range.
  EXPECT_EQ(list->get_Item(2, &past), DISP_E_BADINDEX);
  auto color = make<ILegacyColor>();
  EXPECT_EQ(color->get_Count(&count), E_NOTIMPL);
}

TEST(LegacyModel, TestkitFailsCallsCreationsAndGetters) {
  Korb::Testkit::ComFailureScope scope;
  auto root = make<ILegacyMaterial>();
  Korb::Testkit::failComOperation(L"ILegacyMaterial::put_Id", E_ACCESSDENIED);
  EXPECT_EQ(root->put_Id(CComBSTR(L"{X}")), E_ACCESSDENIED);
  EXPECT_EQ(root->put_Id(CComBSTR(L"{X}")), S_OK) << "armed once";
  Korb::Testkit::failComOperation(L"ILegacyMaterial::get_Units", S_FALSE);
  CComPtr<ILegacyUnits> units;
  // The armed S_FALSE does not come through as the result; the caller sees S_OK and a null
  // pointer.
  EXPECT_EQ(root->get_Units(&units), S_OK);
  EXPECT_FALSE(units) << "a getter armed with a success code gives no object";
  Korb::Testkit::failComOperation(L"CoCreateInstance:IArchitecturalMaterial", E_OUTOFMEMORY);
  CComPtr<IArchitecturalMaterial> content;
  // The object is created directly, since make() would report the wanted failure as an error.
  EXPECT_EQ(content.CoCreateInstance(IArchitecturalMaterial::clsid), E_OUTOFMEMORY);
}

}  // namespace
