// Mappers on entities and faces: the default, what an entity keeps, faces with and without their
// own, moves, and the drawing file.
#include <gtest/gtest.h>

#include "host/db/drawing_file.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/win/text.h"

namespace {

// A drawing read from its JSON, as the file would give it.
Korb::ErrorStatus readDrawing(NyDbDatabase& database, const NyDbJson& json, std::wstring& message) {
  std::vector<std::wstring> warnings;
  return NyDbDrawingFile::readText(database, json.dump(), message, warnings);
}

// A box has six faces, so 2 names one of them, while the 7 used further down does not.
const NyDbSubentId kFace2(NyDb::kFaceSubentType, 2);

// Both tilings inherit, whereas the default mapper tiles, so the result differs from the default
// even with the same projection.
NyGiMapper written(NyGiMapper::Projection projection, const NyGeMatrix3d& transform, int autoTransform = 0) {
  return {projection, transform, NyGiMapper::kInheritTiling, NyGiMapper::kInheritTiling, autoTransform};
}

TEST(DbMapper, TheDefaultIsNotWhatTheModuleWrites) {
  const NyGiMapper none;
  EXPECT_EQ(none.projection(), NyGiMapper::kPlanar);
  EXPECT_EQ(none.uTiling(), NyGiMapper::kTile);
  EXPECT_EQ(none.autoTransform(), NyGiMapper::kNone);
  EXPECT_NE(none, written(NyGiMapper::kPlanar, NyGeMatrix3d()));
  EXPECT_EQ(int(NyGiMapper::kObjectFrame), 67);

  NyDb3dSolid solid;
  // Starts as a box mapper, so the comparison shows that the call succeeds and writes the default
  // over it for a solid that was given none.
  NyGiMapper read = written(NyGiMapper::kBox, NyGeMatrix3d());
  ASSERT_EQ(solid.materialMapper(read), Korb::eOk);
  EXPECT_EQ(read, none);
}

TEST(DbMapper, AnObjectFollowingMapperIsKeptInTheObjectsFrame) {
  NyDb3dSolid solid;
  solid.createBox(2, 2, 2);
  const NyGeMatrix3d scale = NyGeMatrix3d::scaling(0.5);
  ASSERT_EQ(solid.setMaterialMapper(written(NyGiMapper::kCylinder, scale, NyGiMapper::kObject)), Korb::eOk);
  NyGiMapper read;
  solid.materialMapper(read);
  // The mapper was set with kObject but reads back as kObjectFrame. The solid has not moved yet,
  // so the transform is still the one given.
  EXPECT_EQ(read.autoTransform(), NyGiMapper::kObjectFrame);
  EXPECT_EQ(read.transform(), scale);
  // Moving the solid leaves a mapper in its own frame as it is; a world-placed one moves along.
  solid.transformBy(NyGeMatrix3d::translation({5, 0, 0}));
  solid.materialMapper(read);
  EXPECT_EQ(read.transform(), scale);
  solid.setMaterialMapper(written(NyGiMapper::kBox, scale));
  solid.transformBy(NyGeMatrix3d::translation({0, 3, 0}));
  solid.materialMapper(read);
  // The move is multiplied on the left: scale first, then shift by 3. The other order would shrink
  // the shift to 1.5. The earlier move by 5 must not show, as this mapper was set after it.
  EXPECT_EQ(read.transform(), NyGeMatrix3d::translation({0, 3, 0}) * scale);
}

TEST(DbMapper, FacesTakeTheEntitysMapperUntilGivenTheirOwn) {
  NyDb3dSolid solid;
  solid.createBox(1, 1, 1);
  NyGiMapper read;
  // The two errors differ: a face that exists but has no mapper of its own gives
  // eNotThatKindOfClass, a face the solid does not have gives eInvalidInput.
  EXPECT_EQ(solid.getSubentMaterialMapper(kFace2, read), Korb::eNotThatKindOfClass);
  EXPECT_EQ(solid.getSubentMaterialMapper(NyDbSubentId(NyDb::kFaceSubentType, 7), read), Korb::eInvalidInput);
  const NyGiMapper own = written(NyGiMapper::kSphere, NyGeMatrix3d::translation({1, 2, 3}));
  ASSERT_EQ(solid.setSubentMaterialMapper(kFace2, own), Korb::eOk);
  ASSERT_EQ(solid.getSubentMaterialMapper(kFace2, read), Korb::eOk);
  EXPECT_EQ(read, own);
  solid.setMaterialMapper(written(NyGiMapper::kBox, NyGeMatrix3d()), false);
  EXPECT_EQ(solid.getSubentMaterialMapper(kFace2, read), Korb::eOk);  // kept without doSubents
  solid.setMaterialMapper(written(NyGiMapper::kBox, NyGeMatrix3d()), true);
  // With doSubents the face's own mapper is removed, not replaced by a copy of the box mapper, so
  // the lookup fails as it did at the start.
  EXPECT_EQ(solid.getSubentMaterialMapper(kFace2, read), Korb::eNotThatKindOfClass);
}

TEST(DbMapper, EntityAndFaceMappersComeBackFromTheFile) {
  NyDbDatabase database;
  NyDbObjectId id;
  const NyGiMapper entityMapper = written(NyGiMapper::kCylinder, NyGeMatrix3d::scaling(2, {1, 1, 1}));
  // Differs from the entity's mapper in projection, transform, tilings and auto transform, so
  // neither can pass for the other. The u and v tilings differ too, which would show a swap.
  const NyGiMapper faceMapper(NyGiMapper::kPlanar, NyGeMatrix3d::translation({0, 0, 4}), NyGiMapper::kMirror,
                              NyGiMapper::kClamp, NyGiMapper::kModel);
  {
    NyDbObjectPointer<NyDbBlockTableRecord> model(database.modelSpaceId(), NyDb::kForWrite);
    auto* solid = new NyDb3dSolid;
    solid->createBox(1, 1, 1);
    solid->setMaterialMapper(entityMapper);
    solid->setSubentMaterialMapper(kFace2, faceMapper);
    // Fills the id whose handle finds the solid again after loading. From here on the solid is
    // closed, not deleted.
    model->appendNyDbEntity(id, solid);
    solid->close();
  }
  NyDbJson json;
  std::wstring message;
  ASSERT_EQ(NyDbDrawingFile::toJson(database, json, message), Korb::eOk);
  NyDbDatabase loaded(false);
  ASSERT_EQ(readDrawing(loaded, json, message), Korb::eOk) << Korb::toUtf8(message);
  NyDbObjectId loadedId;
  // The id itself belongs to the first database; the handle is what the file carries over, so the
  // loaded solid is looked up by it.
  ASSERT_EQ(loaded.getNyDbObjectId(loadedId, id.handle()), Korb::eOk);
  NyDbObjectPointer<NyDb3dSolid> solid(loadedId, NyDb::kForRead);
  NyGiMapper read;
  solid->materialMapper(read);
  EXPECT_EQ(read, entityMapper);
  ASSERT_EQ(solid->getSubentMaterialMapper(kFace2, read), Korb::eOk);
  EXPECT_EQ(read, faceMapper);
  // Face 1 was never given a mapper, and loading must not hand it the entity's or that of face 2.
  EXPECT_EQ(solid->getSubentMaterialMapper(NyDbSubentId(NyDb::kFaceSubentType, 1), read),
            Korb::eNotThatKindOfClass);
}

}  // namespace
