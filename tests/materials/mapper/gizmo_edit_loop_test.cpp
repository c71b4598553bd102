// MATERIALMAP's gizmo edit: the gizmo's mapping written at once, the point prompt's keywords and
// its ends, and the refit without a gizmo.
#include "materials/mapper/gizmo_edit_loop.h"

#include <gtest/gtest.h>

#include "core/static_resource_library.h"
#include "host/ed/selection_sets.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/testkit/ui_driver.h"
#include "host/tools/drawing_steps.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/gizmo_service.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/win/text.h"
#include "lighting/resbuf_pointer.h"
#include "materials/mapper/gizmo_menu_window.h"
#include "materials/mapper/gizmo_registration.h"
#include "materials/mapper/mapper_state.h"
#include "materials/mapper/mapper_string_ids.h"
#include "materials/mapper/material_map_command.h"

namespace {

// Tests EditMappingWithGizmo, the loop that puts a gizmo on the selected objects, writes its
// mapping and reads points and keywords until the prompt ends. The call returns only when its
// input is over, so typed lines, menu answers and failures are queued beforehand. Afterwards the
// tests look at the result, the box's material mapper and the menus shown. The mapping type,
// selection and edit mode are globals shared with the code under test, so the fixture sets them up
// and puts them back.
class GizmoEditLoop : public testing::Test {
 protected:
  void SetUp() override {
    RegisterMaterialMapperGizmos();
    auto* solid = new NyDb3dSolid();
    // The box lies around the origin, so its minimum corner is (-2, -1, -1), the point that the
    // fitted mappings are compared with.
    solid->createBox(4, 2, 2);
    box = Korb::Examples::appendToModelSpace(*session.document()->database(), solid);
  }
  void TearDown() override {
    Korb::Testkit::clearFailures();
    // However the loop ended, it must have given up the gizmo, the wireframe display, the editing
    // state and its selection sets.
    EXPECT_EQ(activeMapperGizmo, nullptr);
    EXPECT_EQ(DisplayWireframeOverride::activeCount(), 0);
    EXPECT_FALSE(nygzManager(curDoc(), true)->isEditing());
    EXPECT_EQ(Korb::heldSelectionSets(), 0u);
    UnregisterMaterialMapperGizmos();
    mappingType = kMappingPlanar;
    gizmoEditMode = 1;
  }
  std::wstring handle() const {
    return Korb::formatText(L"%llX", static_cast<unsigned long long>(box.handle().value()));
  }
  NyGiMapper mapper() const {
    NyGiMapper written;
    // The pointer object lives for this statement only, so the box is closed again before the copy
    // is returned and the next edit can open it for writing.
    NyDbObjectPointer<NyDbEntity>(box, NyDb::kForRead)->materialMapper(written);
    return written;
  }
  // The edit loop alone on the box, as the command starts it.
  int edit(int type, std::initializer_list<std::wstring> lines) {
    mappingType = type;
    ads_name set = {Korb::holdSelectionSet({{box, {}}}), 0};
    mappingSelection[0] = set[0];
    // The lines have to be waiting before the loop starts, because it reads them during the call.
    Korb::Testkit::type(lines);
    int result = 0;
    transcript = Korb::Testkit::printedBy([&] { result = EditMappingWithGizmo(set); });
    // The global is cleared before the set is freed, so it never names a freed set.
    mappingSelection[0] = mappingSelection[1] = 0;
    nyedSSFree(set);
    return result;
  }

