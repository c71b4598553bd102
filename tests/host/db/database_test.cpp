/*
 * Checks how a drawing database is filled, named, searched and purged. Most tests build their own
 * NyDbDatabase, put objects in through a table, a dictionary, a block record or the database
 * itself, and then look at them again by id. NyDbObjectPointer closes what it holds at the end of
 * its scope, so inner blocks mark where an object must be closed before the next step. The working
 * database and the system variables are shared by the whole process: one test relies on the
 * database clearing its own registration, the other puts the variables back by hand.
 */
#include "hostapi/db/database.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/ed/drawing_store.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/host_application_services.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/regapp_table.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/sub_d_mesh.h"
#include "hostapi/db/viewport_table.h"
#include "hostapi/ed/system_variables.h"

namespace {

// Works on any symbol table, since it opens the table and its records through their base classes.
// A record that cannot be opened is left out, which then shows as a difference in the caller's
// comparison.
std::vector<std::wstring> recordNames(const NyDbObjectId& tableId) {
  NyDbObjectPointer<NyDbSymbolTable> table(tableId, NyDb::kForRead);
  std::vector<std::wstring> names;
  for (auto it = table->newIterator(); !it->done(); it->step()) {
    NyDbSymbolTableRecord* record = nullptr;
    if (it->getRecord(record, NyDb::kForRead) == Korb::eOk) {
      names.push_back(record->name());
      // The record comes as a plain pointer with no NyDbObjectPointer around it, so nothing else
      // here would close it.
      record->close();
    }
  }
  return names;
}

// Gives the material the same name as its dictionary key. Both pointers close on return, so the
// caller gets the id of a closed object and can open it in any mode.
NyDbObjectId addMaterial(NyDbDatabase& database, const wchar_t* name) {
  NyDbObjectPointer<NyDbDictionary> materials(database.materialDictionaryId(), NyDb::kForWrite);
  NyDbObjectPointer<NyDbMaterial> material;
  material.create();
  material->setName(name);
  NyDbObjectId id;
  materials->setAt(name, material.object(), id);
  return id;
}

TEST(DbDatabase, ADrawingMadeWithDefaultsHoldsWhatTheHostNeeds) {
  NyDbDatabase database;
  EXPECT_EQ(recordNames(database.layerTableId()), (std::vector<std::wstring>{L"0"}));
  EXPECT_EQ(recordNames(database.regAppTableId()), (std::vector<std::wstring>{L"KORB"}));
  // The name is stored as KORB and found as korb: the look-up ignores case.
  EXPECT_TRUE(database.hasRegisteredApplication(L"korb"));
  EXPECT_FALSE(database.hasRegisteredApplication(L"QEL_RENDER"));
  EXPECT_EQ(recordNames(database.blockTableId()),
            (std::vector<std::wstring>{L"*Model_Space", L"*Paper_Space"}));
  EXPECT_EQ(recordNames(database.viewportTableId()), (std::vector<std::wstring>{L"*Active"}));
  // The class is read from the id, without opening the record.
  EXPECT_EQ(database.currentViewportTableRecordId().objectClass(), NyDbViewportTableRecord::desc());

  NyDbObjectPointer<NyDbDictionary> materials(database.materialDictionaryId(), NyDb::kForRead);
  ASSERT_EQ(materials.openStatus(), Korb::eOk);
  EXPECT_EQ(materials->ownerId(), database.namedObjectsDictionaryId());
  std::vector<std::wstring> keys;
  for (auto it = materials->newIterator(); !it->done(); it->next()) keys.emplace_back(it->name());
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"ByBlock", L"ByLayer", L"Global"}));
  NyDbObjectPointer<NyDbLayerTableRecord> layer(database.layerZero(), NyDb::kForRead);
  EXPECT_EQ(layer->materialId(), database.globalMaterial());

  // Every default object is closed.
  NyDbObjectPointer<NyDbBlockTableRecord> model(database.modelSpaceId(), NyDb::kForWrite);
  EXPECT_EQ(model.openStatus(), Korb::eOk);

  // With false no default objects are made. The ids are null and the next handle is still 1, so
  // none has been used.
  NyDbDatabase empty(false);
  EXPECT_TRUE(empty.namedObjectsDictionaryId().isNull());
  EXPECT_TRUE(empty.globalMaterial().isNull());
  EXPECT_EQ(empty.handseed().value(), 1u);
}

