// The document's transaction manager: abort puts back what was written and erases what was added
// inside the transaction, end keeps it, a nested transaction aborts only its own part.
#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/line.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/transaction_manager.h"

namespace {

// The helpers change and read the drawing through scoped object pointers, so that each object is
// closed again before a transaction ends or aborts. The tests wrap them in calls to the current
// document's transaction manager, where abortTransaction and endTransaction act on the innermost
// transaction still open. What survived is read back with layerZeroOff and isErased. A HostSession
// has to exist first, because drawing() goes through curDoc().
NyDbDatabase* drawing() {
  return curDoc()->database();
}

void setLayerZeroOff(bool off) {
  NyDbObjectPointer<NyDbLayerTableRecord> layer(drawing()->layerZero(), NyDb::kForWrite);
  layer->setIsOff(off);
}

bool layerZeroOff() {
  NyDbObjectPointer<NyDbLayerTableRecord> layer(drawing()->layerZero(), NyDb::kForRead);
  return layer->isOff();
}

// The new line is still open after the append, so it is closed by hand, while model space closes
// with its pointer.
NyDbObjectId addLine() {
  NyDbObjectPointer<NyDbBlockTableRecord> modelSpace(drawing()->modelSpaceId(), NyDb::kForWrite);
  auto* line = new NyDbLine();
  NyDbObjectId id;
  modelSpace->appendNyDbEntity(id, line);
  line->close();
  return id;
}

// The last argument lets an erased line be opened so that its flag can be read; a line that cannot
// be opened at all counts as erased too.
bool isErased(NyDbObjectId id) {
  NyDbObjectPointer<NyDbLine> line(id, NyDb::kForRead, true);
  return line.openStatus() != Korb::eOk || line->isErased();
}

TEST(TransactionManager, AbortPutsBackWhatWasWrittenAndErasesWhatWasAdded) {
  Korb::Testkit::HostSession session;
  NyTransactionManager* transactions = curDoc()->transactionManager();
  ASSERT_NE(transactions, nullptr);
  EXPECT_EQ(transactions->abortTransaction(), Korb::eNoActiveTransactions);
  ASSERT_NE(transactions->startTransaction(), nullptr);
  // One object is written three times in the same transaction, and the abort must return to the
  // state before the first write.
  setLayerZeroOff(true);
  setLayerZeroOff(false);
  setLayerZeroOff(true);
  const NyDbObjectId line = addLine();
  EXPECT_EQ(transactions->abortTransaction(), Korb::eOk);
  EXPECT_FALSE(layerZeroOff());
  EXPECT_TRUE(isErased(line));
  EXPECT_EQ(transactions->numActiveTransactions(), 0);
}

TEST(TransactionManager, EndKeepsTheChangesAndAnInnerAbortKeepsTheOuterOnes) {
  Korb::Testkit::HostSession session;
  NyTransactionManager* transactions = curDoc()->transactionManager();
  transactions->startTransaction();
  const NyDbObjectId outer = addLine();
  transactions->startTransaction();
  EXPECT_EQ(transactions->topTransaction()->depth(), 2);
  setLayerZeroOff(true);
  EXPECT_EQ(transactions->abortTransaction(), Korb::eOk);
  EXPECT_FALSE(layerZeroOff());
  EXPECT_FALSE(isErased(outer));
  transactions->startTransaction();
  setLayerZeroOff(true);
  // The first end closes the inner transaction and the second the outer one, so the third finds
  // none active.
  EXPECT_EQ(transactions->endTransaction(), Korb::eOk);
  EXPECT_EQ(transactions->endTransaction(), Korb::eOk);
  EXPECT_EQ(transactions->endTransaction(), Korb::eNoActiveTransactions);
  EXPECT_TRUE(layerZeroOff());
  EXPECT_FALSE(isErased(outer));
}

}  // namespace
