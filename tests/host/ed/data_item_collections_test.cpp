// The data-item collections: the working drawing's materials as they come, change and go, and the
// selected items, each told to the collection's reactors.
#include <gtest/gtest.h>

#include "host/testkit/host_session.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/ed/data_item_collection.h"

namespace {

// Keeps what the reactor is told as one flat list in order of arrival, marked "+" for added, "-"
// for removed and "~" for modified.
struct Heard : NyDiDataItemCollectionReactor {
  void itemsAdded(NyDiDataItemCollection*, const std::vector<NyDbObjectId>& ids) override { add(L"+", ids); }
  void itemsRemoved(NyDiDataItemCollection*, const std::vector<NyDbObjectId>& ids) override {
    add(L"-", ids);
  }
  void itemsModified(NyDiDataItemCollection*, const std::vector<NyDbObjectId>& ids) override {
    add(L"~", ids);
  }
  void add(const wchar_t* what, const std::vector<NyDbObjectId>& ids) {
    // One notice about several ids becomes several events, so the tests count items, not calls.
    for (const NyDbObjectId& id : ids) events.push_back({what, id});
  }
  std::vector<std::pair<std::wstring, NyDbObjectId>> events;
};

TEST(DataItemCollections, TheMaterialCollectionFollowsTheWorkingDrawingsMaterials) {
  Korb::Testkit::HostSession session;
  NyDbDatabase* drawing = session.document()->database();
  NyDiDataItemCollection* materials = nydiGetKnownCollection(NYDI_MATERIAL_COLLECTION);
  ASSERT_NE(materials, nullptr);
  EXPECT_EQ(nydiGetKnownCollection(L"OTHER"), nullptr);
  Heard heard;
  materials->addReactor(&heard);
  const size_t before = materials->items().size();  // ByBlock, ByLayer, Global
  EXPECT_EQ(before, 3u);
  // Whatever was told while the collection was first read is dropped, so the counts below start
  // from zero.
  heard.events.clear();

  // The id is declared outside the blocks because it is used to open the material again and to
  // compare the events.
  NyDbObjectId oak;
  {
    NyDbObjectPointer<NyDbDictionary> dictionary(drawing->materialDictionaryId(), NyDb::kForWrite);
    auto* material = new NyDbMaterial();
    material->setName(L"Oak");
    dictionary->setAt(L"Oak", material, oak);
    material->close();
  }
  // Putting the material in and closing it tells one event, with no extra "~" for the new object.
  ASSERT_EQ(heard.events.size(), 1u);
  EXPECT_EQ(heard.events[0], std::make_pair(std::wstring(L"+"), oak));
  {
    // The event is checked after the block, when the material has been closed and its change is
    // complete.
    NyDbObjectPointer<NyDbMaterial> material(oak, NyDb::kForWrite);
    material->setDescription(L"oiled");
  }
  ASSERT_EQ(heard.events.size(), 2u);
  EXPECT_EQ(heard.events[1], std::make_pair(std::wstring(L"~"), oak));
  {
    NyDbObjectPointer<NyDbDictionary> dictionary(drawing->materialDictionaryId(), NyDb::kForWrite);
    // Taking the entry out of the dictionary is enough for a "-"; the material itself is not
    // erased here.
    dictionary->remove(oak);
  }
  ASSERT_EQ(heard.events.size(), 3u);
  EXPECT_EQ(heard.events[2], std::make_pair(std::wstring(L"-"), oak));
  EXPECT_EQ(materials->items().size(), before);
  // The collection holds a plain pointer to heard, which is destroyed before the session, so it
  // must be taken off the list first.
  materials->removeReactor(&heard);
  EXPECT_FALSE(materials->hasReactor(&heard));
}

// The dictionary's notice comes while the new material is still open for write by its maker: the
// collection's watching must leave that open as it is.
TEST(DataItemCollections, AMaterialAddedWhileTheCollectionIsFollowedStaysOpenForItsMaker) {
  Korb::Testkit::HostSession session;
  NyDbDatabase* drawing = session.document()->database();
  NyDiDataItemCollection* materials = nydiGetKnownCollection(NYDI_MATERIAL_COLLECTION);
  Heard heard;
  materials->addReactor(&heard);
  // The result is not used: the call makes the collection read the drawing's materials before the
  // new one arrives.
  materials->items();
  // The material is made outside the block, so the dictionary is closed first while the material
  // is still open for write.
  auto* material = new NyDbMaterial();
  material->setName(L"Walnut");
  NyDbObjectId walnut;
  {
    NyDbObjectPointer<NyDbDictionary> dictionary(drawing->materialDictionaryId(), NyDb::kForWrite);
    dictionary->setAt(L"Walnut", material, walnut);
  }
  // Had the collection closed the material while handling the notice, this would be false and the
  // change below would be refused.
  EXPECT_TRUE(material->isWriteEnabled());
  EXPECT_EQ(material->setDescription(L"dark"), Korb::eOk);
  material->close();
  // Opening for read shows that the maker's single close was enough to end the write, and the text
  // shows that the later change was kept.
  NyDbObjectPointer<NyDbMaterial> read(walnut, NyDb::kForRead);
  EXPECT_EQ(read->description(), L"dark");
  materials->removeReactor(&heard);
}

TEST(DataItemCollections, AnErasedMaterialIsToldGoneOnceAndComesBackWhenUnerased) {
  Korb::Testkit::HostSession session;
  NyDbDatabase* drawing = session.document()->database();
  NyDiDataItemCollection* materials = nydiGetKnownCollection(NYDI_MATERIAL_COLLECTION);
  Heard heard;
  materials->addReactor(&heard);
  NyDbObjectId oak;
  {
    NyDbObjectPointer<NyDbDictionary> dictionary(drawing->materialDictionaryId(), NyDb::kForWrite);
    auto* material = new NyDbMaterial();
    material->setName(L"Oak");
    dictionary->setAt(L"Oak", material, oak);
    material->close();
  }
  const size_t with = materials->items().size();
  // The event for adding Oak is dropped, so the erase gives the first one counted.
  heard.events.clear();
  {
    NyDbObjectPointer<NyDbMaterial> material(oak, NyDb::kForWrite);
    material->erase();
  }
  // The list is read again before the events are counted, so a second "-" told by the reading
  // would show up.
  EXPECT_EQ(materials->items().size(), with - 1);
  ASSERT_EQ(heard.events.size(), 1u) << "reading the list again tells nothing more";
  EXPECT_EQ(heard.events[0], std::make_pair(std::wstring(L"-"), oak));
  {
    // The last argument lets the pointer open an object that is erased, and erase(false) brings it
    // back.
    NyDbObjectPointer<NyDbMaterial> material(oak, NyDb::kForWrite, true);
    material->erase(false);
  }
  // Nothing was put into the dictionary again: once the object is back, its old entry counts as
  // before.
  EXPECT_EQ(materials->items().size(), with);
  ASSERT_GE(heard.events.size(), 2u);  // and the notice of the change that brought it back
  EXPECT_EQ(heard.events[1], std::make_pair(std::wstring(L"+"), oak));
  materials->removeReactor(&heard);
}

TEST(DataItemCollections, TheSelectedItemsTellWhatCameAndWent) {
  Korb::Testkit::HostSession session;
  NyDiDataItemCollection* selected = nydiGetKnownCollection(NYDI_SELECTED_ITEMS_COLLECTION);
  Heard heard;
  selected->addReactor(&heard);
  NyDbDatabase* drawing = session.document()->database();
  const NyDbObjectId a = drawing->globalMaterial(), b = drawing->byLayerMaterial();
  nydiSetSelectedItems({a, b});
  nydiSetSelectedItems({b});
  EXPECT_EQ(selected->items(), std::vector<NyDbObjectId>{b});
  // The first call tells two additions and the second one removal, three events in all. Item b is
  // in both selections and is not told again.
  ASSERT_EQ(heard.events.size(), 3u);
  EXPECT_EQ(heard.events[2], std::make_pair(std::wstring(L"-"), a));
  // The selection is emptied again, so the two materials do not stay selected after the test.
  nydiSetSelectedItems({});
  selected->removeReactor(&heard);
}

}  // namespace