TEST(DbDatabase, AddedObjectsTakeTheNextHandleAndStayOpenForWrite) {
  NyDbDatabase database;
  // Taken before the add, because the add moves the seed on by one.
  const NyDbHandle seed = database.handseed();
  auto* material = new NyDbMaterial();
  NyDbObjectId id;
  ASSERT_EQ(database.addNyDbObject(id, material), Korb::eOk);
  EXPECT_EQ(id.handle(), seed);
  EXPECT_EQ(database.handseed().value(), seed.value() + 1);
  EXPECT_TRUE(material->isWriteEnabled());
  EXPECT_TRUE(material->ownerId().isNull());
  // An object that is already in the database cannot be added a second time, so one object never
  // gets two handles.
  EXPECT_EQ(database.addNyDbObject(id, material), Korb::eInvalidInput);
  EXPECT_EQ(database.addNyDbObject(id, nullptr), Korb::eNullPtr);
  // Closing does not end the object's life: the database keeps it, and the pointer is still used
  // for its id below.
  material->close();
  NyDbObjectId found;
  ASSERT_EQ(database.getNyDbObjectId(found, seed), Korb::eOk);
  EXPECT_EQ(found, material->objectId());
  EXPECT_EQ(database.getNyDbObjectId(found, NyDbHandle(0xFFFFFF)), Korb::eKeyNotFound);
}

TEST(DbDatabase, SymbolTablesRefuseBadAndDuplicateNames) {
  NyDbDatabase database;
  NyDbObjectPointer<NyDbLayerTable> layers(database.layerTableId(), NyDb::kForWrite);
  // The unique_ptr owns the record until the table has taken it. On success release() leaves it to
  // the database and it is closed; on a refusal it is destroyed here. The result of setName is not
  // looked at, so the status returned is that of add.
  auto tryAdd = [&](const wchar_t* name) {
    auto record = std::make_unique<NyDbLayerTableRecord>();
    record->setName(name);
    const Korb::ErrorStatus es = layers->add(record.get());
    if (es == Korb::eOk) {
      record.release()->close();
    }
    return es;
  };
  EXPECT_EQ(tryAdd(L"Walls"), Korb::eOk);
  EXPECT_EQ(tryAdd(L"WALLS"), Korb::eDuplicateKey);
  EXPECT_EQ(tryAdd(L""), Korb::eInvalidKey);
  NyDbLayerTableRecord record;
  EXPECT_EQ(record.setName(L"a<b"), Korb::eInvalidKey);
  // A star is allowed only as the first character, as in *Active or *Model_Space.
  EXPECT_EQ(record.setName(L"*Star"), Korb::eOk);
  EXPECT_EQ(record.setName(L"St*r"), Korb::eInvalidKey);
  // A stack object will do here because the table refuses it and so does not become its owner.
  NyDbRegAppTableRecord wrongKind;
  wrongKind.setName(L"APP");
  EXPECT_EQ(layers->add(&wrongKind), Korb::eWrongObjectType);

  // A new layer gets the Global material; a rename within the table checks the other names.
  NyDbObjectPointer<NyDbLayerTableRecord> walls(
      [&] {
        NyDbObjectId id;
        layers->getAt(L"walls", id);
        return id;
      }(),
      NyDb::kForWrite);
  EXPECT_EQ(walls->materialId(), database.globalMaterial());
  EXPECT_EQ(walls->setName(L"0"), Korb::eDuplicateKey);
  // A record's own name does not count as a duplicate of itself.
  EXPECT_EQ(walls->setName(L"Walls"), Korb::eOk);
}

