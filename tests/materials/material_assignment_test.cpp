// MATERIALASSIGN's assignments: the prompt loop with its undo keyword, the pick-first path with its
// report of sub-objects that are not faces, the undo of faces and objects, and the request that the
// material-tool object carries to the command.
#include "materials/material_assignment.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/static_resource_library.h"
#include "host/ed/selection_sets.h"
#include "host/testkit/command_line_front.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/tools/drawing_steps.h"
#include "host/win/keyboard_state.h"
#include "hostapi/com/co_create.h"
#include "hostapi/com/com_ptr.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/dictionary.h"
#include "hostapi/db/layer_table.h"
#include "hostapi/db/material.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/ed/input_point_manager.h"
#include "hostapi/ed/main_window.h"
#include "hostapi/ed/selection_set.h"
#include "hostapi/ed/system_variables.h"
#include "hostapi/gs/viewport_display.h"
#include "hostapi/mfc/window_api.h"
#include "hostapi/mtl/material_tool.h"
#include "hostapi/win/cursor.h"
#include "hostapi/win/gdi_object.h"
#include "hostapi/win/keyboard.h"
#include "hostapi/win/text.h"
#include "materials/apply_material_monitor.h"
#include "materials/material_assign_command.h"
#include "materials/material_commands.h"

namespace {

// Sub-objects of the box that addBox makes. Face 2 is its top: the Ctrl drop further down aims at
// the top and expects the material on kFace2.
const NyDbSubentId kFace2(NyDb::kFaceSubentType, 2);
const NyDbSubentId kFace3(NyDb::kFaceSubentType, 3);
const NyDbSubentId kEdge1(NyDb::kEdgeSubentType, 1);
const NyDbSubentId kEdge2(NyDb::kEdgeSubentType, 2);

// Each test gets a host session of its own, with two materials added to its drawing. Boxes start
// on oldMaterial, so an assignment shows as newMaterial and an undo as the return to oldMaterial.
class MaterialAssignment : public testing::Test {
 protected:
  void SetUp() override {
    oldMaterial = addMaterial(L"Old");
    newMaterial = addMaterial(L"New");
  }
  NyDbDatabase* drawing() const { return session.document()->database(); }

  NyDbObjectId addMaterial(const wchar_t* name) {
    auto* material = new NyDbMaterial();
    material->setName(name);
    NyDbObjectPointer<NyDbDictionary> dictionary(drawing()->materialDictionaryId(), NyDb::kForWrite);
    NyDbObjectId id;
    EXPECT_EQ(dictionary->setAt(name, material, id), Korb::eOk);
    material->close();
    return id;
  }
  // The box measures 2 by 3 by 4 about the origin, so it spans -1 to 1, -1.5 to 1.5 and -2 to 2.
  // The points typed and dropped further down depend on these numbers.
  NyDbObjectId addBox() {
    auto* solid = new NyDb3dSolid();
    solid->createBox(2, 3, 4);
    solid->setMaterial(oldMaterial);
    return Korb::Examples::appendToModelSpace(*drawing(), solid);
  }
  static NyDbObjectId materialOf(const NyDbObjectId& id) {
    NyDbObjectPointer<NyDbEntity> entity(id, NyDb::kForRead);
    return entity->materialId();
  }
  static NyDbObjectId faceMaterialOf(const NyDbObjectId& id, const NyDbSubentId& face) {
    NyDbObjectPointer<NyDbMeshEntity> mesh(id, NyDb::kForRead);
    NyDbObjectId material;
    EXPECT_EQ(mesh->getSubentMaterial(face, material), Korb::eOk);
    return material;
  }
  static bool faceHasMapper(const NyDbObjectId& id, const NyDbSubentId& face) {
    NyDbObjectPointer<NyDbMeshEntity> mesh(id, NyDb::kForRead);
    NyGiMapper mapper;
    return mesh->getSubentMaterialMapper(face, mapper) == Korb::eOk;
  }
  // A handle in hexadecimal is what the tests type at the prompt to pick an object without a
  // pixel; with "face 3" after it the same line picks that face.
  static std::wstring handleOf(const NyDbObjectId& id) {
    return Korb::formatText(L"%llX", static_cast<unsigned long long>(id.handle().value()));
  }
  static std::wstring text(unsigned id) { return staticResourceLibrary().loadResourceString(id); }
  // The search goes on one character after each hit, so overlapping hits count too: "aa" occurs
  // twice in "aaa".
  static std::size_t occurrences(const std::wstring& in, const std::wstring& what) {
    std::size_t count = 0;
    for (auto at = in.find(what); at != std::wstring::npos; at = in.find(what, at + 1)) ++count;
    return count;
  }

