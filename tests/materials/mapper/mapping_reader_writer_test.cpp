// The mappers of a selection read and compared, written as given, refitted through the active gizmo
// and reset to fitted box mappers; the walks stop at the first object that refuses, and the legacy
// material test.
#include <gtest/gtest.h>

#include "host/ed/selection_sets.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/tools/drawing_steps.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/db/sub_d_mesh.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/selection_set.h"
#include "lighting/resbuf_pointer.h"
#include "materials/mapper/gizmo_registration.h"
#include "materials/mapper/legacy_material_check.h"
#include "materials/mapper/mapper_gizmos.h"
#include "materials/mapper/mapper_state.h"
#include "materials/mapper/mapping_frame.h"
#include "materials/mapper/mapping_reader.h"
#include "materials/mapper/mapping_writer.h"
#include "materials/material_utilities.h"

namespace {

// Runs the mapping functions on hand-made selection sets and checks the status they return as well
// as the mappers left on the objects. The fixture fills a fresh drawing with boxes, materials and
// a locked layer, and its readers open the objects again by id, so the comparisons see what the
// database holds. The accumulating reader is also tried without any drawing, on pairs of mappers
// fed to it in turn. A test that holds a set frees it at its end, and the gizmo tests also put the
// shared selection and the active gizmo back to empty.
const NyDbSubentId kTopFace(NyDb::kFaceSubentType, 2);

// The shift is the whole transform and both tilings inherit, so two mappers made here differ only
// in what the arguments say.
NyGiMapper worldMapper(NyGiMapper::Projection projection, const NyGeVector3d& shift) {
  return NyGiMapper(projection, NyGeMatrix3d::translation(shift), NyGiMapper::kInheritTiling,
                    NyGiMapper::kInheritTiling, 0);
}

// A new fixture, and with it a new host session and drawing, is made for each test, so objects and
// layers never carry over.
class MappingReadWrite : public testing::Test {
 protected:
  NyDbDatabase* drawing() const { return session.document()->database(); }
  // The mapper is set after the move, so it is stored exactly as given and can be compared with
  // the original later. With a null mapper the box keeps the default one, which the tests compare
  // with NyGiMapper().
  NyDbObjectId addBox(const NyGeVector3d& at = {}, const NyGiMapper* mapper = nullptr) {
    auto* solid = new NyDb3dSolid();
    solid->createBox(2, 4, 6);
    solid->transformBy(NyGeMatrix3d::translation(at));
    if (mapper != nullptr) solid->setMaterialMapper(*mapper);
    return Korb::Examples::appendToModelSpace(*drawing(), solid);
  }
  // The object is open only for the length of the call, and the returned mapper is a copy.
  static NyGiMapper mapperOf(const NyDbObjectId& id) {
    NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForRead);
    NyGiMapper mapper;
    entity->materialMapper(mapper);
    return mapper;
  }
  // A failed read is reported by EXPECT_EQ, which does not stop the test; the caller then gets
  // whatever mapper is left, at first a default one.
  static NyGiMapper faceMapperOf(const NyDbObjectId& id, const NyDbSubentId& face) {
    NyDbObjectPointer<NyDbMeshEntity> mesh(id, NyDb::kForRead);
    NyGiMapper mapper;
    EXPECT_EQ(mesh->getSubentMaterialMapper(face, mapper), Korb::eOk);
    return mapper;
  }
  // An array parameter is a pointer, so both writes land in the caller's name. Each entity pairs
  // an id with its subentities, and an empty list selects the whole object. The caller must free
  // the set with nyedSSFree.
  void hold(std::vector<Korb::SelectedEntity> entities, ads_name set) {
    set[0] = Korb::holdSelectionSet(std::move(entities));
    set[1] = 0;
  }
  // The legacy type is the third of the three short values stored under the KORB name; the two
  // before it are zero. The material joins the dictionary first, takes the data while still open
  // and is closed last, so that later code can open it by id.
  NyDbObjectId addMaterial(const wchar_t* name, int legacyType) {
    auto* material = new NyDbMaterial();
    material->setName(name);
    NyDbObjectPointer<NyDbDictionary> dictionary(drawing()->materialDictionaryId(), NyDb::kForWrite);
    NyDbObjectId id;
    EXPECT_EQ(dictionary->setAt(name, material, id), Korb::eOk);
    resbufPointer list(
        nyutBuildList(1001, L"KORB", 1070, short{0}, 1070, short{0}, 1070, short(legacyType), 0));
    EXPECT_EQ(material->setXData(list.get()), Korb::eOk);
    material->close();
    return id;
  }
  // The object moves to the layer before the layer is locked; the other way round it would be
  // opened and changed while already bound for a locked layer.
  void lockOnLayer(const NyDbObjectId& id) {
    auto* layer = new NyDbLayerTableRecord();
    layer->setName(L"Locked");
    NyDbObjectId layerId;
    {
      NyDbObjectPointer<NyDbLayerTable> layers(drawing()->layerTableId(), NyDb::kForWrite);
      // ASSERT_EQ leaves only this helper when it fails, and the calling test goes on.
      ASSERT_EQ(layers->add(layerId, layer), Korb::eOk);
      layer->close();
    }
    NyDbObjectPointer<NyDbEntity>(id, NyDb::kForWrite)->setLayer(layerId);
    NyDbObjectPointer<NyDbLayerTableRecord>(layerId, NyDb::kForWrite)->setIsLocked(true);
  }

