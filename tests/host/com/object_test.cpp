/*
 * Tests the COM smart pointer, the exception that carries an HRESULT, the creation of registered
 * classes and the steering that makes chosen COM calls fail. A ComProbe on the stack serves as the
 * object, and its public reference count shows what each step gains or gives up. Registered
 * classes and arranged failures outlive a single call, so the tests take their class out again and
 * hold a failure scope while they steer.
 */
#include <gtest/gtest.h>

#include "host/com/class_registry.h"
#include "host/testkit/com_failures.h"
#include "host/testkit/failures.h"
#include "hostapi/com/com_ptr.h"
#include "tests/host/com/com_probe.h"

namespace {

constexpr CLSID kProbeClass{0x0939E07C, 0xFCEF, 0x4C0D, {0x83, 0x49, 0x66, 0x20, 0x31, 0x18, 0x9B, 0x8A}};

}  // namespace

TEST(ComPtr, HoldsOneReference) {
  ComProbe probe;
  {
    CComPtr<IDispatch> first(&probe);
    EXPECT_EQ(probe.references, 1u);
    CComPtr<IDispatch> second = first;
    EXPECT_EQ(probe.references, 2u);
    // A move hands over the reference: the count stays at 2 and the source is left empty.
    CComPtr<IDispatch> third(std::move(second));
    EXPECT_EQ(probe.references, 2u);
    EXPECT_FALSE(second);
    CComPtr<IUnknown> unknown;
    EXPECT_EQ(third.QueryInterface(&unknown), S_OK);
    EXPECT_EQ(probe.references, 3u);
    // Detach gives the pointer up without releasing it, so the count stays at 3. Attach takes it
    // back without adding a reference; an extra one would keep the count above 0 after the scope.
    IDispatch* detached = third.Detach();
    EXPECT_EQ(probe.references, 3u);
    third.Attach(detached);
  }
  EXPECT_EQ(probe.references, 0u);
}

TEST(ComPtr, AddressOfReleasesWhatItHeld) {
  ComProbe probe;
  CComPtr<IDispatch> held(&probe);
  // Taking the address empties the pointer first, so an out parameter written through it cannot
  // leak the old object.
  IDispatch** slot = &held;
  EXPECT_EQ(*slot, nullptr);
  EXPECT_EQ(probe.references, 0u);
}

TEST(ComPtr, CallingThroughNullRaisesPointerError) {
  CComPtr<IUnknown> empty;
  try {
    empty->AddRef();
    FAIL() << "no exception";
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), E_POINTER);
    EXPECT_EQ(error.InterfaceId(), GUID_NULL);
  }
}

TEST(ComError, CarriesTheInterfaceAndAMessage) {
  try {
    Korb::checkHResult(E_NOINTERFACE, nullptr, IID_IDispatch);
    FAIL() << "no exception";
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), E_NOINTERFACE);
    EXPECT_EQ(error.InterfaceId(), IID_IDispatch);
    EXPECT_EQ(error.ErrorMessage(), L"No such interface supported");
  }
  EXPECT_EQ(_com_error(static_cast<HRESULT>(0x80041234u)).ErrorMessage(), L"Unknown error 0x80041234");
  // S_FALSE is a success code, so it is returned and not thrown.
  EXPECT_EQ(Korb::checkHResult(S_FALSE), S_FALSE);
}

TEST(ComCreation, MakesRegisteredClassesOnly) {
  ComProbe probe;
  // The factory captures the stack probe by reference, so the class must be unregistered before
  // the probe ends. The call returns the factory it replaces, here an empty one.
  const auto previous = Korb::registerComClass(
      kProbeClass, [&](REFIID iid, void** object) { return probe.QueryInterface(iid, object); });
  EXPECT_FALSE(previous);

  CComPtr<IDispatch> made;
  EXPECT_EQ(made.CoCreateInstance(kProbeClass), S_OK);
  EXPECT_EQ(made.get(), &probe);
  made.Release();

  // Starts non-null, so the check after the refused call proves that the out pointer was cleared.
  void* object = &probe;
  ComProbe outer;
  EXPECT_EQ(CoCreateInstance(kProbeClass, &outer, CLSCTX_ALL, IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  // The class is registered, yet a request limited to a local server does not find it.
  EXPECT_EQ(CoCreateInstance(kProbeClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &object),
            REGDB_E_CLASSNOTREG);

  {
    Korb::Testkit::ComFailureScope scope;
    // Without a count one call fails: the first creation is denied and the second succeeds.
    Korb::Testkit::failComOperation(L"CoCreateInstance", E_ACCESSDENIED);
    EXPECT_EQ(made.CoCreateInstance(kProbeClass), E_ACCESSDENIED);
    EXPECT_EQ(made.CoCreateInstance(kProbeClass), S_OK);
    made.Release();
  }

  // Registering a null factory removes the class and returns the old factory, which tests true.
  EXPECT_TRUE(Korb::registerComClass(kProbeClass, nullptr));
  EXPECT_EQ(made.CoCreateInstance(kProbeClass), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(probe.references, 0u);
}

TEST(ComFailureSteering, SkipsThenFailsTheGivenNumberOfCalls) {
  namespace kit = Korb::Testkit;
  kit::ComFailureScope scope;
  // Two failures after one skipped call: call 1 passes, calls 2 and 3 fail, call 4 passes.
  kit::failComOperation(L"Probe::call", E_FAIL, 2, 1);
  EXPECT_FALSE(kit::takeComFailure(L"Probe::call"));
  EXPECT_EQ(kit::takeComFailure(L"Probe::call"), E_FAIL);
  EXPECT_EQ(kit::takeComFailure(L"Probe::call"), E_FAIL);
  EXPECT_FALSE(kit::takeComFailure(L"Probe::call"));
  EXPECT_FALSE(kit::takeComFailure(L"Probe::other"));

  // A count of -1 fails call after call until a new setting, here 0, ends it.
  kit::failComOperation(L"Probe::call", E_UNEXPECTED, -1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(kit::takeComFailure(L"Probe::call"), E_UNEXPECTED);
  kit::failComOperation(L"Probe::call", E_UNEXPECTED, 0);
  EXPECT_FALSE(kit::takeComFailure(L"Probe::call"));
}

TEST(ComFailureSteering, HostNamedFailuresReachComCalls) {
  Korb::Testkit::ComFailureScope scope;
  // The lower-case name still matches. The one failure appears as E_FAIL, then the next call
  // reaches the real lookup of an unregistered class.
  Korb::Testkit::failOperation(L"cocreateinstance", 1);
  CComPtr<IUnknown> made;
  EXPECT_EQ(made.CoCreateInstance(CLSID{}), E_FAIL);
  EXPECT_EQ(made.CoCreateInstance(CLSID{}), REGDB_E_CLASSNOTREG);
}