  Korb::Testkit::HostSession session;
  NyDbObjectId oldMaterial, newMaterial;
};

// Six lines go in: two picks, three keywords and the empty line that ends the loop. The first U
// takes back the second box, the second U the first box, and the third finds no record, which
// prints message 1308 once. Prompts 1258 and 1260 come 1 + 5 times, as many as there are lines.
TEST_F(MaterialAssignment, ThePromptAssignsUntilEnterAndItsKeywordUndoesFromTheEnd) {
  const NyDbObjectId first = addBox();
  const NyDbObjectId second = addBox();
  Korb::Testkit::type({handleOf(first), handleOf(second), L"U", L"U", L"U", L""});
  const std::wstring printed = Korb::Testkit::printedBy([] { applyMaterialToObjects(L"New", true); });
  EXPECT_EQ(materialOf(first), oldMaterial);
  EXPECT_EQ(materialOf(second), oldMaterial);
  EXPECT_EQ(occurrences(printed, text(1308)), 1u) << printed;
  EXPECT_EQ(occurrences(printed, text(1258)), 1u);
  EXPECT_EQ(occurrences(printed, text(1260)), 5u);
  EXPECT_EQ(assignmentRecordCount(), 0u);
  EXPECT_TRUE(Korb::Testkit::everyLineTaken());
  // The prompt's settings last exactly as long as the loop.
  EXPECT_TRUE(Korb::selectableSubentTypes().empty());
  EXPECT_FALSE(Korb::alwaysPickOnSolidBody());
  NyEdSSKwordCallback callback = nullptr;
  nyedSSGetKwordCallbackPtr(&callback);
  EXPECT_EQ(callback, nullptr);
}

// Two records are taken back one by one. The first call leaves one record and answers null; the
// second empties the list and answers a buffer, though its keyword text is not Undo; the third
// finds nothing, prints message 1308 and answers null again. A buffer handed back is the caller's
// to release.
TEST_F(MaterialAssignment, TheUndoCallbackHandsBackABufferOnlyWhenTheLastRecordGoes) {
  const NyDbObjectId first = addBox();
  const NyDbObjectId second = addBox();
  recordAssignment(first, NyDbSubentId::kNull(), oldMaterial);
  recordAssignment(second, NyDbSubentId::kNull(), oldMaterial);
  EXPECT_EQ(undoAssignmentCallback(L"Undo"), nullptr);
  resbuf* last = undoAssignmentCallback(L"anything");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->restype, -20);
  nyutRelRb(last);
  const std::wstring printed =
      Korb::Testkit::printedBy([] { EXPECT_EQ(undoAssignmentCallback(L"Undo"), nullptr); });
  EXPECT_NE(printed.find(text(1308)), std::wstring::npos);
}

// A face that had its own material gets that one back, one that took the object's takes it again;
// the fitted mapper stays.
TEST_F(MaterialAssignment, UndoingAFaceGivesItBackItsOwnEarlierMaterial) {
  const NyDbObjectId box = addBox();
  const NyDbObjectId faceOwn = addMaterial(L"Face Own");
  {
    NyDbObjectPointer<NyDbMeshEntity> mesh(box, NyDb::kForWrite);
    mesh->setSubentMaterial(kFace3, faceOwn);
  }
  Korb::Testkit::type({handleOf(box) + L" face 3", handleOf(box) + L" face 2", L""});
  applyMaterialToObjects(L"New", true);
  EXPECT_EQ(faceMaterialOf(box, kFace3), newMaterial);
  EXPECT_EQ(faceMaterialOf(box, kFace2), newMaterial);

  // The records are made by hand in the order of the picks, and undo works from the end, so face 2
  // comes back first. A null id in a record means that the face had no material of its own.
  recordAssignment(box, kFace3, faceOwn);
  recordAssignment(box, kFace2, NyDbObjectId());
  {
    NyDbObjectPointer<NyDbMeshEntity> mesh(box, NyDb::kForWrite);
    mesh->setSubentMaterial(kFace3, newMaterial);
    mesh->setSubentMaterial(kFace2, newMaterial);
  }
  // The answer is 0 while records remain and 1 when the last one goes. A 1 on the second call also
  // shows that the loop at the prompt had left no records of its own.
  EXPECT_EQ(undoLastAssignment(), 0);
  EXPECT_EQ(undoLastAssignment(), 1);
  EXPECT_EQ(faceMaterialOf(box, kFace2), NyDbObjectId());
  EXPECT_EQ(faceMaterialOf(box, kFace3), faceOwn);
  EXPECT_TRUE(faceHasMapper(box, kFace3));
  EXPECT_EQ(materialOf(box), oldMaterial);
}

