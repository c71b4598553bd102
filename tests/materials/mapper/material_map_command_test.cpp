// MATERIALMAP: the pick-first set or the selection prompt, what cannot take a mapping dropped with
// its message, the default option from the selection's mapping, copY and Reset, and the state the
// command leaves behind.
#include "materials/mapper/material_map_command.h"

#include <gtest/gtest.h>

#include "core/static_resource_library.h"
#include "host/ed/selection_sets.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/tools/drawing_steps.h"
#include "hostapi/db/database.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/win/text.h"
#include "materials/mapper/mapper_state.h"
#include "materials/material_utilities.h"

namespace {

// Runs the command on small drawings of boxes with the answers typed ahead, then checks the
// printed messages, the mappers on the boxes and the mapping type it remembers. A test sets up the
// drawing and any pick-first selection before the run, because the command reads its input from
// what is already queued. Messages are found by resource id, so the checks follow the texts in the
// library. After each test the fixture also demands that no selection set, shared selection or
// active gizmo is left.
const NyDbSubentId kFace(NyDb::kFaceSubentType, 2);
const NyDbSubentId kEdge(NyDb::kEdgeSubentType, 1);
const NyDbSubentId kVertex(NyDb::kVertexSubentType, 1);

// Neither a default mapper nor a fitted box, so an untouched object can be told from a reset or a
// never mapped one.
const NyGiMapper kCylinder(NyGiMapper::kCylinder, NyGeMatrix3d::translation({1, 2, 3}),
                           NyGiMapper::kInheritTiling, NyGiMapper::kInheritTiling, 0);

class MaterialMap : public testing::Test {
 protected:
  // Runs while the session still exists, since members are destroyed only later. A command path
  // that returns without freeing its set fails here, whatever the test itself checked.
  void TearDown() override {
    EXPECT_EQ(Korb::heldSelectionSets(), 0u);
    EXPECT_EQ(mappingSelection[0], 0);
    EXPECT_EQ(activeMapperGizmo, nullptr);
  }
  NyDbDatabase* drawing() const { return session.document()->database(); }
  // The mapper is set after the move and so stays as given; without one the box keeps the default
  // mapper.
  NyDbObjectId addBox(double x = 0, const NyGiMapper* mapper = nullptr) {
    auto* solid = new NyDb3dSolid();
    solid->createBox(2, 4, 6);
    solid->transformBy(NyGeMatrix3d::translation({x, 0, 0}));
    if (mapper != nullptr) solid->setMaterialMapper(*mapper);
    return Korb::Examples::appendToModelSpace(*drawing(), solid);
  }
  static NyGiMapper mapperOf(const NyDbObjectId& id) {
    NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForRead);
    NyGiMapper mapper;
    entity->materialMapper(mapper);
    return mapper;
  }
  // The mapper Reset should leave, worked out from the box's own geometry. It can be computed
  // after the run because resetting does not move the box.
  static NyGiMapper fittedBox(const NyDbObjectId& id) {
    NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForRead);
    NyGiMapper mapper;
    fitBoxMapperToEntity(entity.object(), mapper);
    return mapper;
  }
  // Objects are picked at the prompt by handle, in capital hexadecimal digits without leading
  // zeros: the value 31 is typed as 1F.
  static std::wstring handleOf(const NyDbObjectId& id) {
    return Korb::formatText(L"%llX", static_cast<unsigned long long>(id.handle().value()));
  }
  static std::wstring text(unsigned id) { return staticResourceLibrary().loadResourceString(id); }
  // Looks for the text anywhere in the transcript, so it may stand inside a longer line.
  static bool printed(const std::wstring& transcript, unsigned id) {
    return transcript.find(text(id)) != std::wstring::npos;
  }
  // All answers are queued before the command starts. An empty string is a bare Enter, which
  // accepts a default or ends a selection; lines the command does not ask for stay queued, which
  // everyLineTaken reveals.
  static std::wstring run(std::initializer_list<std::wstring> lines) {
    Korb::Testkit::type(lines);
    return Korb::Testkit::printedBy([] { MaterialMapCommand(); });
  }
  // The object is put on the layer while that is still unlocked, so the change of layer itself is
  // not refused.
  void lockOnLayer(const NyDbObjectId& id) {
    auto* layer = new NyDbLayerTableRecord();
    layer->setName(L"Locked");
    NyDbObjectId layerId;
    {
      NyDbObjectPointer<NyDbLayerTable> layers(drawing()->layerTableId(), NyDb::kForWrite);
      ASSERT_EQ(layers->add(layerId, layer), Korb::eOk);
      layer->close();
    }
    NyDbObjectPointer<NyDbEntity>(id, NyDb::kForWrite)->setLayer(layerId);
    NyDbObjectPointer<NyDbLayerTableRecord>(layerId, NyDb::kForWrite)->setIsLocked(true);
  }

  Korb::Testkit::HostSession session;
};

