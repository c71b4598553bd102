// The gizmo menu window's four commands on the active gizmo, its check marks, and a refused lock.
#include "materials/mapper/gizmo_menu_window.h"

#include <gtest/gtest.h>

#include "host/ed/selection_sets.h"
#include "host/testkit/failures.h"
#include "host/testkit/host_session.h"
#include "host/tools/drawing_steps.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/selection_set.h"
#include "materials/mapper/box_gizmo.h"
#include "materials/mapper/gizmo_edit_loop.h"
#include "materials/mapper/gizmo_registration.h"
#include "materials/mapper/mapper_gizmos.h"
#include "materials/mapper/mapper_state.h"

namespace {

class GizmoMenu : public testing::Test {
 protected:
  // The gizmo starts without a mapper matrix, from an objects frame with its corner at (-2, -1,
  // -1) and edges of 4, 2 and 2, so a fit gives sizeX 4. The cast to NyGzBoxImp is unchecked and
  // relies on the id asked for being kBoxGizmoId.
  void SetUp() override {
    RegisterMaterialMapperGizmos();
    auto* solid = new NyDb3dSolid();
    solid->createBox(4, 2, 2);
    box = Korb::Examples::appendToModelSpace(*session.document()->database(), solid);
    mappingSelection[0] = Korb::holdSelectionSet({{box, {}}});
    mappingType = kMappingBox;
    activeMapperGizmo = NyGzMaterialMapper::cast(nygzManager(curDoc(), true)->createGizmo(kBoxGizmoId));
    imp = static_cast<NyGzBoxImp*>(activeMapperGizmo->implementation());
    InitMapperGizmoFromMatrix(activeMapperGizmo, nullptr,
                              NyGeMatrix3d::alignCoordSys({-2, -1, -1}, {4, 0, 0}, {0, 2, 0}, {0, 0, 2}));
    imp->setLiveApplyTarget(mappingSelection);
  }
  // The selection, mapping type, edit mode and active gizmo are globals that outlive the fixture,
  // so each goes back to a neutral value here. The active gizmo is cleared before its manager
  // ends, so the global does not point at it meanwhile.
  void TearDown() override {
    Korb::Testkit::clearFailures();
    activeMapperGizmo = nullptr;
    nygzManager(curDoc(), true)->end();
    nyedSSFree(mappingSelection);
    mappingSelection[0] = mappingSelection[1] = 0;
    UnregisterMaterialMapperGizmos();
    mappingType = kMappingPlanar;
    gizmoEditMode = 1;
  }
  NyGiMapper mapper() const {
    NyGiMapper written;
    NyDbObjectPointer<NyDbEntity>(box, NyDb::kForRead)->materialMapper(written);
    return written;
  }
  // Sets 9, which differs from the fitted 4, and commits it. A later saved sizeX of 4 then proves
  // that a command ran, and 9 that it was refused.
  void widen() {
    GizmoBox& current = static_cast<GizmoBox&>(imp->currentShape());
    current.sizeX = 9;
    imp->commitShape();
  }

  Korb::Testkit::HostSession session;
  NyDbObjectId box;
  NyGzBoxImp* imp = nullptr;
  CGizmoMenuWnd window;
};

TEST_F(GizmoMenu, MoveAndRotateSwitchTheSubGizmoAndTheChecks) {
  window.OnRotate();
  EXPECT_EQ(gizmoEditMode, 2);
  EXPECT_EQ(imp->editMode(), 2u);
  EXPECT_EQ(window.rotateCheck(), CGizmoMenuWnd::kChecked);
  EXPECT_EQ(window.moveCheck(), 0);
  // Rotate came first because the mode starts at 1; Move now has something to change back.
  window.OnMove();
  EXPECT_EQ(gizmoEditMode, 1);
  EXPECT_EQ(imp->editMode(), 1u);
  EXPECT_EQ(window.moveCheck(), CGizmoMenuWnd::kChecked);
}

TEST_F(GizmoMenu, ResetAndFitWriteTheFittedMappingUnlessTheLockIsRefused) {
  struct Case {
    const char* label;
    void (CGizmoMenuWnd::*command)();
    bool refused;
    double sizeX;
  };
  const Case cases[] = {
      {"reset", &CGizmoMenuWnd::OnReset, false, 4},
      {"fit", &CGizmoMenuWnd::OnFit, false, 4},
      {"resetRefused", &CGizmoMenuWnd::OnReset, true, 9},
      {"fitRefused", &CGizmoMenuWnd::OnFit, true, 9},
  };
  for (const Case& c : cases) {
    widen();
    // The failure is armed after widen, so it hits the command alone, and cleared right after it,
    // so the next row starts without it.
    if (c.refused) Korb::Testkit::failOperation(L"lockDocument", 1);
    (window.*c.command)();
    Korb::Testkit::clearFailures();
    EXPECT_NEAR(imp->saved().sizeX, c.sizeX, 1e-9) << c.label;
  }
  // The refused fit left the shape 9 wide, so this reset has to fit and write again before the
  // entity's mapper is compared with the gizmo's transform.
  window.OnReset();
  EXPECT_EQ(mapper().projection(), NyGiMapper::kBox);
  EXPECT_TRUE(mapper().transform().isEqualTo(imp->shapeTransform()));
  EXPECT_EQ(window.moveCheck(), CGizmoMenuWnd::kChecked);
}

TEST_F(GizmoMenu, WithoutAGizmoTheCommandsChangeNothing) {
  // Hides the gizmo from the commands while its manager still has it.
  activeMapperGizmo = nullptr;
  window.OnRotate();
  window.OnReset();
  EXPECT_EQ(gizmoEditMode, 1);
  EXPECT_EQ(FitMappingToObjects(), Korb::eNoActiveGizmo);
}

}  // namespace
