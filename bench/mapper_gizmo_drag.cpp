// One grip drag step of the box gizmo (input point to live apply) on 1,000 selected solids, against
// 1,000 direct mapper writes of the same transform: each alone, and both in every iteration of a
// third benchmark whose "ratio" is the median of the iterations' ratios. Goal: the drag step takes
// at most 1.2 times the direct writes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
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

// 1,000 solids selected, a box gizmo over them with grip 1003 hot and dragged one unit: what each
// side of the comparison needs, made once.
class DragBench {
 public:
  DragBench() {
    solids_ = addSolids(*session_.document()->database());
    std::vector<Korb::SelectedEntity> picks;
    for (const NyDbObjectId& id : solids_) picks.push_back({id, {}});
    set_[0] = Korb::holdSelectionSet(picks);
    RegisterMaterialMapperGizmos();
    gizmo_ = NyGzMaterialMapper::cast(nygzManager(curDoc(), true)->createGizmo(kBoxGizmoId));
    auto* imp = static_cast<NyGzBoxImp*>(gizmo_->implementation());
    InitMapperGizmoFromMatrix(gizmo_, nullptr,
                              NyGeMatrix3d::alignCoordSys({}, {4, 0, 0}, {0, 2, 0}, {0, 0, 2}));
    imp->setLiveApplyTarget(set_);
    Korb::Gs::RecordingViewportDraw draw{Korb::Gs::RecordingViewport(10)};
    gizmo_->viewportDraw(&draw);
    imp->setHotId(1003);
    imp->setState(&GzMatGripHotState::instance());
    to_ = imp->gripPoint(1003) + NyGeVector3d(1, 0, 0);
    gizmo_->inputPointFilter({true, to_});
    mapper_ = NyGiMapper(NyGiMapper::kBox, imp->shapeTransform(), NyGiMapper::kInheritTiling,
                         NyGiMapper::kInheritTiling, 0);
  }
  ~DragBench() {
    nygzManager(curDoc(), true)->end();
    UnregisterMaterialMapperGizmos();
    nyedSSFree(set_);
  }
  DragBench(const DragBench&) = delete;
  DragBench& operator=(const DragBench&) = delete;

  // The drag moves to the same point each step, so every step writes the same mappers again.
  void dragStep() { gizmo_->inputPointFilter({true, to_}); }
  void directWrites() {
    for (const NyDbObjectId& id : solids_)
      NyDbObjectPointer<NyDbEntity>(id, NyDb::kForWrite)->setMaterialMapper(mapper_);
  }

 private:
  const Korb::Testkit::HostSession session_;
  std::vector<NyDbObjectId> solids_;
  ads_name set_ = {0, 0};
  NyGzMaterialMapper* gizmo_ = nullptr;
  NyGePoint3d to_;
  NyGiMapper mapper_;
};

void dragStep(benchmark::State& state, bool throughGizmo) {
  DragBench bench;
  for (auto _ : state) {
    if (throughGizmo) {
      bench.dragStep();
    } else {
      bench.directWrites();
    }
  }
  state.SetItemsProcessed(state.iterations() * kSolids);
}

double millisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

// Both sides within each iteration, one right after the other (in turns first), so that both see
// the same load of a shared machine; the ratio is the median of the iterations' own ratios.
void dragAgainstDirectWrites(benchmark::State& state) {
  DragBench bench;
  std::vector<double> drags, writes, ratios;
  bool dragFirst = true;
  for (auto _ : state) {
    double drag = 0, write = 0;
    if (dragFirst) {
      drag = millisecondsOf([&] { bench.dragStep(); });
      write = millisecondsOf([&] { bench.directWrites(); });
    } else {
      write = millisecondsOf([&] { bench.directWrites(); });
      drag = millisecondsOf([&] { bench.dragStep(); });
    }
    dragFirst = !dragFirst;
    drags.push_back(drag);
    writes.push_back(write);
    ratios.push_back(drag / write);
    state.SetIterationTime((drag + write) / 1000);
  }
  state.counters["drag_ms"] = median(drags);
  state.counters["direct_ms"] = median(writes);
  state.counters["ratio"] = median(ratios);
}

}  // namespace

BENCHMARK_CAPTURE(dragStep, GizmoDrag, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(dragStep, DirectWrites, false)->Unit(benchmark::kMillisecond);
BENCHMARK(dragAgainstDirectWrites)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
