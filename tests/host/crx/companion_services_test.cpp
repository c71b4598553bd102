// Small host services the render presets rely on: the companion module's reserved preset names,
// the document lock for changes outside a command, and the viewport reactor list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "host/ed/viewport_reactors.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "hostapi/crx/dovrane_crx.h"
#include "hostapi/db/database.h"
#include "hostapi/ed/ax_doc_lock.h"
#include "hostapi/ed/document.h"
#include "hostapi/status.h"

namespace {

TEST(ReservedStrings, SixDistinctPresetNamesOneOfThemLow) {
  std::set<std::wstring> names;
  for (int id : {10041, 10042, 10043, 10071, 10072, 10073}) {
    const std::wstring name = DovraneCRX::getReservedString(id, true);
    EXPECT_FALSE(name.empty()) << id;
    // The flag makes no difference to these names.
    EXPECT_EQ(name, DovraneCRX::getReservedString(id, false));
    names.insert(name);
  }
  // A set drops duplicates, so six entries mean that the six names differ.
  EXPECT_EQ(names.size(), 6u);
  EXPECT_EQ(std::wstring(DovraneCRX::getReservedString(10041, true)), L"Low");
  // An unknown id gives an empty string and not a null pointer, so callers can use the result
  // directly.
  EXPECT_STREQ(DovraneCRX::getReservedString(10044, true), L"");
  EXPECT_STREQ(DovraneCRX::getReservedString(0, false), L"");
}

TEST(AxDocLock, LocksTheDocumentForWriteForItsScope) {
  Korb::Testkit::HostSession host;
  NyApDocument* doc = host.document();
  {
    // The lock is given a database and finds the document to lock from it.
    NyAxDocLock lock(doc->database());
    EXPECT_EQ(lock.lockStatus(), Korb::eOk);
    EXPECT_EQ(doc->lockMode(), NyAp::kWrite);
  }
  EXPECT_EQ(doc->lockMode(), NyAp::kNotLocked);
}

TEST(AxDocLock, ReportsARefusalAndHoldsNothing) {
  Korb::Testkit::HostSession host;
  // Arranges one refusal, for the next lockDocument call.
  Korb::Testkit::failOperation(L"lockDocument", 1);
  {
    NyAxDocLock lock(host.document()->database());
    EXPECT_EQ(lock.lockStatus(), Korb::eLockViolation);
  }
  EXPECT_TRUE(host.document()->locks().empty());
  // No database at all is an error, whereas a side database, which belongs to no document, needs
  // no lock and reports eOk.
  EXPECT_EQ(NyAxDocLock(nullptr).lockStatus(), Korb::eNoDatabase);
  NyDbDatabase sideDatabase;
  EXPECT_EQ(NyAxDocLock(&sideDatabase).lockStatus(), Korb::eOk);
}

TEST(AxDocLock, ADocumentClosedUnderTheLockIsNotTouchedAgain) {
  Korb::Testkit::HostSession host;
  NyApDocument* doc = host.document();
  // Held by pointer so that the lock can be destroyed at a chosen moment, after its document has
  // closed.
  auto lock = std::make_unique<NyAxDocLock>(doc->database());
  nyDocManagerPtr()->closeDocument(doc);
  lock.reset();  // ASan: no use of the closed document
  SUCCEED();
}

TEST(ViewportReactors, AddedOnceAndRemoved) {
  NyViewportReactor reactor;
  // Sizes are compared with the starting one, as the list is shared and may already hold other
  // reactors.
  const auto before = Korb::viewportReactors().size();
  EXPECT_EQ(nyedNyViewportAddReactor(&reactor), Korb::eOk);
  // A second add of the same reactor is refused, so a single remove is enough to take it out.
  EXPECT_EQ(nyedNyViewportAddReactor(&reactor), Korb::eInvalidKey);
  EXPECT_EQ(Korb::viewportReactors().size(), before + 1);
  EXPECT_EQ(nyedNyViewportRemoveReactor(&reactor), Korb::eOk);
  EXPECT_EQ(nyedNyViewportRemoveReactor(&reactor), Korb::eInvalidKey);
  EXPECT_EQ(nyedNyViewportAddReactor(nullptr), Korb::eNullPtr);
  EXPECT_EQ(Korb::viewportReactors().size(), before);
}

}  // namespace