  Korb::Testkit::HostSession session;
};

// Two mappers go through one reader; the status and projection are checked after the second.
struct AccumulateCase {
  const char* label;
  // Zero accepts the first projection that comes, any other value is required of the mappers: with
  // 2 set, a cylinder is a mismatch.
  int projection;  // the reader's before the read
  bool stopAtFirst;
  NyGiMapper first, second;
  Korb::ErrorStatus status;  // of the second read
  // A mismatch leaves the projection that was there before, so a box after a cylinder still gives
  // 3.
  int projectionAfter;
};

class AccumulateMapper : public testing::TestWithParam<AccumulateCase> {};

// The status of the first read is not checked here; its effect shows in what the second one
// returns.
TEST_P(AccumulateMapper, TakesAgreeingMappersAndPassesOverNone) {
  MappingReader reader;
  reader.projection = GetParam().projection;
  reader.stopAtFirst = GetParam().stopAtFirst;
  accumulateMapper(reader, GetParam().first);
  EXPECT_EQ(accumulateMapper(reader, GetParam().second), GetParam().status);
  EXPECT_EQ(reader.projection, GetParam().projectionAfter);
}

const NyGiMapper kCylinder = worldMapper(NyGiMapper::kCylinder, {1, 2, 3});
// Differs from kCylinder by 1 in Z alone, so a mismatch between the two can come only from the
// transform.
const NyGiMapper kCylinderElsewhere = worldMapper(NyGiMapper::kCylinder, {1, 2, 4});
// Has the transform of kCylinder, which leaves the projection as the only difference.
const NyGiMapper kBox = worldMapper(NyGiMapper::kBox, {1, 2, 3});