// One pick-first selection on a box and what is expected of it. The label becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct PickFirstCase {
  const char* label;
  std::vector<NyDbSubentId> subents;
  unsigned message;  // 0: none
  bool faceAssigned;
};

class PickFirstReport : public MaterialAssignment, public testing::WithParamInterface<PickFirstCase> {};

// Nothing is typed, so the assignment has to work from the selection alone. A face takes the
// material, edges are only reported, and the box as an object keeps its old material in each case.
TEST_P(PickFirstReport, FacesTakeTheMaterialAndOtherSubObjectsAreCounted) {
  const NyDbObjectId box = addBox();
  Korb::setPickFirstSelection(std::vector<Korb::SelectedEntity>{{box, GetParam().subents}});
  const std::wstring printed = Korb::Testkit::printedBy([] { applyMaterialToObjects(L"New", true); });
  EXPECT_EQ(faceMaterialOf(box, kFace2) == newMaterial, GetParam().faceAssigned);
  EXPECT_EQ(materialOf(box), oldMaterial);
  // Message 1214 has a place for the number of refused sub-objects. The 2 is the edge count of the
  // one case that uses it; a case with three edges would need its own number.
  if (GetParam().message == 1214) {
    EXPECT_NE(printed.find(Korb::formatText(text(1214).c_str(), 2)), std::wstring::npos) << printed;
  } else if (GetParam().message != 0) {
    EXPECT_NE(printed.find(text(GetParam().message)), std::wstring::npos) << printed;
  } else {
    EXPECT_EQ(printed, L"");
  }
  EXPECT_TRUE(Korb::pickFirstSelection().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Subents, PickFirstReport,
    testing::Values(PickFirstCase{"twoEdgesAndAFace", {kEdge1, kEdge2, kFace2}, 1214, true},
                    PickFirstCase{"oneEdge", {kEdge1}, 1321, false},
                    PickFirstCase{"oneFace", {kFace2}, 0, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MaterialAssignment, PickFirstOffDropsTheHighlightAndPrompts) {
  const NyDbObjectId picked = addBox();
  const NyDbObjectId prompted = addBox();
  Korb::setPickFirstSelection({picked});
  nyedSetVarValue(L"PICKFIRST", short{0});
  Korb::Testkit::type({handleOf(prompted), L""});
  applyMaterialToObjects(L"New", true);
  EXPECT_EQ(materialOf(picked), oldMaterial);
  EXPECT_EQ(materialOf(prompted), newMaterial);
}

// CMATERIAL is New, so the first box can only have got newMaterial by falling back on the current
// material. In the second half the name New exists, yet apply false passes over it and gives
// ByLayer.
TEST_F(MaterialAssignment, ANameNotInTheDrawingGivesTheCurrentMaterialAndApplyFalseGivesByLayer) {
  const NyDbObjectId box = addBox();
  const NyDbObjectId other = addBox();
  nyedSetVarValue(L"CMATERIAL", std::wstring(L"New"));
  Korb::setPickFirstSelection({box});
  applyMaterialToObjects(L"Not In The Drawing", true);
  EXPECT_EQ(materialOf(box), newMaterial);
  Korb::setPickFirstSelection({other});
  applyMaterialToObjects(L"New", false);
  EXPECT_EQ(materialOf(other), drawing()->byLayerMaterial());
}

TEST_F(MaterialAssignment, AnObjectOnALockedLayerIsPassedOverWithoutAWord) {
  const NyDbObjectId first = addBox();
  const NyDbObjectId locked = addBox();
  const NyDbObjectId third = addBox();
  auto* layer = new NyDbLayerTableRecord();
  layer->setName(L"Locked");
  layer->setIsLocked(true);
  NyDbObjectId layerId;
  {
    NyDbObjectPointer<NyDbLayerTable> layers(drawing()->layerTableId(), NyDb::kForWrite);
    ASSERT_EQ(layers->add(layerId, layer), Korb::eOk);
    layer->close();
  }
  {
    NyDbObjectPointer<NyDbEntity> entity(locked, NyDb::kForWrite);
    entity->setLayer(layerId);
  }
  // The locked box sits in the middle, so the third one shows that the assignment goes on past it.
  Korb::setPickFirstSelection({first, locked, third});
  const std::wstring printed = Korb::Testkit::printedBy([] { applyMaterialToObjects(L"New", true); });
  EXPECT_EQ(materialOf(first), newMaterial);
  EXPECT_EQ(materialOf(locked), oldMaterial);
  EXPECT_EQ(materialOf(third), newMaterial);
  EXPECT_EQ(printed, L"");
}

// The record names newMaterial although the box has oldMaterial, so an undo that got through would
// show. With the lock refused, undo answers 0 and the record is still there to be tried again. The
// failure stays set for the assignment that follows, which changes nothing and prints nothing.
TEST_F(MaterialAssignment, ARefusedLockAssignsNothingAndKeepsTheUndoRecord) {
  const NyDbObjectId box = addBox();
  recordAssignment(box, NyDbSubentId::kNull(), newMaterial);
  Korb::Testkit::failOperation(L"lockDocument");
  EXPECT_EQ(undoLastAssignment(), 0);
  EXPECT_EQ(assignmentRecordCount(), 1u);
  EXPECT_EQ(materialOf(box), oldMaterial);
  Korb::setPickFirstSelection({box});
  const std::wstring printed = Korb::Testkit::printedBy([] { applyMaterialToObjects(L"New", true); });
  EXPECT_EQ(materialOf(box), oldMaterial);
  EXPECT_EQ(printed, L"");
  Korb::Testkit::clearFailures();
}

// The pixel where a world point lands in the current view.
std::array<int, 2> pixelOf(const NyGePoint3d& point) {
  NyGePoint2d pixel;
  EXPECT_TRUE(nygsWorldToWindowPixel(2, point, pixel));
  // Rounded to the nearest pixel; a plain cast would cut 10.7 down to 10.
  return {static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y))};
}

// The Ctrl drop comes first, while the box still has oldMaterial: after the plain drop the object
// would be on newMaterial, and the check that Ctrl leaves it alone would prove nothing.
TEST_F(MaterialAssignment, ADropGivesTheObjectUnderTheCursorAndWithCtrlOnlyItsTopmostFace) {
  const NyDbObjectId box = addBox();
  const NyGePoint3d top(0.2, 0.3, 2);  // on the top face, which the plan view sees first
  const std::array<int, 2> onBox = pixelOf(top);
  Korb::holdKey(VK_CONTROL, true);
  EXPECT_EQ(applyMaterialAtScreenPoint(L"New", onBox.data()), 1);
  EXPECT_EQ(materialOf(box), oldMaterial);
  EXPECT_EQ(faceMaterialOf(box, kFace2), newMaterial);
  EXPECT_EQ(faceMaterialOf(box, kFace3), oldMaterial);
  Korb::holdKey(VK_CONTROL, false);
  EXPECT_EQ(applyMaterialAtScreenPoint(L"New", onBox.data()), 1);
  EXPECT_EQ(materialOf(box), newMaterial);
  EXPECT_TRUE(Korb::pickFirstSelection().empty());
  EXPECT_EQ(Korb::heldSelectionSets(), 0u);
  EXPECT_TRUE(Korb::selectableSubentTypes().empty());
}

// The point at 50, 50 lies far outside the box, and TILEMODE 0 switches from the model to a
// layout. Both drops answer 0, where one that assigned answers 1.
TEST_F(MaterialAssignment, ADropOnNothingOrOnAViewWithoutModelChangesNothing) {
  const NyDbObjectId box = addBox();
  const std::array<int, 2> away = pixelOf({50, 50, 0});
  EXPECT_EQ(applyMaterialAtScreenPoint(L"New", away.data()), 0);
  nyedSetVarValue(L"TILEMODE", short{0});
  const std::array<int, 2> anywhere = {10, 10};
  EXPECT_EQ(applyMaterialAtScreenPoint(L"New", anywhere.data()), 0);
  EXPECT_EQ(materialOf(box), oldMaterial);
}

// Fills in a request through a tool object that is released on return. The command reads it all
// the same, so the request is kept apart from the single object. RequestPosted is set last, when
// name and choice are in place. The function returns nothing because ASSERT can only be used in a
// void function.
void postRequest(const wchar_t* name, bool useNamed) {
  CComPtr<INyMaterialTool> tool;
  ASSERT_EQ(tool.CoCreateInstance(CLSID_NyMaterialTool, nullptr, CLSCTX_INPROC_SERVER), S_OK);
  BSTR text = SysAllocString(name);
  tool->put_Name(text);
  SysFreeString(text);
  tool->put_UseNamedMaterial(useNamed ? VARIANT_TRUE : VARIANT_FALSE);
  tool->put_RequestPosted(VARIANT_TRUE);
}

bool requestFlag(HRESULT (INyMaterialTool::*get)(VARIANT_BOOL*)) {
  CComPtr<INyMaterialTool> tool;
  EXPECT_EQ(tool.CoCreateInstance(CLSID_NyMaterialTool, nullptr, CLSCTX_INPROC_SERVER), S_OK);
  VARIANT_BOOL flag = VARIANT_FALSE;
  ((*tool).*get)(&flag);
  return flag != VARIANT_FALSE;
}

// A request is good for one run. The first command takes New from it and clears both flags; the
// second finds nothing posted and takes the current material, Global.
TEST_F(MaterialAssignment, TheCommandTakesAPostedRequestOnceAndOtherwiseTheCurrentMaterial) {
  const NyDbObjectId box = addBox();
  const NyDbObjectId other = addBox();
  postRequest(L"New", true);
  Korb::setPickFirstSelection({box});
  cmdMaterialAssign();
  EXPECT_EQ(materialOf(box), newMaterial);
  EXPECT_FALSE(requestFlag(&INyMaterialTool::get_RequestPosted));
  EXPECT_FALSE(requestFlag(&INyMaterialTool::get_RequestTaken));
  nyedSetVarValue(L"CMATERIAL", std::wstring(L"Global"));
  Korb::setPickFirstSelection({other});
  cmdMaterialAssign();
  EXPECT_EQ(materialOf(other), drawing()->globalMaterial());
}

TEST_F(MaterialAssignment, TheMaterialToolLivesInProcessOnly) {
  CComPtr<INyMaterialTool> tool;
  EXPECT_EQ(tool.CoCreateInstance(CLSID_NyMaterialTool, nullptr, CLSCTX_LOCAL_SERVER), REGDB_E_CLASSNOTREG);
}

// removeMaterials does not assign anything itself: it posts a request and queues the command's
// text. The command is then called by hand and reads that request.
TEST_F(MaterialAssignment, RemoveMaterialsPostsAByLayerRequestAndSendsTheCommand) {
  const NyDbObjectId box = addBox();
  nyDocManagerPtr()->takePendingStrings();
  EXPECT_EQ(removeMaterials(), 0);
  EXPECT_EQ(nyDocManagerPtr()->takePendingStrings(), std::vector<std::wstring>{L"_MATERIALASSIGN\n"});
  EXPECT_TRUE(requestFlag(&INyMaterialTool::get_RequestPosted));
  Korb::setPickFirstSelection({box});
  cmdMaterialAssign();
  EXPECT_EQ(materialOf(box), drawing()->byLayerMaterial());
}

// The running command is ended by two \x03 characters, sent as a string of their own before the
// new command. The focus starts on the main window to show that removeMaterials moves it to the
// drawing view.
TEST_F(MaterialAssignment, RemoveMaterialsWhileACommandRunsCancelsItFirst) {
  nyDocManagerPtr()->takePendingStrings();
  SetFocus(nyedGetMainWindow());
  session.document()->enterCommand();
  EXPECT_EQ(removeMaterials(), 0);
  session.document()->leaveCommand();
  EXPECT_EQ(nyDocManagerPtr()->takePendingStrings(),
            (std::vector<std::wstring>{L"\x03\x03", L"_MATERIALASSIGN\n"}));
  EXPECT_EQ(GetFocus(), nyedGetDrawingViewWindow());
}

// The monitor lives in an inner block so that its destructor runs before the last checks. With the
// command line focused a point makes no cursor at all; with the view focused the first point makes
// and sets it, and the next point uses the same one.
TEST_F(MaterialAssignment, TheApplyCursorShowsOnlyOverTheDrawingViewAndGoesWithItsMonitor) {
  HCURSOR made = nullptr;
  {
    CApplyMatInputPointMonitor monitor;
    NyEdInputPointManager* points = session.document()->inputPointManager();
    ASSERT_EQ(points->addPointMonitor(&monitor), 0);
    SetFocus(nyedGetCommandLineWindow());
    EXPECT_EQ(monitor.monitorInputPoint({{0, 0, 0}}), 0);
    EXPECT_EQ(monitor.cursor(), nullptr);
    EXPECT_EQ(GetCursor(), nullptr);
    SetFocus(nyedGetDrawingViewWindow());
    EXPECT_EQ(monitor.monitorInputPoint({{0, 0, 0}}), 0);
    made = monitor.cursor();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(GetCursor(), made);
    monitor.monitorInputPoint({{1, 1, 0}});
    EXPECT_EQ(monitor.cursor(), made) << "the cursor is made once";
    // GetIconInfo hands out copies of both bitmaps, which the caller has to delete.
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(made, &info));
    BITMAP mask;
    ASSERT_NE(GetObjectW(info.hbmMask, sizeof(mask), &mask), 0);
    EXPECT_EQ(info.fIcon, FALSE);
    // The hotspot is unsigned: 0xFFFFFFFC is -4 in 32 bits, four pixels left of the image's left
    // edge.
    EXPECT_EQ(info.xHotspot, 0xFFFFFFFCu);
    EXPECT_EQ(info.yHotspot, DWORD(mask.bmWidth));
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
  }
  EXPECT_EQ(GetCursor(), nullptr);
  EXPECT_FALSE(DestroyCursor(made)) << "the monitor destroyed its cursor";
  EXPECT_TRUE(session.document()->inputPointManager()->pointMonitors().empty());
}