  Korb::Testkit::HostSession session;
  NyDbObjectId box;
  std::wstring transcript;
};

TEST_F(GizmoEditLoop, EachEndOfThePointPromptGivesItsResult) {
  struct Case {
    const char* label;
    std::initializer_list<std::wstring> lines;
    const wchar_t* failing;
    int result;
  };
  // 2 means that the edit is over, 1 that another mapping type is wanted, and 0 that the keyword
  // could not be read. A point alone does not end the prompt, so that case needs an empty line
  // after it.
  const Case cases[] = {
      {"enter", {L""}, nullptr, 2},
      {"escape", {L"^C"}, nullptr, 2},
      {"sWitch", {L"W"}, nullptr, 1},
      {"aPointAsksAgain", {L"1,1,1", L""}, nullptr, 2},
      {"keywordInputFails", {L"M"}, L"getInput", 0},
      {"anErrorAnswerEnds", {}, L"getPoint", 2},
  };
  for (const Case& c : cases) {
    if (c.failing != nullptr) Korb::Testkit::failOperation(c.failing, 1);
    EXPECT_EQ(edit(kMappingBox, c.lines), c.result) << c.label;
    EXPECT_EQ(activeMapperGizmo, nullptr) << c.label;
    // Clears the failure before the next case, which would otherwise meet it too.
    Korb::Testkit::clearFailures();
  }
}

TEST_F(GizmoEditLoop, ARightClickInTheViewOpensTheGizmoMenuWhoseChoiceSwitchesTheMode) {
  auto& driver = Korb::Testkit::UiDriver::instance();
  const size_t before = driver.menus().size();
  gizmoEditMode = 1;
  // The answers are used in order, one for each menu that opens. If the click outside the view
  // opened a menu, it would use up Rotate and the count and texts below would not match.
  driver.answerMenu(L"Rotate");
  driver.answerMenu(L"cancel");
  EXPECT_EQ(edit(kMappingBox,
                 {L"@pointer right 5000,5000", L"@pointer right 400,300", L"@pointer right 410,300", L""}),
            2);
  // Outside the view nothing opens; inside, the first right click chooses Rotate, the second shows it
  // checked and closes.
  ASSERT_EQ(driver.menus().size(), before + 2) << Korb::toUtf8(transcript);
  const auto texts = [](const Korb::Testkit::ShownMenu& menu) {
    std::wstring all;
    // Writes a menu as one string, with a star after a checked item and a dash for a separator, so
    // order, texts and check marks are compared together.
    for (const auto& item : menu.items)
      all += (item.separator ? std::wstring(L"-") : item.text) + (item.checked ? L"*" : L"") + L" ";
    return all;
  };
  EXPECT_EQ(texts(driver.menus()[before]), L"&Move* &Rotate - Rese&t ");
  EXPECT_EQ(driver.menus()[before].chosen, kGizmoMenuRotate);
  EXPECT_EQ(texts(driver.menus()[before + 1]), L"&Move &Rotate* - Rese&t ");
  // The cancelled second menu chose 0 and left the mode that the first one had set.
  EXPECT_EQ(gizmoEditMode, 2);
  EXPECT_EQ(Korb::Testkit::UiDriver::instance().menus().back().chosen, 0u);
}

// A legacy material (type 20 in its extended data) gets the second menu, which adds Fit: the
// gizmo's stretched mapping goes back to the one fitted to the box.
TEST_F(GizmoEditLoop, OnALegacyMaterialTheMenuOffersFitWhichRefitsTheMapping) {
  auto* material = new NyDbMaterial();
  material->setName(L"Legacy");
  NyDbObjectId legacy;
  {
    // The block closes the dictionary, and the material is closed by hand, before the box refers
    // to it and the edit runs.
    NyDbObjectPointer<NyDbDictionary> dictionary(session.document()->database()->materialDictionaryId(),
                                                 NyDb::kForWrite);
    ASSERT_EQ(dictionary->setAt(L"Legacy", material, legacy), Korb::eOk);
    const resbufPointer list(
        nyutBuildList(1001, L"KORB", 1070, short{0}, 1070, short{0}, 1070, short{20}, 0));
    ASSERT_EQ(material->setXData(list.get()), Korb::eOk);
    material->close();
  }
  {
    NyDbObjectPointer<NyDbEntity> entity(box, NyDb::kForWrite);
    entity->setMaterial(legacy);
    // Three times the size and moved by 10, so neither the origin nor the axis length matches the
    // fitted mapping checked at the end.
    const NyGeMatrix3d stretched = NyGeMatrix3d::translation({10, 0, 0}) * NyGeMatrix3d::scaling(3.0);
    entity->setMaterialMapper(
        NyGiMapper(NyGiMapper::kBox, stretched, NyGiMapper::kInheritTiling, NyGiMapper::kInheritTiling, 0));
  }
  auto& driver = Korb::Testkit::UiDriver::instance();
  const size_t before = driver.menus().size();
  driver.answerMenu(L"Fit");
  EXPECT_EQ(edit(kMappingBox, {L"@pointer right 400,300", L""}), 2) << Korb::toUtf8(transcript);
  ASSERT_EQ(driver.menus().size(), before + 1);
  std::wstring texts;
  for (const auto& item : driver.menus()[before].items)
    texts += (item.separator ? std::wstring(L"-") : item.text) + (item.checked ? L"*" : L"") + L" ";
  EXPECT_EQ(texts, L"&Move* &Rotate - Rese&t &Fit ");
  EXPECT_EQ(driver.menus()[before].chosen, kGizmoMenuFit);
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  mapper().transform().getCoordSystem(origin, x, y, z);
  EXPECT_LT(origin.distanceTo({-2, -1, -1}), 1e-9);
  EXPECT_NEAR(x.length(), 1, 1e-12);
}

TEST_F(GizmoEditLoop, TheMenuFilterListensOnlyWhileAGizmoIsEdited) {
  MSG click{};
  click.message = 516;
  // This is the place where a right click opens the menu during an edit. Without a gizmo the
  // filter returns FALSE and shows nothing.
  click.pt = {400, 300};
  const size_t before = Korb::Testkit::UiDriver::instance().menus().size();
  EXPECT_FALSE(ShowGizmoContextMenu(&click));
  EXPECT_EQ(Korb::Testkit::UiDriver::instance().menus().size(), before);
}

TEST_F(GizmoEditLoop, CancellingAtOnceLeavesTheGizmosFirstMapping) {
  // The mapping is written as soon as the gizmo starts, and escape ends the prompt without taking
  // it back.
  EXPECT_EQ(edit(kMappingBox, {L"^C"}), 2);
  const NyGiMapper written = mapper();
  EXPECT_EQ(written.projection(), NyGiMapper::kBox);
  // The fitted box: unit axes at the box's minimum corner.
  NyGePoint3d origin;
  NyGeVector3d x, y, z;
  written.transform().getCoordSystem(origin, x, y, z);
  EXPECT_LT(origin.distanceTo({-2, -1, -1}), 1e-9);
  EXPECT_NEAR(x.length(), 1, 1e-12);
  EXPECT_NE(transcript.find(staticResourceLibrary().loadResourceString(kStrGizmoPrompt)), std::wstring::npos);
}

TEST_F(GizmoEditLoop, MoveAndRotateSetTheEditModeAndReseTWritesTheFit) {
  EXPECT_EQ(edit(kMappingCylindrical, {L"R", L"T", L""}), 2);
  // The mode is a global that outlives the edit: R leaves it at 2 after the first call, and M in
  // the second brings it back to 1.
  EXPECT_EQ(gizmoEditMode, 2);
  EXPECT_EQ(mapper().projection(), NyGiMapper::kCylinder);
  EXPECT_EQ(edit(kMappingCylindrical, {L"M", L""}), 2);
  EXPECT_EQ(gizmoEditMode, 1);
}

TEST_F(GizmoEditLoop, SWitchAsksForTheTypeAgainAndTheNextTypeEdits) {
  Korb::setPickFirstSelection({box});
  // Box answers the first question for the type, W leaves that edit with result 1, Planar answers
  // the repeated question, and the empty line ends the second edit.
  Korb::Testkit::type({L"Box", L"W", L"Planar", L""});
  Korb::Testkit::printedBy([] { MaterialMapCommand(); });
  EXPECT_EQ(mapper().projection(), NyGiMapper::kPlanar);
}

TEST_F(GizmoEditLoop, FitWithoutAGizmoSaysSo) {
  EXPECT_EQ(FitMappingToObjects(), Korb::eNoActiveGizmo);
}

TEST_F(GizmoEditLoop, WithoutTheGizmoClassesNoEditStarts) {
  UnregisterMaterialMapperGizmos();
  // -1 sets an edit that never started apart from 0, which a failed keyword gives.
  EXPECT_EQ(edit(kMappingBox, {L""}), -1);
  // Registers the classes again, so that TearDown finds them as SetUp left them.
  RegisterMaterialMapperGizmos();
}

}  // namespace