// In the first case the default mapper leaves the projection at 0 and the cylinder then sets it to
// 3. With stopAtFirst the status is eUserBreak even where the mappers agree, and two default
// mappers still leave 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccumulateMapper,
    testing::Values(
        AccumulateCase{"noneNextToCylinder", 0, false, NyGiMapper(), kCylinder, Korb::eOk, 3},
        AccumulateCase{"sameTwice", 0, false, kCylinder, kCylinder, Korb::eOk, 3},
        AccumulateCase{"otherProjection", 0, false, kCylinder, kBox, Korb::eMismatch, 3},
        AccumulateCase{"otherTransform", 0, false, kCylinder, kCylinderElsewhere, Korb::eMismatch, 3},
        AccumulateCase{"requiredProjection", 2, false, NyGiMapper(), kCylinder, Korb::eMismatch, 2},
        AccumulateCase{"stopAtFirst", 0, true, NyGiMapper(), kCylinder, Korb::eUserBreak, 3},
        AccumulateCase{"stopAtNone", 0, true, NyGiMapper(), NyGiMapper(), Korb::eUserBreak, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AccumulateMapperFrame, AMapperKeptInTheObjectsFrameIsReadInTheWorld) {
  MappingReader reader;
  reader.extentsFrame = NyGeMatrix3d::translation({10, 0, 0});
  NyGiMapper kept = kCylinder;
  // The stored translation (1, 2, 3) now counts from the extents frame at (10, 0, 0), so the world
  // transform is the translation (11, 2, 3).
  kept.setAutoTransform(NyGiMapper::kObjectFrame);
  ASSERT_EQ(accumulateMapper(reader, kept), Korb::eOk);
  EXPECT_TRUE(reader.mapper.transform().isEqualTo(NyGeMatrix3d::translation({11, 2, 3})));
}

TEST_F(MappingReadWrite, TheSelectionsCommonMappingIgnoresObjectsWithoutOne) {
  const NyDbObjectId plain = addBox();
  const NyDbObjectId mapped = addBox({5, 0, 0}, &kCylinder);
  ads_name set;
  hold({{plain, {}}, {mapped, {}}}, set);
  int projection = 0;
  NyGeMatrix3d transform;
  // The pointer is passed by reference: it names the storage for the common transform and comes
  // back null when there is none, so it must be checked before the transform is used.
  NyGeMatrix3d* common = &transform;
  NyGeMatrix3d frame;
  ASSERT_EQ(GetSelectionMapping(set, projection, common, frame), Korb::eOk);
  EXPECT_EQ(projection, 3);
  ASSERT_NE(common, nullptr);
  EXPECT_TRUE(transform.isEqualTo(kCylinder.transform()));
  nyedSSFree(set);
}

TEST_F(MappingReadWrite, WithoutADocumentNothingIsReadOrWritten) {
  const NyDbObjectId box = addBox();
  ads_name set;
  hold({{box, {}}}, set);
  // The document is taken away only after the box and the set exist, since adding the box needs
  // the session's drawing.
  nyDocManagerPtr()->setCurDocument(nullptr);
  int projection = 2;
  NyGeMatrix3d transform;
  NyGeMatrix3d* common = &transform;
  NyGeMatrix3d frame;
  EXPECT_EQ(GetSelectionMapping(set, projection, common, frame), Korb::eNoDocument);
  EXPECT_EQ(ApplyMapperToSelection(set, kBox), Korb::eNoDocument);
  EXPECT_EQ(mapperOf(box), NyGiMapper());
  nyedSSFree(set);
}

TEST_F(MappingReadWrite, ADegenerateMeshFaceGivesNoFrameAndNoCommonTransform) {
  auto* mesh = new NyDbSubDMesh();
  // The three points lie on one line, so the face has no area and no normal from which a frame
  // could be built.
  mesh->setMesh({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 2}});
  const NyDbObjectId id = Korb::Examples::appendToModelSpace(*drawing(), mesh);
  ads_name set;
  hold({{id, {{NyDb::kFaceSubentType, 1}}}}, set);
  int projection = 2;
  NyGeMatrix3d transform;
  NyGeMatrix3d* common = &transform;
  NyGeMatrix3d frame;
  EXPECT_EQ(GetSelectionMapping(set, projection, common, frame), Korb::eMismatch);
  EXPECT_EQ(common, nullptr);
  nyedSSFree(set);
}