// Sees the cursor that the monitors before it left.
class CursorWatch : public NyEdInputPointMonitor {
 public:
  int monitorInputPoint(const NyEdInputPoint& /*input*/) override {
    seen.push_back(GetCursor());
    return 0;
  }
  std::vector<HCURSOR> seen;
};

// The watch is added before the command adds its own monitor, so at each point it sees the cursor
// left by the point before: none at the first, the apply cursor at the second. That is why two
// points are typed.
TEST_F(MaterialAssignment, MaterialAssignShowsTheApplyCursorWhileItPrompts) {
  const NyDbObjectId box = addBox();
  CursorWatch watch;
  NyEdInputPointManager* points = session.document()->inputPointManager();
  points->addPointMonitor(&watch);
  SetFocus(nyedGetDrawingViewWindow());
  nyedSetVarValue(L"CMATERIAL", std::wstring(L"New"));
  Korb::Testkit::type({L"0.2,0.3,4", L"0.2,0.3,4", L""});
  Korb::Testkit::printedBy([] { cmdMaterialAssign(); });
  EXPECT_EQ(materialOf(box), newMaterial) << "the current material went on the box";
  ASSERT_EQ(watch.seen.size(), 2u);
  EXPECT_EQ(watch.seen[0], nullptr);
  EXPECT_NE(watch.seen[1], nullptr);
  EXPECT_EQ(GetCursor(), nullptr);
  EXPECT_EQ(points->pointMonitors(), std::vector<NyEdInputPointMonitor*>{&watch});
  // The watch is a local and the session outlives it, so it has to leave the list here.
  points->removePointMonitor(&watch);
}

}  // namespace