TEST_F(MaterialMap, InPaperSpaceItOnlySaysWhy) {
  const NyDbObjectId box = addBox(0, &kCylinder);
  Korb::setPickFirstSelection({box});
  // The layout without viewports: paper space.
  ASSERT_EQ(nyedSetVarValue(L"TILEMODE", short{0}), 5100);
  const std::wstring out = run({L"R"});
  EXPECT_TRUE(printed(out, 2634)) << out;
  EXPECT_FALSE(printed(out, 1143));
  EXPECT_EQ(mapperOf(box), kCylinder);
  // The R is still waiting, so the command returned before it asked for an option.
  EXPECT_FALSE(Korb::Testkit::everyLineTaken());
  Korb::Testkit::type(L"");
}

struct PickFirstCase {
  const char* label;
  short pickFirstVariable;
  // True when the pre-selected box is reset and the other left alone; false swaps the two.
  bool pickedIsReset;
};

class MaterialMapPickFirst : public MaterialMap, public testing::WithParamInterface<PickFirstCase> {};

TEST_P(MaterialMapPickFirst, APreSelectionSkipsThePromptUnlessPickFirstIsOff) {
  const NyDbObjectId picked = addBox(0, &kCylinder);
  const NyDbObjectId prompted = addBox(10, &kCylinder);
  Korb::setPickFirstSelection({picked});
  nyedSetVarValue(L"PICKFIRST", GetParam().pickFirstVariable);
  // R answers the option. Only when the pre-selection is ignored do the handle and the closing
  // Enter follow for the selection prompt.
  const std::wstring out = GetParam().pickedIsReset ? run({L"R"}) : run({L"R", handleOf(prompted), L""});
  // The comparison yields a bool that must equal the expectation, so one line covers both cases:
  // reset to the fitted box, or still the cylinder.
  EXPECT_EQ(mapperOf(picked) == fittedBox(picked), GetParam().pickedIsReset) << out;
  EXPECT_EQ(mapperOf(prompted) == fittedBox(prompted), !GetParam().pickedIsReset);
  EXPECT_EQ(printed(out, 1143), !GetParam().pickedIsReset);
  EXPECT_TRUE(Korb::Testkit::everyLineTaken());
  // The pre-selection is gone after the command even where PICKFIRST kept it from being used.
  EXPECT_TRUE(Korb::pickFirstSelection().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MaterialMapPickFirst,
                         testing::Values(PickFirstCase{"on", 1, true}, PickFirstCase{"off", 0, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MaterialMap, APreSelectionOnALockedLayerIsDroppedWithBothMessagesAndThePromptFollows) {
  const NyDbObjectId locked = addBox(0, &kCylinder);
  const NyDbObjectId prompted = addBox(10, &kCylinder);
  lockOnLayer(locked);
  Korb::setPickFirstSelection({locked});
  const std::wstring out = run({L"R", handleOf(prompted), L""});
  // The positions in the transcript give the order of the messages: the dropped object, then the
  // empty selection, then the prompt.
  const size_t dropped = out.find(text(1320)), nothing = out.find(text(1235)), prompt = out.find(text(1143));
  ASSERT_NE(dropped, std::wstring::npos) << out;
  ASSERT_NE(nothing, std::wstring::npos);
  EXPECT_LT(dropped, nothing);
  EXPECT_LT(nothing, prompt);
  EXPECT_EQ(mapperOf(locked), kCylinder);
  EXPECT_EQ(mapperOf(prompted), fittedBox(prompted));
}

TEST_F(MaterialMap, EdgesAndVerticesAreDroppedAndFacesKept) {
  const NyDbObjectId box = addBox();
  const NyDbObjectId edgeOnly = addBox(10);
  const NyDbObjectId whole = addBox(20);
  // The first box should keep its face and lose the edge and the vertex, the second should go
  // entirely because it has only an edge, and the third is selected as a whole and stays. That
  // leaves 2 objects.
  ads_name set = {Korb::holdSelectionSet({{box, {kEdge, kFace, kVertex}}, {edgeOnly, {kEdge}}, {whole, {}}}),
                  0};
  int kept = 0;
  // The set is filtered in place, and the result is the number of objects still in it.
  const std::wstring out = Korb::Testkit::printedBy([&] { kept = filterMappableObjects(set); });
  EXPECT_EQ(kept, 2);
  EXPECT_TRUE(printed(out, 1320));
  int length = 0, subents = 0;
  nyedSSLength(set, &length);
  EXPECT_EQ(length, 2);
  // Entry 0 is the first box, whose three subentities are down to the face.
  nyedSSSubentLength(set, 0, &subents);
  EXPECT_EQ(subents, 1);
  nyedSSFree(set);
  ads_name none{};
  // A name without a set gives -1, so callers can tell it from a number of kept objects.
  EXPECT_EQ(filterMappableObjects(none), -1);
}

TEST_F(MaterialMap, TheDefaultOptionComesFromTheSelectionsMapping) {
  const NyDbObjectId box = addBox(0, &kCylinder);
  Korb::setPickFirstSelection({box});
  // Set to another type first, so that a cylindrical default can come only from the selection.
  mappingType = kMappingPlanar;
  // The empty answer accepts the offered default, which also becomes the remembered type.
  const std::wstring out = run({L""});
  EXPECT_NE(out.find(L"<" + text(1319) + L">"), std::wstring::npos) << out;
  EXPECT_EQ(mappingType, kMappingCylindrical);
  // Without a common mapping Box is offered, whatever was chosen before.
  const NyDbObjectId plain = addBox(10);
  Korb::setPickFirstSelection({plain});
  EXPECT_NE(run({L""}).find(L"<" + text(1314) + L">"), std::wstring::npos);
  EXPECT_EQ(mappingType, kMappingBox);
}

TEST_F(MaterialMap, AKeywordThatIsNotOfferedAsksAgain) {
  const NyDbObjectId box = addBox(0, &kCylinder);
  Korb::setPickFirstSelection({box});
  // The unknown word uses up one answer and the question is put again, so S is the one that
  // counts. It changes the remembered type, not yet the mapper.
  const std::wstring out = run({L"Wobble", L"S"});
  EXPECT_NE(out.find(L"Invalid option keyword."), std::wstring::npos) << out;
  EXPECT_EQ(mappingType, kMappingSpherical);
  EXPECT_EQ(mapperOf(box), kCylinder);
}

TEST_F(MaterialMap, CopyTakesTheSourcesMappingToTheTargets) {
  const NyDbObjectId source = addBox(0, &kCylinder);
  const NyDbObjectId target = addBox(10);
  Korb::setPickFirstSelection({source});
  // Y stands for copY. The pre-selected box is the source, so the typed handle already names a
  // target.
  const std::wstring out = run({L"Y", handleOf(target), L""});
  EXPECT_TRUE(printed(out, 1254)) << out;
  const NyGiMapper copied = mapperOf(target);
  EXPECT_EQ(copied.projection(), NyGiMapper::kCylinder);
  // The transform arrives unchanged although the target lies 10 further along X: the mapping is
  // copied in world terms, not refitted.
  EXPECT_TRUE(copied.transform().isEqualTo(kCylinder.transform()));
  // The tiling is compared with that of a default mapper, not with the source's.
  EXPECT_EQ(copied.uTiling(), NyGiMapper().uTiling());
}

TEST_F(MaterialMap, CopyFromTwoObjectsAsksForOneSource) {
  const NyDbObjectId plain = addBox();
  const NyDbObjectId source = addBox(10, &kCylinder);
  const NyDbObjectId target = addBox(20);
  Korb::setPickFirstSelection({plain, source});
  // Two pre-selected boxes cannot be one source, so the first handle answers the new question for
  // the source and the second names the target.
  const std::wstring out = run({L"Y", handleOf(source), handleOf(target), L""});
  EXPECT_NE(out.find(L"\n" + text(1264)), std::wstring::npos) << out;
  EXPECT_EQ(mapperOf(target).projection(), NyGiMapper::kCylinder);
  EXPECT_EQ(mapperOf(plain), NyGiMapper());
}

TEST_F(MaterialMap, CopyFromAnObjectWithoutAMappingChangesNothing) {
  const NyDbObjectId source = addBox();
  const NyDbObjectId target = addBox(10, &kCylinder);
  Korb::setPickFirstSelection({source});
  // The source has only the default mapper, and copying that must not wipe the target's cylinder.
  run({L"Y", handleOf(target), L""});
  EXPECT_EQ(mapperOf(target), kCylinder);
}

TEST_F(MaterialMap, ResetWithARefusedLockWritesNothing) {
  const NyDbObjectId box = addBox(0, &kCylinder);
  Korb::setPickFirstSelection({box});
  // Reset has to lock the document before it writes; with the lock refused, the cylinder must
  // survive.
  Korb::Testkit::failOperation(L"lockDocument");
  run({L"R"});
  // Cleared right after the run so that the forced failure does not reach the code that follows.
  Korb::Testkit::clearFailures();
  EXPECT_EQ(mapperOf(box), kCylinder);
}

TEST_F(MaterialMap, CancellingTheSelectionEndsTheCommand) {
  const NyDbObjectId box = addBox(0, &kCylinder);
  // There is no pre-selection, so the cancel arrives at the selection prompt. The check after the
  // test then shows that this way out leaves no set behind.
  run({L"R", L"^C"});
  EXPECT_EQ(mapperOf(box), kCylinder);
}

TEST_F(MaterialMap, ChoosingATypeEndsAsWhenNoGizmoCanStart) {
  const NyDbObjectId box = addBox(0, &kCylinder);
  Korb::setPickFirstSelection({box});
  const std::wstring out = run({L"B"});
  // The choice is remembered although no gizmo starts, while the box keeps its mapper: picking a
  // type alone writes nothing.
  EXPECT_EQ(mappingType, kMappingBox);
  EXPECT_EQ(mapperOf(box), kCylinder);
  EXPECT_TRUE(Korb::Testkit::everyLineTaken()) << out;
}

}  // namespace