TEST_F(MappingReadWrite, AWritingWalkStopsAtALockedLayerAndKeepsWhatItWrote) {
  const NyDbObjectId first = addBox();
  const NyDbObjectId locked = addBox({5, 0, 0});
  const NyDbObjectId third = addBox({10, 0, 0});
  lockOnLayer(locked);
  ads_name set;
  // The order of the set is the order of the walk: the first box is written, the locked one ends
  // the walk, and the third is never reached. The first write is not rolled back.
  hold({{first, {}}, {locked, {}}, {third, {}}}, set);
  EXPECT_EQ(ApplyMapperToSelection(set, kBox), Korb::eOnLockedLayer);
  // Pins the number behind the status, so renumbering the enumeration fails here.
  EXPECT_EQ(Korb::eOnLockedLayer, 87);
  EXPECT_EQ(mapperOf(first), kBox);
  EXPECT_EQ(mapperOf(third), NyGiMapper());
  nyedSSFree(set);
}

TEST_F(MappingReadWrite, AnObjectMapperFollowsTheObjectAndReadsBackInTheWorld) {
  const NyDbObjectId box = addBox({5, 0, 0});
  NyGiMapper following = kCylinder;
  following.setAutoTransform(NyGiMapper::kObject);
  NyDbObjectPointer<NyDbEntity> entity(box, NyDb::kForWrite);
  // The second argument is the wanted world transform. The mapper is changed in place and leaves
  // with its transform relative to the object.
  ASSERT_EQ(setMapperOnEntity(following, kCylinder.transform(), entity.object(), false), Korb::eOk);
  NyGeMatrix3d extentsFrame;
  mapperFrameFromExtents(entity.object(), extentsFrame);
  // The stored transform is inverse(frame) * world; reading multiplies by the frame again, frame *
  // inverse(frame) * world, which gives back the world transform checked below.
  EXPECT_TRUE(following.transform().isEqualTo(extentsFrame.inverse() * kCylinder.transform()));
  MappingReader reader;
  ASSERT_EQ(readEntityMapper(reader, entity.object()), Korb::eOk);
  EXPECT_TRUE(reader.mapper.transform().isEqualTo(kCylinder.transform()));
}

TEST_F(MappingReadWrite, ResetOnASolidsFaceFitsTheBoxMapperToTheWholeSolid) {
  const NyDbObjectId box = addBox({5, 0, 0}, &kCylinder);
  ads_name set;
  hold({{box, {kTopFace}}}, set);
  ASSERT_EQ(resetMappingOnSelection(set), Korb::eOk);
  NyGiMapper fitted;
  {
    NyDbObjectPointer<NyDbEntity> entity(box, NyDb::kForRead);
    // The expected mapper is fitted to the entire solid although only a face is selected, and it
    // lands on that face while the solid keeps its cylinder.
    fitBoxMapperToEntity(entity.object(), fitted);
  }
  EXPECT_EQ(faceMapperOf(box, kTopFace), fitted);
  EXPECT_EQ(mapperOf(box), kCylinder);
  nyedSSFree(set);
}

TEST_F(MappingReadWrite, FacesTakeTheMapperAndTheirObjectKeepsItsOwn) {
  const NyDbObjectId box = addBox({}, &kBox);
  ads_name set;
  hold({{box, {kTopFace}}}, set);
  ASSERT_EQ(ApplyMapperToSelection(set, kCylinder), Korb::eOk);
  // The write goes to the selected face alone; the object's own mapper is a separate value, so it
  // must still be the box.
  EXPECT_EQ(faceMapperOf(box, kTopFace), kCylinder);
  EXPECT_EQ(mapperOf(box), kBox);
  nyedSSFree(set);
}