TEST(DbDatabase, EntitiesTakeTheDrawingDefaultsAndIterateInOrder) {
  NyDbDatabase database;
  NyDbObjectPointer<NyDbBlockTableRecord> model(database.modelSpaceId(), NyDb::kForWrite);
  NyDbObjectId solidId;
  NyDbObjectId meshId;
  {
    NyDbObjectPointer<NyDb3dSolid> solid;
    solid.create();
    ASSERT_EQ(solid->createBox(1.0, 2.0, 3.0), Korb::eOk);
    ASSERT_EQ(model->appendNyDbEntity(solidId, solid.object()), Korb::eOk);
    EXPECT_EQ(solid->layerId(), database.layerZero());
    EXPECT_EQ(solid->materialId(), database.byLayerMaterial());
    EXPECT_EQ(solid->blockId(), database.modelSpaceId());
    EXPECT_EQ(solid->numFaces(), 6);
    // Six faces of a box, two triangles each, make 12.
    EXPECT_EQ(solid->triangles().size(), 12u);
    // The id must point to a material, and to one in the entity's own database: a layer's id and
    // an id from another drawing are refused with different statuses.
    EXPECT_EQ(solid->setMaterial(database.layerZero()), Korb::eWrongObjectType);
    NyDbDatabase other;
    EXPECT_EQ(solid->setMaterial(other.globalMaterial()), Korb::eInvalidObjectId);
  }
  {
    NyDbObjectPointer<NyDbSubDMesh> mesh;
    mesh.create();
    // Three vertices allow the indices 0 to 2, so index 3 is out of range. The next call fails
    // because a face needs at least three corners.
    EXPECT_EQ(mesh->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 3}}), Korb::eInvalidInput);
    EXPECT_EQ(mesh->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1}}), Korb::eInvalidInput);
    ASSERT_EQ(mesh->setMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}}), Korb::eOk);
    ASSERT_EQ(model->appendNyDbEntity(meshId, mesh.object()), Korb::eOk);
    // Faces are counted from 1. With two faces, index 2 is the last one and index 3 is refused; a
    // default NyDbSubentId names no face at all.
    EXPECT_EQ(mesh->setSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, 2), database.globalMaterial()),
              Korb::eOk);
    EXPECT_EQ(mesh->setSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, 3), database.globalMaterial()),
              Korb::eInvalidInput);
    EXPECT_EQ(mesh->setSubentMaterial(NyDbSubentId(), database.globalMaterial()), Korb::eInvalidInput);
    NyDbObjectId face;
    mesh->getSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, 1), face);
    // A face without a material of its own answers with a null id, not with the mesh's material.
    EXPECT_TRUE(face.isNull());
  }
  std::vector<NyDbObjectId> seen;
  for (auto it = model->newIterator(); !it->done(); it->step()) {
    NyDbObjectId id;
    it->getEntityId(id);
    seen.push_back(id);
  }
  // The iterator gives the entities in the order they were appended.
  EXPECT_EQ(seen, (std::vector<NyDbObjectId>{solidId, meshId}));
}

// Five candidates go in, and purge cuts the list down to those that may go. All three added
// materials are entries of the material dictionary, so being owned by it does not count as being
// referred to.
TEST(DbDatabase, PurgeKeepsOnlyWhatNothingRefersTo) {
  NyDbDatabase database;
  const NyDbObjectId onLayer = addMaterial(database, L"OnLayer");
  const NyDbObjectId onFace = addMaterial(database, L"OnFace");
  const NyDbObjectId unused = addMaterial(database, L"Unused");
  {
    NyDbObjectPointer<NyDbLayerTableRecord> layer(database.layerZero(), NyDb::kForWrite);
    // This takes layer 0 away from the Global material, which is still expected to stay out of the
    // purged list.
    layer->setMaterialId(onLayer);
    NyDbObjectPointer<NyDbBlockTableRecord> model(database.modelSpaceId(), NyDb::kForWrite);
    NyDbObjectPointer<NyDbSubDMesh> mesh;
    mesh.create();
    mesh->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    model->appendNyDbEntity(mesh.object());
    // A reference from a single face must count just as one from a layer does.
    mesh->setSubentMaterial(NyDbSubentId(NyDb::kFaceSubentType, 1), onFace);
  }
  std::vector<NyDbObjectId> ids = {onLayer, onFace, unused, database.globalMaterial(),
                                   database.byLayerMaterial()};
  ASSERT_EQ(database.purge(ids), Korb::eOk);
  EXPECT_EQ(ids, (std::vector<NyDbObjectId>{unused}));
}

