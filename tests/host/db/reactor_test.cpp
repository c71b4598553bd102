/*
 * Checks when reactors hear of changes to an object and in what order. Changes made during a write
 * open are held back until it is closed or downgraded; then come erased, modified and closed, as
 * far as each applies. A recording reactor stores every notice as text together with the object's
 * state, so a test compares one list to check content, order and timing. Reactors must outlive the
 * database or be removed, since its destruction still calls them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/material.h"
#include "hostapi/db/object_reactor.h"
#include "hostapi/db/open_object.h"

namespace {

// Notes every notice with the object's state at that moment.
class RecordingReactor : public NyDbObjectReactor {
 public:
  std::vector<std::string> notices;

  void objectModified(const NyDbObject* object) override { note("modified", object); }
  void objectErased(const NyDbObject* object, bool erasing) override {
    note(erasing ? "erased" : "unerased", object);
  }
  // Closing the write open made here sends this notice again, because even a write open without
  // changes reports its close. The flag ends that after one round; without it the calls would
  // never stop.
  void objectClosed(const NyDbObjectId& id) override {
    if (probing_) {
      return;  // the close of the probe below
    }
    // The writer is gone: the object opens for write from within the notice.
    NyDbObject* object = nullptr;
    // The last argument admits erased objects, since this notice also follows an erase. After a
    // downgrade the object is still open for read, so the write open is refused and the notice is
    // stored as still open.
    const bool writable = nydbOpenNyDbObject(object, id, NyDb::kForWrite, true) == Korb::eOk;
    if (writable) {
      probing_ = true;
      object->close();
      probing_ = false;
    }
    notices.push_back(writable ? "closed(writable)" : "closed(still open)");
  }
  void objectGoodbye(const NyDbObject* object) override {
    // The cast works only while the object is still a complete material, so the text also tells
    // how early in the destruction the notice comes.
    notices.push_back(NyDbMaterial::cast(object) != nullptr ? "goodbye(material)" : "goodbye(other)");
  }

 private:
  bool probing_ = false;
  void note(const char* what, const NyDbObject* object) {
    // The state is taken at the moment of the notice, which shows whether the writer had already
    // gone.
    notices.push_back(std::string(what) + (object->isWriteEnabled() ? "(during write)" : "(after close)"));
  }
};

TEST(DbReactor, NoticesComeAfterTheWriteOpenIsClosed) {
  RecordingReactor reactor;  // outlives the database, which says goodbye to it
  NyDbDatabase database;
  NyDbObjectPointer<NyDbMaterial> material(database.globalMaterial(), NyDb::kForWrite);
  material->addReactor(&reactor);
  ASSERT_EQ(material->setDescription(L"changed"), Korb::eOk);
  // Two changes in one write open, yet a single modified notice is expected after the close.
  ASSERT_EQ(material->setDescription(L"changed again"), Korb::eOk);
  EXPECT_TRUE(reactor.notices.empty());
  material.close();
  EXPECT_EQ(reactor.notices, (std::vector<std::string>{"modified(after close)", "closed(writable)"}));
}

TEST(DbReactor, AWriteOpenThatChangesNothingOnlyCloses) {
  RecordingReactor reactor;  // outlives the database, which says goodbye to it
  NyDbDatabase database;
  {
    NyDbObjectPointer<NyDbMaterial> material(database.globalMaterial(), NyDb::kForRead);
    material->addReactor(&reactor);  // needs no write open
  }
  EXPECT_TRUE(reactor.notices.empty());  // a read open tells nothing
  // The temporary pointer opens for write and closes again without a change, so there is no
  // modified notice.
  NyDbObjectPointer<NyDbMaterial>(database.globalMaterial(), NyDb::kForWrite).close();
  EXPECT_EQ(reactor.notices, (std::vector<std::string>{"closed(writable)"}));
}

TEST(DbReactor, EraseModifiedAndClosedInThisOrder) {
  RecordingReactor reactor;  // outlives the database, which says goodbye to it
  NyDbDatabase database;
  const NyDbObjectId id = database.globalMaterial();
  NyDbObjectPointer<NyDbMaterial> material(id, NyDb::kForWrite);
  material->addReactor(&reactor);
  ASSERT_EQ(material->erase(), Korb::eOk);
  EXPECT_TRUE(reactor.notices.empty());
  material.close();
  EXPECT_EQ(reactor.notices,
            (std::vector<std::string>{"erased(after close)", "modified(after close)", "closed(writable)"}));

  // Erasing and unerasing within one open cancel out.
  reactor.notices.clear();
  // The object is erased at this point, so the open has to allow that. It is unerased and erased
  // again, ending as it began: no erased notice follows, but modified still does.
  material.open(id, NyDb::kForWrite, true);
  material->erase(false);
  material->erase(true);
  material.close();
  EXPECT_EQ(reactor.notices, (std::vector<std::string>{"modified(after close)", "closed(writable)"}));
}

TEST(DbReactor, DowngradeSendsTheNoticesOfTheWriteOpen) {
  RecordingReactor reactor;  // outlives the database, which says goodbye to it
  NyDbDatabase database;
  NyDbObjectPointer<NyDbMaterial> material(database.globalMaterial(), NyDb::kForWrite);
  material->addReactor(&reactor);
  material->setDescription(L"x");
  ASSERT_EQ(material->downgradeOpen(), Korb::eOk);
  // The notices are sent after write access has ended, while the read open remains. That is why
  // the reactor's own attempt to write fails here.
  EXPECT_EQ(reactor.notices, (std::vector<std::string>{"modified(after close)", "closed(still open)"}));
}

TEST(DbReactor, AReactorThatRemovesAnotherStopsItsNotice) {
  struct Remover : NyDbObjectReactor {
    NyDbObjectReactor* other = nullptr;
    // Takes the other reactor off the list while the notices are being sent, so the sender must
    // not rely on a list it read beforehand.
    void objectModified(const NyDbObject* object) override { object->removeReactor(other); }
  };
  RecordingReactor second;
  Remover first;
  first.other = &second;
  NyDbDatabase database;
  NyDbObjectPointer<NyDbMaterial> material(database.globalMaterial(), NyDb::kForWrite);
  // The order matters: the remover has to hear first to stop the notice to the second.
  material->addReactor(&first);
  material->addReactor(&second);
  material->addReactor(&second);  // once only
  EXPECT_EQ(material->reactors().size(), 2u);
  material->setDescription(L"x");
  material.close();
  EXPECT_TRUE(second.notices.empty());
}

TEST(DbReactor, GoodbyeComesWithTheObjectStillWhole) {
  auto database = std::make_unique<NyDbDatabase>();
  RecordingReactor reactor;
  // The temporary pointer closes its read open at the end of this statement, so the material is
  // not open when the database goes.
  NyDbObjectPointer<NyDbMaterial>(database->globalMaterial(), NyDb::kForRead)->addReactor(&reactor);
  database.reset();
  EXPECT_EQ(reactor.notices, (std::vector<std::string>{"goodbye(material)"}));
}

TEST(DbReactor, ErasingADictionaryTellsTheReactorsOfItsEntries) {
  RecordingReactor reactor;  // outlives the database, which says goodbye to it
  NyDbDatabase database;
  const NyDbObjectId global = database.globalMaterial();
  NyDbObjectPointer<NyDbMaterial>(global, NyDb::kForRead)->addReactor(&reactor);
  NyDbObjectPointer<NyDbDictionary> materials(database.materialDictionaryId(), NyDb::kForWrite);
  // Erasing the dictionary erases its entries too. The dictionary itself is still open for write,
  // so its own notices would wait for its close.
  ASSERT_EQ(materials->erase(), Korb::eOk);
  // The entry is not open: it hears at once.
  EXPECT_EQ(reactor.notices, (std::vector<std::string>{"erased(after close)"}));
  EXPECT_TRUE(global.isErased());
  // Unerasing the dictionary brings back the entries that were erased with it.
  ASSERT_EQ(materials->erase(false), Korb::eOk);
  EXPECT_FALSE(global.isErased());
}

}  // namespace
