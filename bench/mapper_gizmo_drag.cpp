// One grip drag step of the box gizmo (input point to live apply) on 1,000 selected solids, against
// 1,000 direct mapper writes of the same transform; the two run alternately in one process.
// Goal: the drag step takes at most 1.2 times the direct writes.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/ed/selection_sets.h"
#include "host/gs/recording_viewport_draw.h"
#include "host/testkit/host_session.h"
#include "hostapi/db/block_table.h"
#include "hostapi/db/database.h"
#include "hostapi/db/open_object.h"
#include "hostapi/db/solid3d.h"
#include "hostapi/ed/document.h"
#include "hostapi/ed/selection_set.h"
#include "materials/mapper/box_gizmo.h"
#include "materials/mapper/gizmo_registration.h"
#include "materials/mapper/gizmo_states.h"
#include "materials/mapper/mapper_gizmos.h"

namespace {

constexpr int kSolids = 1000;

std::vector<NyDbObjectId> addSolids(NyDbDatabase& drawing) {
  std::vector<NyDbObjectId> ids;
  NyDbObjectPointer<NyDbBlockTableRecord> model(drawing.modelSpaceId(), NyDb::kForWrite);
  for (int i = 0; i < kSolids; ++i) {
    auto* solid = new NyDb3dSolid();
    solid->createBox(4, 2, 2);
    NyDbObjectId id;
    model->appendNyDbEntity(id, solid);
    solid->close();
    ids.push_back(id);
  }
  return ids;
}

void dragStep(benchmark::State& state, bool throughGizmo) {
  const Korb::Testkit::HostSession session;
  const std::vector<NyDbObjectId> solids = addSolids(*session.document()->database());
  std::vector<Korb::SelectedEntity> picks;
  for (const NyDbObjectId& id : solids) picks.push_back({id, {}});
  ads_name set = {Korb::holdSelectionSet(picks), 0};
  RegisterMaterialMapperGizmos();
  auto* gizmo = NyGzMaterialMapper::cast(nygzManager(curDoc(), true)->createGizmo(kBoxGizmoId));
  auto* imp = static_cast<NyGzBoxImp*>(gizmo->implementation());
  InitMapperGizmoFromMatrix(gizmo, nullptr, NyGeMatrix3d::alignCoordSys({}, {4, 0, 0}, {0, 2, 0}, {0, 0, 2}));
  imp->setLiveApplyTarget(set);
  Korb::Gs::RecordingViewportDraw draw{Korb::Gs::RecordingViewport(10)};
  gizmo->viewportDraw(&draw);
  imp->setHotId(1003);
  imp->setState(&GzMatGripHotState::instance());
  const NyGePoint3d to = imp->gripPoint(1003) + NyGeVector3d(1, 0, 0);
  gizmo->inputPointFilter({true, to});
  const NyGiMapper mapper(NyGiMapper::kBox, imp->shapeTransform(), NyGiMapper::kInheritTiling,
                          NyGiMapper::kInheritTiling, 0);
  for (auto _ : state) {
    if (throughGizmo) {
      gizmo->inputPointFilter({true, to});
    } else {
      for (const NyDbObjectId& id : solids)
        NyDbObjectPointer<NyDbEntity>(id, NyDb::kForWrite)->setMaterialMapper(mapper);
    }
  }
  state.SetItemsProcessed(state.iterations() * kSolids);
  nygzManager(curDoc(), true)->end();
  UnregisterMaterialMapperGizmos();
  nyedSSFree(set);
}

}  // namespace

BENCHMARK_CAPTURE(dragStep, GizmoDrag, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dragStep, DirectWrites, false)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