TEST(DbDatabase, HeaderValuesByNameAndTheTypedOnes) {
  NyDbDatabase database;
  EXPECT_EQ(database.insunits(), 1);
  EXPECT_EQ(database.limmax(), NyGePoint2d(12.0, 9.0));
  ASSERT_EQ(database.setInsunits(6), Korb::eOk);
  ASSERT_EQ(database.setLimmin({-1.0, -2.0}), Korb::eOk);
  // Written in lower case and read back in upper case below, since header names ignore case.
  ASSERT_EQ(database.setHeaderValue(L"cmaterial", std::wstring(L"ByLayer")), Korb::eOk);
  EXPECT_EQ(database.insunits(), 6);
  EXPECT_EQ(database.limmin(), NyGePoint2d(-1.0, -2.0));
  NyDbHeaderValue value;
  ASSERT_TRUE(database.getHeaderValue(L"CMATERIAL", value));
  EXPECT_EQ(std::get<std::wstring>(value), L"ByLayer");
  EXPECT_EQ(database.setHeaderValue(L"", short{1}), Korb::eInvalidInput);
  // A default-constructed value holds nothing to store, so it is refused, as an empty name is.
  EXPECT_EQ(database.setHeaderValue(L"X", NyDbHeaderValue()), Korb::eInvalidInput);
  database.setHeaderValue(L"INSUNITS", 4.9);  // a real is read back truncated
  EXPECT_EQ(database.insunits(), 4);
}

TEST(DbDatabase, TheWorkingDatabaseIsForgottenWhenItIsDeleted) {
  auto database = std::make_unique<NyDbDatabase>();
  // The services get a plain pointer and do not own the database. Its destructor has to clear the
  // entry, or workingDatabase() would return a dangling pointer.
  nydbHostApplicationServices()->setWorkingDatabase(database.get());
  EXPECT_EQ(nydbHostApplicationServices()->workingDatabase(), database.get());
  database.reset();
  EXPECT_EQ(nydbHostApplicationServices()->workingDatabase(), nullptr);
}

TEST(DbDatabase, TheDrawingsSystemVariablesTravelInItsHeader) {
  NyRxVariable* insunits = NyRxVariablesDictionary::get()->getVariable(L"INSUNITS");
  NyRxVariable* orthomode = NyRxVariablesDictionary::get()->getVariable(L"ORTHOMODE");
  ASSERT_NE(insunits, nullptr);
  ASSERT_NE(orthomode, nullptr);
  // The variables outlive this test, so their values are kept and restored at the end. The checks
  // made after the first change are EXPECTs, because a failed ASSERT would return before the
  // restoring lines.
  const NyVariableValue keptInsunits = insunits->value();
  const NyVariableValue keptOrtho = orthomode->value();

  NyDbDatabase first;
  NyDbDatabase second;
  second.setInsunits(4);
  insunits->restoreValue(short{6});
  orthomode->restoreValue(short{1});
  Korb::storeDrawingVariables(&first);
  EXPECT_EQ(first.insunits(), 6);
  // INSUNITS goes from 6 to 4 because the second drawing's header holds a 4. Storing into the
  // first drawing must not have touched the second.
  Korb::loadDrawingVariables(&second);
  EXPECT_EQ(std::get<short>(insunits->value()), 4);
  EXPECT_EQ(std::get<short>(orthomode->value()), 1);         // the drawing has none: unchanged
  // ORTHOMODE holds a short, so a string under its name is passed over and the 1 remains.
  second.setHeaderValue(L"ORTHOMODE", std::wstring(L"on"));  // of another kind: not taken
  Korb::loadDrawingVariables(&second);
  EXPECT_EQ(std::get<short>(orthomode->value()), 1);

  insunits->restoreValue(keptInsunits);
  orthomode->restoreValue(keptOrtho);
}

}  // namespace
