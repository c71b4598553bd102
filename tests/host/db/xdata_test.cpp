/*
 * Checks lists of resbuf nodes, built from pairs of code and value, on their own and as data
 * stored on database objects. The code decides which member of resval holds the value, so the
 * tests look at the codes first, then at building and copying, then at storing a list and reading
 * it back. Lists go to a material as extended data, grouped by application, or into an xrecord.
 * The store copies what it is given and hands out new lists, so the test frees both sides, through
 * Chain.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>

#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/regapp_table.h"
#include "hostapi/db/resbuf.h"
#include "hostapi/db/xrecord.h"
#include "hostapi/ed/result_codes.h"

namespace {

// Frees a chain at scope end.
struct Chain {
  // Owned by this struct, so a list may be held by one Chain only. It starts null for calls that
  // fill it in through its address.
  resbuf* head = nullptr;
  ~Chain() { nyutRelRb(head); }
  int length() const {
    int n = 0;
    for (const resbuf* rb = head; rb != nullptr; rb = rb->rbnext) ++n;
    return n;
  }
  // Gives null when the index is past the end, so the tests assert the length before they read
  // through the result.
  const resbuf* at(int index) const {
    const resbuf* rb = head;
    for (int i = 0; i < index && rb != nullptr; ++i) rb = rb->rbnext;
    return rb;
  }
};

TEST(DbResbuf, CodesTellTheirValueKind) {
  struct Case {
    int code;
    NyDb::ResbufKind kind;
  };
  // Neighbouring codes may differ in kind: 1070 is a short and 1071 a long. List marks such as
  // RTLB carry no value.
  for (const Case& c :
       {Case{1, NyDb::kStringValue}, Case{9, NyDb::kStringValue}, Case{1000, NyDb::kStringValue},
        Case{10, NyDb::kPointValue}, Case{1010, NyDb::kPointValue}, Case{40, NyDb::kRealValue},
        Case{1040, NyDb::kRealValue}, Case{70, NyDb::kShortValue}, Case{1070, NyDb::kShortValue},
        Case{90, NyDb::kLongValue}, Case{1071, NyDb::kLongValue}, Case{330, NyDb::kNameValue},
        Case{369, NyDb::kNameValue}, Case{RTSTR, NyDb::kStringValue}, Case{RTSHORT, NyDb::kShortValue},
        Case{RTLB, NyDb::kNoValue}, Case{1004, NyDb::kNoValue}, Case{-20, NyDb::kNoValue}}) {
    EXPECT_EQ(nydbResbufKind(c.code), c.kind) << c.code;
  }
}

TEST(DbResbuf, BuildListCopiesItsValuesAndRefusesUnknownCodes) {
  const double point[3] = {1.0, 2.0, 3.0};
  // Each code says which type is read next from the variable arguments, so 1040 needs a double and
  // 1071 a long. RTLB and RTLE have no value after them, and the final 0 ends the list.
  Chain chain{nyutBuildList(1000, L"text", 1010, point, 1040, 0.5, 1070, -1, 1071, 70000, RTLB, RTLE, 0)};
  ASSERT_EQ(chain.length(), 7);
  EXPECT_STREQ(chain.at(0)->resval.rstring, L"text");
  EXPECT_EQ(chain.at(1)->resval.rpoint[2], 3.0);
  EXPECT_EQ(chain.at(2)->resval.rreal, 0.5);
  EXPECT_EQ(chain.at(3)->resval.rint, -1);
  // 70000 is more than a 16-bit short can hold, so it shows that 1071 keeps the full value.
  EXPECT_EQ(chain.at(4)->resval.rlong, 70000);
  EXPECT_EQ(chain.at(5)->restype, RTLB);

  Chain copy{nyutDuplicateRb(chain.head)};
  ASSERT_EQ(copy.length(), 7);
  // The copy has text of its own. With a shared pointer the two Chains would free the same string
  // twice.
  EXPECT_NE(copy.at(0)->resval.rstring, chain.at(0)->resval.rstring);
  EXPECT_STREQ(copy.at(0)->resval.rstring, L"text");

  // One unknown code or one null string refuses the whole list: the good first pair is not
  // returned either.
  EXPECT_EQ(nyutBuildList(1000, L"a", 3333, 1, 0), nullptr);
  EXPECT_EQ(nyutBuildList(1000, static_cast<const wchar_t*>(nullptr), 0), nullptr);
}

// Each test starts from a new drawing, so extended data set in one is not seen in another.
class DbXdata : public testing::Test {
 protected:
  NyDbDatabase database;
};

TEST_F(DbXdata, TheKorbApplicationIsRegisteredInEveryNewDrawing) {
  NyDbObjectPointer<NyDbMaterial> material(database.globalMaterial(), NyDb::kForWrite);
  Chain chain{nyutBuildList(1001, L"KORB", 1070, -1, 1070, 3, 1070, 0, 1000, L"", 1071, 0, 1070, 0, 0)};
  ASSERT_EQ(material->setXData(chain.head), Korb::eOk);
  Chain read{material->xData(L"korb")};
  // The seven nodes include the 1001 that names the application. The lookup ignores case, and the
  // name comes back as KORB, not as it was asked for.
  ASSERT_EQ(read.length(), 7);
  EXPECT_EQ(read.at(0)->restype, 1001);
  EXPECT_STREQ(read.at(0)->resval.rstring, L"KORB");
  EXPECT_EQ(read.at(2)->resval.rint, 3);
  EXPECT_EQ(read.at(4)->restype, 1000);
  EXPECT_EQ(material->xData(L"OTHER"), nullptr);
}

TEST_F(DbXdata, RefusalsChangeNothing) {
  NyDbObjectPointer<NyDbMaterial> material(database.globalMaterial(), NyDb::kForWrite);
  Chain first{nyutBuildList(1001, L"KORB", 1070, 1, 0)};
  ASSERT_EQ(material->setXData(first.head), Korb::eOk);

  // Three lists fail for three reasons: an application not registered in the drawing, values with
  // no application before them, and a code outside the range for extended data.
  Chain unregistered{nyutBuildList(1001, L"QEL_RENDER", 1070, 2, 0)};
  EXPECT_EQ(material->setXData(unregistered.head), Korb::eKeyNotFound);
  Chain noApplication{nyutBuildList(1070, 2, 0)};
  EXPECT_EQ(material->setXData(noApplication.head), Korb::eInvalidInput);
  Chain notXdata{nyutBuildList(1001, L"KORB", 70, 2, 0)};
  EXPECT_EQ(material->setXData(notXdata.head), Korb::eInvalidInput);

  Chain read{material->xData()};
  ASSERT_EQ(read.length(), 2);
  // The refused lists all carry a 2, so a 1 here shows that none of them got through.
  EXPECT_EQ(read.at(1)->resval.rint, 1);

  // The material is opened again for read only. The list is the one accepted earlier, so the
  // refusal comes from the open mode alone.
  material.close();
  material.open(database.globalMaterial(), NyDb::kForRead);
  EXPECT_EQ(material->setXData(first.head), Korb::eNotOpenForWrite);
}

TEST_F(DbXdata, EachApplicationIsReplacedOrRemovedOnItsOwn) {
  {
    // The application has to be registered first, or setXData would answer eKeyNotFound as in the
    // test above. The block closes the table before the material is used.
    NyDbObjectPointer<NyDbSymbolTable> apps(database.regAppTableId(), NyDb::kForWrite);
    auto* record = new NyDbRegAppTableRecord();
    record->setName(L"QEL_RENDER");
    ASSERT_EQ(apps->add(record), Korb::eOk);
    record->close();
  }
  NyDbObjectPointer<NyDbMaterial> material(database.globalMaterial(), NyDb::kForWrite);
  // A group runs from its 1001 to the next one, so this list holds two groups of two nodes.
  Chain both{nyutBuildList(1001, L"KORB", 1070, 1, 1001, L"QEL_RENDER", 1000, L"legacy", 0)};
  ASSERT_EQ(material->setXData(both.head), Korb::eOk);
  // Only the group named here changes: KORB now has three nodes and QEL_RENDER still has two, five
  // in all, with the second group starting at index 3.
  Chain replaceKorb{nyutBuildList(1001, L"korb", 1070, 2, 1070, 3, 0)};
  ASSERT_EQ(material->setXData(replaceKorb.head), Korb::eOk);
  Chain all{material->xData()};
  ASSERT_EQ(all.length(), 5);
  EXPECT_EQ(all.at(1)->resval.rint, 2);
  EXPECT_STREQ(all.at(3)->resval.rstring, L"QEL_RENDER");

  // An application name with nothing after it removes that group and leaves the three nodes of the
  // other.
  Chain removeLegacy{nyutBuildList(1001, L"QEL_RENDER", 0)};
  ASSERT_EQ(material->setXData(removeLegacy.head), Korb::eOk);
  EXPECT_EQ(material->xData(L"QEL_RENDER"), nullptr);
  Chain left{material->xData()};
  EXPECT_EQ(left.length(), 3);
}

TEST_F(DbXdata, AnXrecordInAnExtensionDictionaryKeepsItsChain) {
  NyDbObjectId recordId;
  NyDbObjectId materialId = database.globalMaterial();
  {
    // The block closes the dictionaries and the record, so the record can be opened again below by
    // its id alone.
    NyDbObjectPointer<NyDbDictionary> named(database.namedObjectsDictionaryId(), NyDb::kForWrite);
    ASSERT_EQ(named->createExtensionDictionary(), Korb::eOk);
    NyDbObjectPointer<NyDbDictionary> extension(named->extensionDictionary(), NyDb::kForWrite);
    auto* record = new NyDbXrecord();
    ASSERT_EQ(extension->setAt(L"AnimationDialogSettings", record, recordId), Korb::eOk);
    ads_name name;
    // A list holds an object as an ads_name, not as an id. The id is converted here and back again
    // with nydbGetObjectId after reading.
    nydbGetAdsName(name, materialId);
    Chain chain{nyutBuildList(70, 1, 70, 0, 1, L"Camera", 40, 2.5, 330, name, 0)};
    ASSERT_EQ(record->setFromRbChain(chain.head), Korb::eOk);
    record->close();
  }
  NyDbObjectPointer<NyDbXrecord> record(recordId, NyDb::kForRead);
  Chain read;
  ASSERT_EQ(record->rbChain(&read.head), Korb::eOk);
  ASSERT_EQ(read.length(), 5);
  EXPECT_EQ(read.at(0)->resval.rint, 1);
  EXPECT_STREQ(read.at(2)->resval.rstring, L"Camera");
  NyDbObjectId back;
  ASSERT_EQ(nydbGetObjectId(back, read.at(4)->resval.rlname), Korb::eOk);
  EXPECT_EQ(back, materialId);

  // The list is built with a code that is accepted and changed afterwards, so that the refusal
  // tested is the one by setFromRbChain.
  Chain bad{nyutBuildList(70, 1, 0)};
  bad.head->restype = 1004;  // a binary chunk: not kept by this host
  record->upgradeOpen();
  EXPECT_EQ(record->setFromRbChain(bad.head), Korb::eInvalidInput);
  // The record was open for write, yet the five earlier items are still there: the refused list
  // did not clear them first.
  EXPECT_EQ(record->items().size(), 5u);
}

}  // namespace