// Type 19 lies right beside the type looked for, so a test for a range instead of exactly 20 would
// fail here.
TEST_F(MappingReadWrite, TheLegacyTestFindsType20AndNothingElse) {
  const NyDbObjectId legacy = addMaterial(L"Legacy", 20);
  const NyDbObjectId other = addMaterial(L"Other", 19);
  const NyDbObjectId first = addBox();
  const NyDbObjectId second = addBox();
  NyDbObjectPointer<NyDbEntity>(first, NyDb::kForWrite)->setMaterial(other);
  ads_name set;
  hold({{first, {}}}, set);
  // Starts as true so that the check below proves the call cleared it.
  bool found = true;
  EXPECT_EQ(hasLegacyMaterialInSelection(set, found), Korb::eOk);
  EXPECT_FALSE(found);
  // The legacy material sits on one face only, so the walk must look at the materials of selected
  // subentities and not just at the object's.
  NyDbObjectPointer<NyDbMeshEntity>(second, NyDb::kForWrite)->setSubentMaterial(kTopFace, legacy);
  ads_name faces;
  hold({{first, {}}, {second, {kTopFace}}}, faces);
  // A find is reported by its own status as well as by the flag, so callers must not take every
  // status other than eOk for a failure.
  EXPECT_EQ(hasLegacyMaterialInSelection(faces, found), Korb::eLegacyMaterialFound);
  EXPECT_TRUE(found);
  NyDbObjectPointer<NyDbEntity> entity(first, NyDb::kForRead);
  // The first box alone still gives eOk, so the find above came from the face of the second.
  EXPECT_EQ(isLegacyMaterialOfEntity(found, entity.object(), true), Korb::eOk);
  nyedSSFree(set);
  nyedSSFree(faces);
}

// Fit refits through a gizmo of the active kind: the spherical one centres the mapper on the object.
class MappingFit : public MappingReadWrite {
 protected:
  void SetUp() override { RegisterMaterialMapperGizmos(); }
  // The pointer may name a gizmo on the stack of the finished test, so it is cleared before the
  // gizmo classes are unregistered.
  void TearDown() override {
    activeMapperGizmo = nullptr;
    UnregisterMaterialMapperGizmos();
  }
};

TEST_F(MappingFit, ASphericalFitCentresTheMapperOnEachObjectWithAMaterial) {
  const NyDbObjectId material = addMaterial(L"Plain", 0);
  const NyDbObjectId withMaterial = addBox({10, 0, 0});
  const NyDbObjectId without = addBox({20, 0, 0}, &kBox);
  NyDbObjectPointer<NyDbEntity>(withMaterial, NyDb::kForWrite)->setMaterial(material);
  // A material erased since cannot be opened.
  const NyDbObjectId gone = addMaterial(L"Gone", 0);
  NyDbObjectPointer<NyDbEntity>(without, NyDb::kForWrite)->setMaterial(gone);
  NyDbObjectPointer<NyDbMaterial>(gone, NyDb::kForWrite)->erase();
  NyGzSpherical active;
  activeMapperGizmo = &active;
  // The function under test takes no set; it walks this shared selection.
  hold({{withMaterial, {}}, {without, {}}}, mappingSelection);
  // The sphere given is centred on the world origin, so a centre at (10, 0, 0) afterwards can come
  // only from the refit.
  const NyGiMapper sphere = worldMapper(NyGiMapper::kSphere, {});
  ASSERT_EQ(applyGizmoMapperToSelection(sphere), Korb::eOk);
  const NyGiMapper fitted = mapperOf(withMaterial);
  EXPECT_EQ(fitted.projection(), NyGiMapper::kSphere);
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  fitted.transform().getCoordSystem(origin, x, y, z);
  EXPECT_LT(origin.distanceTo({10, 0, 0}), 1e-9);
  // The refit moves the mapper without scaling its X axis.
  EXPECT_NEAR(x.length(), 1, 1e-12);
  // A box whose material cannot be opened is passed over: it keeps its mapper and the status is
  // still eOk.
  EXPECT_EQ(mapperOf(without), kBox);
  nyedSSFree(mappingSelection);
  // The name is zeroed after freeing so that no later user of the shared selection finds a freed
  // set.
  mappingSelection[0] = mappingSelection[1] = 0;
}

// A refusal must leave the frame passed in as it was.
TEST_F(MappingFit, WithoutAnActiveGizmoNoFrameIsMade) {
  NyGeMatrix3d frame = NyGeMatrix3d::translation({1, 0, 0});
  EXPECT_FALSE(gizmoTransformForFrame(frame));
  EXPECT_TRUE(frame.isEqualTo(NyGeMatrix3d::translation({1, 0, 0})));
}

}  // namespace
